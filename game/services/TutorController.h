#pragma once
// The tutorial: a chain of steps that leads a new player through the first loop with pointing
// hands and hint texts. Each step runs only when the step before it is done and it is not;
// a trigger out of order is ignored. Steps are done once: their flags live in the saved game
// (Saver), so after a restart the chain goes on from where it stopped and never repeats.
// The hint objects themselves are not saved; they start as the scene has them.
//
//   #  trigger              needs                  then
//   0  every frame          50 coins or more       show handCastleButton
//   1  ClickCastleButton    showHandCastleButton   hide it; show handUpgradeButton, textUpgradeButton
//   2  ClickUpgrade         clickCastleButton      hide those; a handPref copy on the hut's defender; show
//   textFightButton 3  ShowMonsterWindow    clickUpgradeButton     remove the monster hand; show handFightButton; hide
//   textFightButton 4  ClickFight           ShowMosterWinButton    remove the monster hand; hide handFightButton 5
//   NewItem              clickFightButton       show handNewItem, textEquipButton 6  ShowHandItem         newItem hide
//   handNewItem; show handPointItem; hide textEquipButton 7  ItemClick            pointItem              hide
//   handPointItem; report "Tutorial"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/foundation/Saver.h"

namespace game {

// A monster hut as the tutorial sees it: the defender it sends out now, if any.
class ITutorialHut {
   public:
    virtual ~ITutorialHut() = default;
    virtual engine::Ref<engine::GameObject> lastUnit() const = 0;
};

class TutorController final : public engine::Component {
   public:
    static constexpr int CastleHintCoins = 50;

    static engine::Ref<TutorController> instance;

    engine::Ref<engine::GameObject> handPref;  // template of the hand placed on a monster
    engine::Ref<ITutorialHut> defendersSpawner;
    engine::Ref<engine::GameObject> _handOnMonster;
    engine::Ref<engine::GameObject> handCastleButton;
    engine::Ref<engine::GameObject> handUpgradeButton;
    engine::Ref<engine::GameObject> handFightButton;
    engine::Ref<engine::GameObject> handNewItem;
    engine::Ref<engine::GameObject> handPointItem;
    engine::Ref<engine::GameObject> textUpgradeButton;
    engine::Ref<engine::GameObject> textFightButton;
    engine::Ref<engine::GameObject> textEquipButton;

    // The step flags, read straight from the saved game (false without one).
    bool showHandCastleButton() const { return Flag(&Saver::showHandCastleButton); }
    bool firstUpgradeButton() const { return Flag(&Saver::firstUpgradeButton); }
    bool clickCastleButton() const { return Flag(&Saver::clickCastleButton); }
    bool clickUpgradeButton() const { return Flag(&Saver::clickUpgradeButton); }
    bool ShowMosterWinButton() const { return Flag(&Saver::ShowMosterWinButton); }
    bool clickFightButton() const { return Flag(&Saver::clickFightButton); }
    bool newItem() const { return Flag(&Saver::newItem); }
    bool pointItem() const { return Flag(&Saver::pointItem); }
    bool itemClick() const { return Flag(&Saver::itemClick); }

    void ClickCastleButton();
    void ClickUpgrade();
    void ShowMonsterWindow();
    void ClickFight();
    void NewItem();
    void ShowHandItem();
    void ItemClick();

    static void Messages(engine::MessageTable& m);
    void Describe(engine::Fields& f) override;
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

   private:
    using Step = bool Saver::*;
    static bool Flag(Step flag);
    // The step may run: the one before it is done and it is not.
    static bool Ready(Step previous, Step own);
    static void Done(Step own);
    void RemoveMonsterHand();
};

}  // namespace game
