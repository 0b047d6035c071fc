/*
 * Follows a stack from an inventory slot into the world. Letting go outside every view makes the
 * enabled drop behaviour take the amount out of the slot and place an object with the item's
 * picture at the matching world position. The first test goes through the pointer and the camera,
 * the second calls the item's drop directly. Without a behaviour in the scene the slot keeps its
 * content, so the tests create one first and later destroy it to see the difference.
 */
#include <gtest/gtest.h>

#include "InventoryUIFixture.h"
#include "engine/camera/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/inventory/DropBehaviour.h"
#include "game/inventory/DroppedItem.h"

namespace inventory_test {
namespace {

class DropBehaviourTest : public InventoryUITest {
   protected:
    DropBehaviourTest() {
        GameObject& cam = scene.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        // A size of 5 is half the visible height, so 10 units cover 1000 pixels.
        cam.AddComponent<engine::Camera>().orthographicSize = 5;  // 100 pixels a unit on this screen
        loot = &templates->CreateObject("Loot");
        loot->AddComponent<engine::SpriteRenderer>();
        // The template has this component too, yet the counts below expect just the copies, so it
        // must stay in the templates' scene.
        loot->AddComponent<Kervan::DroppedItem>();
        potion = &MakeItem("Potion", true, 10);
        potion->sprite = "items/potion";
    }
    std::vector<Kervan::DroppedItem*> Dropped() {
        std::vector<Kervan::DroppedItem*> out;
        for (auto& d : world.FindObjectsOfType<Kervan::DroppedItem>()) out.push_back(d.Get());
        return out;
    }
    GameObject* loot = nullptr;
    Item* potion = nullptr;
};

TEST_F(DropBehaviourTest, AStackLetGoOutsideEveryViewLandsInTheWorldAsADroppedItem) {
    auto& behaviour = scene.CreateObject("Drops").AddComponent<Kervan::DefaultDropBehaviour>();
    behaviour.droppedItemObj = loot;
    behaviour.SetEnabled(false);
    behaviour.SetEnabled(true);  // enabled twice, still one subscription
    Inventory& bag = MakeInventory("Bag", Stacks(*potion, {5}));
    // The view needs a frame before it can be dragged from.
    View view = MakeView("BagView", bag, {100, 100}, 1);
    Frames(1);

    // The world point is the distance from the screen centre at (500, 500): 250 and 150 pixels at
    // 100 a unit. Half of 5 is rounded down, so 2 leave and 3 stay.
    DragAndDrop(view.Slot(0), {750, 650}, 1);  // half of 5, to (2.5, 1.5) in the world
    EXPECT_EQ(Amounts(bag), (std::vector<int>{3}));
    auto dropped = Dropped();
    // A second subscription would handle the same drop twice and show up here as another object.
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0]->amount, 2);
    EXPECT_EQ(dropped[0]->sr->sprite, "items/potion");
    engine::Vec3 at = dropped[0]->transform().position();
    EXPECT_NEAR(at.x, 2.5f, 1e-4f);
    EXPECT_NEAR(at.y, 1.5f, 1e-4f);
    EXPECT_EQ(at.z, 0);

    // Only hovering it is noticed; picking up is not part of the game.
    log.Clear();
    MoveTo({750, 650});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Pick Up"));
    log.Clear();
    MoveTo({100, 900});
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Pick Up"));

    Destroy(behaviour.gameObject());
    // Destruction takes effect at the end of the frame, so one has to pass before the next drag.
    Frames(1);
    DragAndDrop(view.Slot(0), {750, 650});
    EXPECT_EQ(Amounts(bag), (std::vector<int>{3}));  // nobody takes them out any more
    EXPECT_EQ(Dropped().size(), 1u);
}

TEST_F(DropBehaviourTest, ADroppedItemThatWearsOutShowsItsDurabilityPicture) {
    Item& blade = MakeItem("Blade", false, 1, 100, true);
    // Each entry is a picture with its upper bound. A durability of 40 is above 10 and within 50,
    // so "blade/50" is chosen.
    blade.durabilityImages({{"worn", "blade/10", 10}, {"used", "blade/50", 50}, {"new", "blade/100", 100}});
    auto& drops = scene.CreateObject("Drops").AddComponent<Kervan::DefaultDropBehaviour>();
    drops.droppedItemObj = loot;
    Inventory& bag = MakeInventory("Bag", {Slot(&blade, 1, 40)});
    Frames(1);
    blade.OnDrop(&bag, true, 0, 1, false, {1, 2, 3});
    ASSERT_EQ(Dropped().size(), 1u);
    EXPECT_EQ(Dropped()[0]->sr->sprite, "blade/50");
    // The requested depth of 3 is dropped: items land at z 0.
    EXPECT_EQ(Dropped()[0]->transform().position(), (engine::Vec3{1, 2, 0}));
    EXPECT_FALSE(bag[0].item);

    // Without a template the items still leave their slot, into a plain object.
    Destroy(drops.gameObject());
    scene.CreateObject("Bare").AddComponent<Kervan::DefaultDropBehaviour>();
    Frames(1);
    // The first drop emptied slot 0, so the blade is put back there for the second one.
    InventoryController::AddItem(&bag, &blade, 1);
    blade.OnDrop(&bag, true, 0, 1, false, {4, 4, 0});
    EXPECT_FALSE(bag[0].item);
    GameObject* plain = scene.Find("DroppedItem");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->transform().position(), (engine::Vec3{4, 4, 0}));
}

}  // namespace
}  // namespace inventory_test
