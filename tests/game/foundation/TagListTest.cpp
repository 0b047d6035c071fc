// The tag filter of sensors and projectiles: interned tags compared by address, the entries
// past the interned ones by text, and the list as a described field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/FieldsJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/foundation/TagList.h"

namespace {

// An empty list lets every tag in the table through, even an empty one. A list with entries
// matches whole texts, case included: "enemy" fails against "Enemy", and "Flying" fails although
// "FlyingEnemy" is listed.
TEST(TagListTest, FilterAllowsEverythingWhenEmptyAndOnlyExactEntriesOtherwise) {
    engine::World world;
    engine::Scene& scene = world.CreateScene("Tags");
    // Six entries: the last two are past the ones kept interned.
    const std::vector<std::string> many = {"A", "B", "C", "D", "Enemy", "FlyingEnemy"};
    // Rows using `many` probe both sides of the interned part: "D" is the fourth entry,
    // "FlyingEnemy" the sixth.
    struct Case {
        std::vector<std::string> tags;
        const char* tag;
        bool allowed;
    } cases[] = {
        {{}, "Enemy", true},
        {{}, "", true},
        {{"Enemy"}, "Enemy", true},
        {{"Enemy"}, "enemy", false},
        {{"Enemy"}, "FlyingEnemy", false},
        {{"Enemy", "FlyingEnemy"}, "FlyingEnemy", true},
        {{"Enemy"}, "", false},
        {{"Enemy"}, "Untagged", false},
        {many, "D", true},
        {many, "FlyingEnemy", true},
        {many, "Flying", false},
        {many, "Untagged", false},
    };
    // Each row gets its own unit and list, so no result depends on an earlier row.
    for (const auto& c : cases) {
        engine::GameObject& o = scene.CreateObject("Unit");
        o.SetTag(c.tag);
        game::TagList list(c.tags);
        EXPECT_EQ(list.Allows(o), c.allowed) << c.tag << " against " << c.tags.size() << " tags";
    }
}

// One list and one object are reused throughout, so an answer remembered from an earlier call
// would fail here.
TEST(TagListTest, FilterFollowsRetaggingAndReassignment) {
    engine::World world;
    engine::GameObject& o = world.CreateScene("Tags").CreateObject("Unit");
    game::TagList list = {"Defender"};
    EXPECT_FALSE(list.Allows(o));  // a new object is "Untagged"
    std::string text = "Defen";
    text += "der";  // built at run time: the same tag as the literal
    o.SetTag(text);
    EXPECT_TRUE(list.Allows(o));
    list = {"Enemy"};
    EXPECT_FALSE(list.Allows(o));
    // This compares addresses, not texts: a tag assembled at run time must end up as the one
    // interned string.
    EXPECT_EQ(&engine::InternTag("Defender"), &o.tag());
}

// One Describe serves both directions, so the field name and the order of entries must survive
// reading and then writing.
TEST(TagListTest, FilterReadsAndWritesAsAListOfTexts) {
    struct Holder {
        game::TagList tags;
        void Describe(engine::Fields& f) { f("tags", tags); }
    } holder, copy;
    engine::Json in = engine::Json::parse(R"({"tags": ["Enemy", "Tower"]})");
    engine::ReadContext read;
    engine::FieldReader r(in, read);
    holder.Describe(r);
    r.FinishRead();
    EXPECT_EQ(holder.tags.names(), (std::vector<std::string>{"Enemy", "Tower"}));

    engine::Json out = engine::Json::object();
    engine::WriteContext write;
    engine::FieldWriter w(out, write);
    holder.Describe(w);
    EXPECT_EQ(out.dump(), R"({"tags":["Enemy","Tower"]})");

    engine::World world;
    engine::GameObject& tower = world.CreateScene("Tags").CreateObject("Tower");
    tower.SetTag("Tower");
    // The copy must carry whatever Allows compares, not just the names.
    copy.tags = holder.tags;
    EXPECT_TRUE(copy.tags.Allows(tower));

    // A bare text is not taken as a list of one; reading it throws.
    engine::Json bad = engine::Json::parse(R"({"tags": "Enemy"})");
    engine::ReadContext strict;
    engine::FieldReader rb(bad, strict);
    EXPECT_THROW(holder.Describe(rb), engine::ContentError);
}

}  // namespace
