// The hero panel as the default content has it, in the heroes demo: opened by the hero button,
// an item equipped through its card, another dragged with the pointer onto the hero.
#include <gtest/gtest.h>

#include "../../engine/storage/TempDataFolder.h"
#include "HeroScene.h"
#include "engine/camera/Camera.h"
#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/ui/UiPlacement.h"
#include "game/heroes/ItemInfo.h"
#include "game/heroes/ShowInfo.h"
#include "game/inventory/InventoryController.h"
#include "game/inventory/InventoryHandler.h"

using namespace engine;

namespace {

class HeroPanelContentTest : public testing_support::WorldTest {
   protected:
    HeroPanelContentTest() : content(HEARTHOLD_CONTENT_DIR), input(Input::Of(world)) {
        heroes_test::RegisterAllTypes();
        game::EventManager::instance = nullptr;
        game::NavigationProvider::instance = nullptr;
        Kervan::InventoryHandler::current = nullptr;
        Kervan::InventoryController::inventoriesUI.clear();
        Screen::SetSize(960, 540);
        world.SetSceneSource(content.Scenes());
        world.LoadSceneNow("HeroesDemo");
        Frames(5);  // the three heroes are out
    }
    ~HeroPanelContentTest() override {
        game::Game::Data::saver = nullptr;
        Kervan::InventoryHandler::current = nullptr;
        Kervan::InventoryController::inventoriesUI.clear();
        Screen::SetSize(540, 960);
    }
    // Shown or not.
    GameObject& At(const char* path) {
        GameObject* go = nullptr;
        for (auto& s : world.Scenes())
            if (!go) go = s->Find(path);
        EXPECT_TRUE(go) << path;
        return *go;
    }
    void Press(const char* path) { At(path).GetComponent<Button>()->Click(); }
    Vec2 Centre(const char* path) {
        auto placed = FindUiPlacement(At(path));
        EXPECT_TRUE(placed) << path;
        return placed ? placed->ScreenCenter() : Vec2{};
    }
    std::string Text(const char* path) { return At(path).GetComponent<Label>()->text; }

    testing_support::TempDataFolder data;
    Content content;
    InputSystem& input;
};

TEST_F(HeroPanelContentTest, TheHeroButtonOpensThePanelWhereItemsAreEquippedByCardAndByDrag) {
    game::Saver& saver = *game::Game::Data::saver;
    ASSERT_EQ(saver.heroes.size(), 3u);
    ASSERT_FALSE(At("UI/HeroPanel").activeSelf());

    Press("UI/HeroButton");
    ASSERT_TRUE(At("UI/HeroPanel").activeSelf());
    EXPECT_EQ(Text("UI/HeroPanel/Hero/Title"), "Aldric");
    EXPECT_EQ(Text("UI/HeroPanel/Hero/Damage"), "20");
    EXPECT_EQ(Text("UI/HeroPanel/Hero/Hp"), "200");
    EXPECT_TRUE(At("UI/HeroPanel/Hero/Left").activeSelf());  // three heroes to browse
    Frames(1);

    // The weapons tab lists the saved sword and axe; the sword goes on through its card.
    Press("UI/HeroPanel/OwnedItemsPanel/Slots/0");
    ASSERT_TRUE(At("UI/HeroPanel/ItemCard").activeSelf());
    EXPECT_EQ(Text("UI/HeroPanel/ItemCard/Caption"), "Sword");
    Press("UI/HeroPanel/ItemCard/Equip");
    EXPECT_EQ(saver.heroes[0].weapon, "Sword");
    EXPECT_EQ(Text("UI/HeroPanel/Hero/Damage"), "25");

    // The leather armour is dragged from the armour tab onto the hero's armour slot.
    Press("UI/HeroPanel/OwnedItemsPanel/TabArmour");
    Frames(1);
    const Vec2 from = Centre("UI/HeroPanel/OwnedItemsPanel/Slots/0");
    const Vec2 to = Centre("UI/HeroPanel/Hero/Equipment/1");
    input.PressPointer(0, from);
    Frames(1);
    input.MovePointer((from + to) * 0.5f);
    Frames(1);
    input.MovePointer(to);
    Frames(1);
    input.ReleasePointer(0, to);
    Frames(1);
    EXPECT_EQ(saver.heroes[0].armor, "LeatherArmor");
    EXPECT_EQ(Text("UI/HeroPanel/Hero/Hp"), "225");
    EXPECT_EQ(saver.inventory, (std::vector<std::string>{"Axe", "ChainMail", "HealthPotion"}));
    EXPECT_FALSE(At("UI/HeroPanel/Hero/Equipment/ArmorEmpty").activeSelf());

    // The world tap that closes it, as any tap outside a hero does.
    game::EventManager::TriggerEvent(game::EventNames::UserClick, world.Find("HealHouse"));
    EXPECT_FALSE(At("UI/HeroPanel").activeSelf());
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

}  // namespace
