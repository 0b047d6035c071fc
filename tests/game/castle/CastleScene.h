/*
 * Sets up the castle in two stages. The constructor fills the building tables, locks and extras
 * and makes the templates; Start then builds the scene, where BuildMoreScene turns the tables into
 * objects and hands them to the castle and the panel. A test that wants other tables must change
 * them between the two, since the castle receives copies. After Start, the text helpers such as
 * Offers and Entries sum up the state in one string that is easy to compare.
 */
#pragma once
// The main scene of the hero tests with the castle and the building panel added, wired by the
// real installer: the castle with four buildings (every level has its own look, some levels an
// extra object), the generator's ring, timer and coin, the build pop-up, the castle button and
// the panel with all of its boxes and an entry template.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../heroes/HeroScene.h"
#include "game/castle/BuildingParamInfo.h"
#include "game/castle/CastleView.h"
#include "game/castle/ShowBuildingInfo.h"
#include "game/castle/UpgradeButton.h"

namespace castle_test {

using game::UpgradeCastle;
using game::UpgradeLevel;

// Derives the texts and icons from the name: "Mill" gives "The Mill", "Mill text", "icons/Mill"
// and "icons/Mill_dark". The scene objects of the building and its levels stay unset until
// BuildMoreScene makes them.
inline UpgradeCastle Building(std::string name, std::vector<UpgradeLevel> levels) {
    UpgradeCastle b;
    b.Name = name;
    b.NameToShow = "The " + name;
    b.Desc = name + " text";
    b.Icon = "icons/" + name;
    b.IconDark = "icons/" + name + "_dark";
    b.Levels = std::move(levels);
    return b;
}

// Each need is a building name with a level index, so {"Castle", 1} means the castle at its second
// level.
inline game::BlockedByObjects Lock(std::string name, std::vector<game::SavedSlot> needs) {
    game::BlockedByObjects lock(std::move(name), 0);
    lock.blockedBy = std::move(needs);
    return lock;
}

class CastleSceneTest : public heroes_test::HeroSceneTest {
   protected:
    CastleSceneTest() {
        // Instances are static, so one left by an earlier test would point into a scene that is
        // gone.
        game::CastleView::instance = nullptr;
        game::HeroCounter::instance = nullptr;
        // The class values live for the whole run; each test starts them afresh.
        game::SpawnPoint::AdventurerParams.BonusHp = 0;
        game::SpawnPoint::AdventurerParams.BonusDmg = 0;

        // Fields that a level does not name keep their defaults. The mill has four levels and the
        // castle three, so the mill's last index, 3, lies above the castle's last, 2.
        buildings = {
            Building("Castle", {{.People = 1, .Price = 0},
                                {.Money = 10, .People = 2, .Price = 50},
                                {.Time = 2, .MoneySafe = 50, .Price = 120}}),
            Building("Mill", {{.Money = 10, .MoneySafe = 30, .Price = 40},
                              {.Money = 5, .Price = 60},
                              {.Time = 1, .Price = 90},
                              {.Money = 20, .Price = 150}}),
            Building("House", {{.advHp = 30, .advDmg = 5, .Price = 70}, {.advHp = 20, .advDmg = 10, .Price = 100}}),
            Building("Barracks", {{.People = 1, .Price = 80}, {.People = 1, .Price = 200}}),
        };
        // A second lock of the same building is never read.
        locks = {Lock("Mill", {{"Castle", 1}}), Lock("Barracks", {{"Castle", 2}, {"Mill", 1}}),
                 Lock("Mill", {{"House", 5}})};
        // The house and the barracks are left out, so none of their levels has an extra object.
        extras = {{"Castle", {0, 2}}, {"Mill", {0, 1, 2}}};

        // The templates have to exist before Start, because BuildMoreScene and BuildPanel store
        // pointers to them.
        BuildTemplates();
    }
    ~CastleSceneTest() override {
        game::CastleView::instance = nullptr;
        game::SpawnPoint::AdventurerParams.BonusHp = 0;
        game::SpawnPoint::AdventurerParams.BonusDmg = 0;
    }

    // Builds the scene and runs one frame, so every component has started.
    void Start() {
        BuildScene(0);
        Frames(1);
    }

    // Adds the castle, pop-up, button and panel to the hero scene. Objects are created deferred,
    // so the fields can be wired before the components start.
    std::vector<engine::GameObject*> BuildMoreScene(engine::GameObject& ui) override {
        engine::GameObject& castleGo = scene.CreateObjectDeferred("Castle");
        castleGo.SetTag("UnitInfo");
        castleGo.AddComponent<game::UnitInfo>().unitName = "Castle";
        castle = &castleGo.AddComponent<game::CastleView>();
        float x = 0;
        // The loop works on references, because the new objects are written back into the
        // fixture's own tables. Buildings stand 3 units apart: castle at x 0, mill at 3, house at
        // 6, barracks at 9.
        for (UpgradeCastle& b : buildings) {
            engine::GameObject& go = scene.CreateObjectDeferred(b.Name, &castleGo.transform());
            go.transform().SetPosition({x, 2, 0});
            x += 3;
            b.Go = &go;
            for (std::size_t i = 0; i < b.Levels.size(); ++i) {
                b.Levels[i].upgradeObject = &scene.CreateObjectDeferred("L" + std::to_string(i), &go.transform());
                // For a building without an entry, the lookup adds an empty set, which counts 0
                // for every level.
                if (extras[b.Name].count(static_cast<int>(i)))
                    b.Levels[i].additionalObject =
                        &scene.CreateObjectDeferred("Extra" + std::to_string(i), &go.transform());
            }
        }
        // The tables are copied only now, when their object pointers are filled in; an earlier
        // copy would leave the castle without its buildings. Later changes to the fixture's tables
        // do not reach it.
        castle->UpgradeCastles = buildings;
        castle->_blockedByObjects = locks;
        castle->_buildingAnimPref = animTemplate;
        engine::GameObject& ring = scene.CreateObjectDeferred("Ring", &castleGo.transform());
        castle->_coinGenerator = &ring.AddComponent<engine::Image>();
        castle->_timer = &scene.CreateObjectDeferred("Timer", &castleGo.transform());
        castle->_coin = &scene.CreateObjectDeferred("Coin", &castleGo.transform());
        castle->_coinAccumulated =
            &scene.CreateObjectDeferred("Count", &castle->_coin->transform()).AddComponent<engine::Label>();

        popUp = &scene.CreateObjectDeferred("BuildPopUp", &ui.transform());
        castle->_buildCastlePopUp = popUp;
        castleButton = &scene.CreateObjectDeferred("CastleButton", &ui.transform()).AddComponent<engine::Button>();
        // The installer gets the same button, so the hero scene and the castle share one.
        installer->spawnHeroButton = castleButton;

        BuildPanel(ui);
        // The pop-up, button and panel already hang under the caller's ui object, so the castle is
        // the one new root to hand back.
        return {&castleGo};
    }

    // Puts the panel's parts under "Upgrade", so hiding that one object hides them together, while
    // the panel component sits on the root above it.
    engine::GameObject& BuildPanel(engine::GameObject& ui) {
        engine::GameObject& root = scene.CreateObjectDeferred("Panel", &ui.transform());
        panel = &root.AddComponent<game::ShowBuildingInfo>();
        auto label = [&](const std::string& name, engine::Transform& parent) {
            return &scene.CreateObjectDeferred(name, &parent).AddComponent<engine::Label>();
        };
        engine::GameObject& details = scene.CreateObjectDeferred("Upgrade", &root.transform());
        panel->_upgradePanel = &details;
        engine::Transform& d = details.transform();
        panel->primaryIcon = &scene.CreateObjectDeferred("Icon", &d).AddComponent<engine::Image>();
        // Makes one parameter box with its two labels. The "Now" boxes go to the plain fields and
        // the "Next" boxes to the bonus fields; the warrior fields belong to the barracks.
        auto box = [&](const std::string& name) {
            engine::GameObject& go = scene.CreateObjectDeferred(name, &d);
            auto& info = go.AddComponent<game::BuildingParamInfo>();
            info.param1 = label("Param1", go.transform());
            info.param2 = label("Param2", go.transform());
            return &info;
        };
        panel->_castle = box("CastleNow");
        panel->_mill = box("MillNow");
        panel->_house = box("HouseNow");
        panel->_warrior = box("BarracksNow");
        panel->_castleBonus = box("CastleNext");
        panel->_millBonus = box("MillNext");
        panel->_houseBonus = box("HouseNext");
        panel->_warriorBonus = box("BarracksNext");
        panel->_info2 = label("CastleLevel", d);
        engine::GameObject& buy = scene.CreateObjectDeferred("Buy", &d);
        buyImage = &buy.AddComponent<engine::Image>();
        panel->_buyUpgrade = &buy.AddComponent<engine::Button>();
        panel->_buttonText = label("Caption", buy.transform());
        panel->_price = label("Price", d);
        panel->_levelText = label("LevelText", d);
        panel->_name = label("Name", d);
        panel->_desc = label("Desc", d);
        panel->_noMoney = "ui/buy_grey";
        panel->_HasMoney = "ui/buy_green";
        panel->_buttonCompleted = &scene.CreateObjectDeferred("Completed", &d);
        panel->_buttonNeedCastle = &scene.CreateObjectDeferred("NeedCastle", &d);
        // The list starts empty; entries are to be made from the template, which is kept outside
        // this scene.
        panel->UpgradeButtonParent = &scene.CreateObjectDeferred("List", &d).transform();
        panel->UpgradeButtonTemplate = entryTemplate;
        return root;
    }

    // Templates live in a scene of their own. The main scene therefore holds no "BuildingAnim"
    // until a copy is placed, which Animations relies on when it searches by name.
    void BuildTemplates() {
        engine::GameObject& entry = templates->CreateObject("Entry");
        entry.AddComponent<engine::Image>();
        entryTemplate = &entry.AddComponent<game::UpgradeButton>();
        entryTemplate->_icon = &templates->CreateObject("Icon", &entry.transform()).AddComponent<engine::Image>();
        entryTemplate->_new = &templates->CreateObject("New", &entry.transform());
        entryTemplate->_up = &templates->CreateObject("Up", &entry.transform());
        entryTemplate->_normal = "ui/entry";
        entryTemplate->_selected = "ui/entry_selected";
        animTemplate = &templates->CreateObject("BuildingAnim");
    }

    // "Castle 1, House 0": the offers as the panel would list them.
    std::string Offers() const {
        // Needs Start to have run, as castle is null before. No offers give an empty string, and
        // an offer without a building shows as "?".
        std::string out;
        for (const game::UpgradeOffer& o : castle->GetUpgrades())
            out += (out.empty() ? "" : ", ") + (o.building ? o.building->Name : "?") + " " + std::to_string(o.level);
        return out;
    }
    std::string Entries() const {
        // A dead entry reads "? -1"; a living one without a building shows "?" with its own level.
        std::string out;
        for (auto& e : panel->UpgradeButtons)
            out += (out.empty() ? "" : ", ") + (e && e->UpgradeCastle() ? e->UpgradeCastle()->Name : "?") + " " +
                   std::to_string(e ? e->level() : -1);
        return out;
    }
    // Returns the first entry for that building, or an empty reference when the panel does not
    // list it.
    engine::Ref<game::UpgradeButton> Entry(const std::string& name) const {
        for (auto& e : panel->UpgradeButtons)
            if (e && e->UpgradeCastle() && e->UpgradeCastle()->Name == name) return e;
        return {};
    }
    int SavedLevel(const std::string& name) const {
        const game::SavedSlot* slot = game::FindByName(saver.savedSlots, name);
        // -1 means no saved slot, which sets a building never built apart from one at level 0.
        return slot ? slot->level : -1;
    }
    // The building animation copies placed so far.
    std::vector<engine::GameObject*> Animations() const {
        std::vector<engine::GameObject*> out;
        scene.ForEachObject([&](engine::GameObject& go) {
            // A copy already marked for destruction may still be in the scene, so it is skipped.
            if (go.name() == "BuildingAnim" && !go.destroyRequested()) out.push_back(&go);
        });
        return out;
    }
    // Null counts as inactive. The object's own flag is read, so a hidden parent makes no
    // difference.
    static bool Active(const engine::GameObject* go) { return go && go->activeSelf(); }
    // Looks at the component's object, not at whether the component itself is enabled.
    static bool Active(const engine::Component* c) { return c && c->gameObject().activeSelf(); }
    // Takes a path from the root, such as "Castle/Mill/L0" for the mill's first look.
    engine::GameObject* Obj(const std::string& path) const { return scene.Find(path); }

    std::vector<UpgradeCastle> buildings;
    std::vector<game::BlockedByObjects> locks;
    std::map<std::string, std::set<int>> extras;  // level indices that carry an extra object
    game::UpgradeButton* entryTemplate = nullptr;
    engine::GameObject* animTemplate = nullptr;
    // These pointers do not own their objects and stay null until BuildMoreScene has run.
    game::CastleView* castle = nullptr;
    game::ShowBuildingInfo* panel = nullptr;
    engine::Image* buyImage = nullptr;
    engine::Button* castleButton = nullptr;
    engine::GameObject* popUp = nullptr;
};

}  // namespace castle_test
