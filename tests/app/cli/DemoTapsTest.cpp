// The hero panel demo taps through the heroes demo by itself: the panel opens, two items go on,
// the pointer rests on the axe, and the axe's card opens.
#include <gtest/gtest.h>

#include "../../engine/storage/TempDataFolder.h"
#include "Demo.h"
#include "TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/content/Content.h"
#include "engine/di/SceneContext.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "game/castle/CastleTypes.h"
#include "game/combat/CombatTypes.h"
#include "game/foundation/Data.h"
#include "game/foundation/FoundationTypes.h"
#include "game/heroes/HeroPanelTypes.h"
#include "game/heroes/HeroTypes.h"
#include "game/inventory/InventoryHandler.h"
#include "game/inventory/InventoryTypes.h"
#include "game/inventory/Tooltip.h"

namespace {

// Builds a world that loads scenes from the real content folder, with the types those scenes name
// registered beforehand.
class DemoTapsTest : public testing_support::WorldTest {
   protected:
    DemoTapsTest() : content(HEARTHOLD_CONTENT_DIR) {
        static bool registered = false;
        // The fixture is built anew for each test while the registry lasts for the whole process,
        // so the types are registered only the first time.
        if (!registered) {
            registered = true;
            app::RegisterDemoTypes();
            engine::RegisterPhysicsTypes();
            engine::RegisterNavTypes();
            engine::RegisterAnimTypes();
            engine::RegisterRenderTypes();
            engine::RegisterCameraTypes();
            engine::RegisterDiTypes();
            game::RegisterFoundationTypes();
            game::RegisterCombatTypes();
            game::RegisterCastleTypes();
            game::RegisterHeroTypes();
            game::RegisterHeroPanelTypes();
            Kervan::RegisterInventoryTypes();
        }
        // This pointer is static and could still hold a handler from an earlier world.
        Kervan::InventoryHandler::current = nullptr;
        // The demo runs on a wide screen; the destructor puts back the tall 540 by 960, because
        // the size is shared by the whole process.
        engine::Screen::SetSize(960, 540);
        world.SetSceneSource(content.Scenes());
    }
    ~DemoTapsTest() override {
        // The saved game is static as well: left in place, it would leak into the next test.
        game::Game::Data::saver = nullptr;
        Kervan::InventoryHandler::current = nullptr;
        engine::Screen::SetSize(540, 960);
    }
    // Searches the loaded scenes in order and returns the first match, or null when no scene has
    // the path.
    engine::GameObject* At(const char* path) {
        for (auto& s : world.Scenes())
            if (engine::GameObject* go = s->Find(path)) return go;
        return nullptr;
    }

    testing_support::TempDataFolder data;
    engine::Content content;
};

TEST_F(DemoTapsTest, TheHeroPanelDemoEquipsTheFirstHeroAndOpensTheAxesCard) {
    world.LoadSceneNow("HeroPanelDemo");
    // Time enough for both items to go on and for the pointer to come to rest, but the card is not
    // checked yet: at this point the tooltip must be the one showing.
    Seconds(6, 1.0 / 60);
    ASSERT_TRUE(game::Game::Data::saver);
    const game::HeroData& first = game::Game::Data::saver->heroes.at(0);
    EXPECT_EQ(first.weapon, "Sword");
    EXPECT_EQ(first.armor, "LeatherArmor");
    ASSERT_TRUE(At("UI/HeroPanel") && At("UI/HeroPanel")->activeInHierarchy());
    auto tip = At("UI/HeroPanel/OwnedItemsPanel/Slots/0/Icon")->GetComponent<Kervan::Tooltip>();
    ASSERT_TRUE(tip && tip->shown());
    EXPECT_EQ(tip->shown()->transform().Find("text 0")->gameObject().GetComponent<engine::Label>()->text, "Axe");

    // One more second takes in the tap that opens the card.
    Seconds(1, 1.0 / 60);
    ASSERT_TRUE(At("UI/HeroPanel/ItemCard")->activeInHierarchy());
    EXPECT_EQ(At("UI/HeroPanel/ItemCard/Caption")->GetComponent<engine::Label>()->text, "Axe");
    // Covers the whole run, loading included: a single warning fails the test.
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
}

}  // namespace
