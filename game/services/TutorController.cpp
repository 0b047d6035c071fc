/*
 * Runs the tutorial through methods of one shape: Ready tests two flags of the saved game, Show
 * switches the hint objects, and Done sets the step's own flag, which lets the next trigger
 * through. Update performs the first step by polling the coins; the later steps wait to be called.
 * Done changes the Saver in memory only and writes nothing to disk.
 */
#include "game/services/TutorController.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "game/foundation/Data.h"
#include "game/services/AnalyticsMediatorManager.h"

namespace game {

engine::Ref<TutorController> TutorController::instance;

namespace {
// An unset hint is skipped, so a scene without it still gets through the step and its flag is
// still set.
void Show(const engine::Ref<engine::GameObject>& hint, bool on) {
    if (hint) hint->SetActive(on);
}
}  // namespace

void TutorController::Messages(engine::MessageTable& m) {
    // The upgrade button's click reaches the tutorial by name.
    m.On("ClickUpgrade", &TutorController::ClickUpgrade);
}

// _handOnMonster is left out because ClickUpgrade fills it while the game runs.
void TutorController::Describe(engine::Fields& f) {
    f("handPref", handPref);
    f("defendersSpawner", defendersSpawner);
    f("handCastleButton", handCastleButton);
    f("handUpgradeButton", handUpgradeButton);
    f("handFightButton", handFightButton);
    f("handNewItem", handNewItem);
    f("handPointItem", handPointItem);
    f("textUpgradeButton", textUpgradeButton);
    f("textFightButton", textFightButton);
    f("textEquipButton", textEquipButton);
}

void TutorController::OnCreate() { instance = this; }

void TutorController::OnDestroy() {
    // Cleared only while it still points here: if a newer controller has already taken the place,
    // destroying the older one must not wipe it.
    if (instance.Get() == this) instance = nullptr;
}

bool TutorController::Flag(Step flag) {
    const Saver* saver = Game::Data::saver.Get();
    return saver && saver->*flag;
}

// With clickCastleButton set and clickUpgradeButton not, ClickUpgrade may run; once Done sets the
// second flag, the same call gives false. Without a saved game both flags read false, so the
// answer is false too.
bool TutorController::Ready(Step previous, Step own) { return Flag(previous) && !Flag(own); }

void TutorController::Done(Step own) {
    if (Saver* saver = Game::Data::saver.Get()) saver->*own = true;
}

void TutorController::Update() {
    const Saver* saver = Game::Data::saver.Get();
    // 49 coins are too few, 50 are enough. Once the flag is set this returns early, so spending
    // the coins later does not take the hand away.
    if (!saver || saver->showHandCastleButton || saver->soft < CastleHintCoins) return;
    Show(handCastleButton, true);
    Done(&Saver::showHandCastleButton);
}

void TutorController::ClickCastleButton() {
    if (!Ready(&Saver::showHandCastleButton, &Saver::clickCastleButton)) return;
    Show(handCastleButton, false);
    Show(handUpgradeButton, true);
    Show(textUpgradeButton, true);
    Done(&Saver::clickCastleButton);
}

void TutorController::ClickUpgrade() {
    if (!Ready(&Saver::clickCastleButton, &Saver::clickUpgradeButton)) return;
    Show(handUpgradeButton, false);
    Show(textUpgradeButton, false);
    engine::Ref<engine::GameObject> defender = defendersSpawner ? defendersSpawner->lastUnit() : nullptr;
    if (defender && handPref) {
        // The copy is remembered so that RemoveMonsterHand can destroy it; handPref itself stays
        // untouched as the template.
        _handOnMonster = &engine::Instantiate(*handPref, &defender->transform());
    } else {
        // The chain goes on without the hand: the next steps do not need it.
        engine::Log::Warning("TutorController: the hut has no defender to point at");
    }
    Show(textFightButton, true);
    Done(&Saver::clickUpgradeButton);
}

// May be called with no hand present, as in ClickFight after ShowMonsterWindow has already removed
// it, or after a restart.
void TutorController::RemoveMonsterHand() {
    if (_handOnMonster) engine::Destroy(_handOnMonster);
    _handOnMonster = nullptr;
}

void TutorController::ShowMonsterWindow() {
    if (!Ready(&Saver::clickUpgradeButton, &Saver::ShowMosterWinButton)) return;
    RemoveMonsterHand();
    Show(handFightButton, true);
    Show(textFightButton, false);
    Done(&Saver::ShowMosterWinButton);
}

void TutorController::ClickFight() {
    if (!Ready(&Saver::ShowMosterWinButton, &Saver::clickFightButton)) return;
    RemoveMonsterHand();
    Show(handFightButton, false);
    Done(&Saver::clickFightButton);
}

void TutorController::NewItem() {
    if (!Ready(&Saver::clickFightButton, &Saver::newItem)) return;
    Show(handNewItem, true);
    Done(&Saver::newItem);
    Show(textEquipButton, true);
}

void TutorController::ShowHandItem() {
    if (!Ready(&Saver::newItem, &Saver::pointItem)) return;
    Show(handNewItem, false);
    Show(handPointItem, true);
    Show(textEquipButton, false);
    Done(&Saver::pointItem);
}

void TutorController::ItemClick() {
    if (!Ready(&Saver::pointItem, &Saver::itemClick)) return;
    Show(handPointItem, false);
    if (AnalyticsMediatorManager::instance)
        AnalyticsMediatorManager::instance->Tutor();
    else
        engine::Log::Error(
            "TutorController: there is no AnalyticsMediatorManager; the end of the tutorial is not reported");
    // Set even when there was no manager to report to, so the end of the tutorial is not reported
    // on a later click.
    Done(&Saver::itemClick);
}

}  // namespace game
