/*
 * Tests that the placement found for a single object agrees with the walk over the whole
 * interface, and that an overlay can be put on top and moved. The walk serves as the reference: a
 * placement must give the same rectangle, the root canvas and its scale, or nothing when the
 * object is not shown. Rectangles are in canvas units while pointer positions and movements are in
 * pixels, and the scale of 2 set by the fixture makes any mix-up of the two show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPlacement.h"
#include "engine/ui/UiRaycast.h"

using namespace engine;

namespace {

class UiPlacementTest : public testing_support::WorldTest {
   protected:
    UiPlacementTest() {
        Screen::SetSize(1000, 800);
        root = &scene.CreateObject("Canvas");
        root->AddComponent<Canvas>();
        auto& scaler = root->AddComponent<CanvasScaler>();
        scaler.scaleFactor = 2;  // canvas units are two pixels
    }
    ~UiPlacementTest() override { Screen::SetSize(540, 960); }

    GameObject& Element(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size,
                        Vec3 scale = {1, 1, 1}) {
        GameObject& go = scene.CreateObject(name, parent);
        auto& rt = go.AddComponent<RectTransform>();
        // With both anchors on one point nothing is stretched, so sizeDelta is the size itself.
        rt.anchorMin = rt.anchorMax = anchor;
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        go.transform().SetLocalScale(scale);
        go.AddComponent<Image>();
        return go;
    }
    UiRect Walked(const GameObject& object) {
        // Stays a zero rectangle if the walk does not visit the object, so a missed object fails
        // the comparison with a real placement.
        UiRect found{};
        ForEachUiNode([&](const UiNode& n) {
            if (n.object == &object) found = n.rect;
        });
        return found;
    }
    static void ExpectRect(const UiRect& a, const UiRect& b, const char* what) {
        EXPECT_FLOAT_EQ(a.min.x, b.min.x) << what;
        EXPECT_FLOAT_EQ(a.min.y, b.min.y) << what;
        EXPECT_FLOAT_EQ(a.size.x, b.size.x) << what;
        EXPECT_FLOAT_EQ(a.size.y, b.size.y) << what;
    }

    GameObject* root = nullptr;
};

TEST_F(UiPlacementTest, OneObjectIsPlacedAsTheInterfaceWalkPlacesItAndOnlyWhileShown) {
    // The screen is 500 x 400 canvas units, so the panel's centre is (250 + 20, 200 + 10) = (270,
    // 210). Scaled by 2 it measures 400 x 200 and starts at (70, 110).
    GameObject& panel = Element("Panel", &root->transform(), {0.5f, 0.5f}, {20, 10}, {200, 100}, {2, 2, 1});
    GameObject& plain = scene.CreateObject("Plain", &panel.transform());  // no rectangle: fills the panel
    GameObject& nested = scene.CreateObject("Nested", &plain.transform());
    nested.AddComponent<Canvas>();  // a canvas below another is part of its tree
    GameObject& slot = Element("Slot", &nested.transform(), {0, 1}, {30, -30}, {40, 40}, {0.5f, 0.5f, 1});

    for (const GameObject* go : {&panel, &plain, &slot}) {
        auto placed = FindUiPlacement(*go);
        ASSERT_TRUE(placed) << go->name();
        ExpectRect(placed->rect, Walked(*go), go->name().c_str());
        EXPECT_EQ(placed->canvas, root->GetComponent<Canvas>().Get());
        EXPECT_FLOAT_EQ(placed->pixelsPerUnit, 2);
    }
    auto slotAt = FindUiPlacement(slot);
    EXPECT_TRUE(ScreenPointInside(slot, slotAt->ScreenCenter()));
    // The width in units times 2 is the full width in pixels, so this point lies half a width
    // beyond the right edge.
    EXPECT_FALSE(ScreenPointInside(slot, slotAt->ScreenCenter() + Vec2{slotAt->rect.size.x * 2, 0}));

    // Switching off an ancestor is enough to hide the slot three levels below.
    panel.SetActive(false);
    EXPECT_FALSE(FindUiPlacement(slot));
    panel.SetActive(true);
    root->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_FALSE(FindUiPlacement(panel));
    GameObject& loose = scene.CreateObject("Loose");
    EXPECT_FALSE(FindUiPlacement(loose));
}

TEST_F(UiPlacementTest, AnOverlayStandsOverItsCanvasAndFollowsThePointer) {
    GameObject& panel = Element("Panel", &root->transform(), {0.5f, 0.5f}, {}, {400, 300});
    GameObject& nested = scene.CreateObject("Nested", &panel.transform());
    nested.AddComponent<Canvas>();
    // A later sibling of the panel with the same rectangle, so it covers all that stays inside the
    // panel. Only by leaving the panel and being drawn last can the overlay be the first hit.
    Element("Cover", &root->transform(), {0.5f, 0.5f}, {}, {400, 300});
    GameObject& overlay = scene.CreateObject("Overlay", &panel.transform());
    overlay.AddComponent<Image>();

    // Given the nested canvas, it still lands on the root one, drawn last.
    PlaceOverlay(overlay, *nested.GetComponent<Canvas>(), UiRect{{100, 50}, {60, 40}});
    EXPECT_EQ(overlay.transform().parent(), &root->transform());
    EXPECT_EQ(root->transform().children().back(), &overlay.transform());
    ExpectRect(FindUiPlacement(overlay)->rect, UiRect{{100, 50}, {60, 40}}, "placed");
    auto hits = UiRaycastAll({260, 140});  // (130, 70) in canvas units, the overlay's centre
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().Get(), &overlay);

    // Pixels become canvas units: 50 pixels at scale 2 are 25 units.
    MoveOverlay(overlay, {50, -20});
    // 100 + 25 = 125 and 50 - 10 = 40, while the size stays as it was.
    ExpectRect(FindUiPlacement(overlay)->rect, UiRect{{125, 40}, {60, 40}}, "moved");
}

}  // namespace
