/*
 * Builds pictures under scaled parents and compares the sprite's box with corners worked out by
 * hand, then reads a size from JSON and checks that the box takes it.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/content/FieldsJson.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

class SpriteRendererTest : public testing_support::WorldTest {};

TEST_F(SpriteRendererTest, BoundsAreTheSizeScaledByTheObjectAroundItsPosition) {
    struct Case {
        const char* what;
        Vec3 parentScale, scale, position;
        Vec2 size;
        // Position plus and minus half of the size times both scales. In the third case the width
        // is 4 * 2 * 1 = 8 and the height 2 * 1 * 3 = 6, so the corners are (-4, -3) and (4, 3).
        SpriteBounds expected;
    } cases[] = {
        {"unit box at the origin", {1, 1, 1}, {1, 1, 1}, {0, 0, 0}, {1, 1}, {{-0.5f, -0.5f}, {0.5f, 0.5f}}},
        {"a map picture moved and sized", {1, 1, 1}, {1, 1, 1}, {3, -2, 0}, {20, 10}, {{-7, -7}, {13, 3}}},
        {"scaled by itself and its parent", {2, 1, 1}, {1, 3, 1}, {0, 0, 0}, {4, 2}, {{-4, -3}, {4, 3}}},
        {"a mirrored picture covers the same box", {1, 1, 1}, {-2, 1, 1}, {1, 0, 0}, {1, 1}, {{0, -0.5f}, {2, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& parent = scene.CreateObject("Parent");
        parent.transform().SetLocalScale(c.parentScale);
        GameObject& go = scene.CreateObject("Picture", &parent.transform());
        go.transform().SetLocalScale(c.scale);
        go.transform().SetPosition(c.position);
        auto& renderer = go.AddComponent<SpriteRenderer>();
        renderer.size = c.size;
        // A negative scale must not swap the corners: with an x scale of -2 the picture is still 2
        // wide around x = 1, so min.x is 0 and max.x is 2.
        SpriteBounds b = renderer.bounds();
        EXPECT_FLOAT_EQ(b.min.x, c.expected.min.x);
        EXPECT_FLOAT_EQ(b.min.y, c.expected.min.y);
        EXPECT_FLOAT_EQ(b.max.x, c.expected.max.x);
        EXPECT_FLOAT_EQ(b.max.y, c.expected.max.y);
    }
}

TEST_F(SpriteRendererTest, TheSizeIsAConfiguredField) {
    GameObject& go = scene.CreateObject("Picture");
    auto& renderer = go.AddComponent<SpriteRenderer>();
    Json in = Json::parse(R"({"sprite": "map/grass", "size": [24, 14]})");
    ReadContext ctx;
    ReadFields(in, renderer, ctx);
    EXPECT_EQ(renderer.size, (Vec2{24, 14}));
    // The object keeps its own scale here, so the box is exactly as large as the size read.
    EXPECT_EQ(renderer.bounds().size(), (Vec2{24, 14}));
}

}  // namespace
