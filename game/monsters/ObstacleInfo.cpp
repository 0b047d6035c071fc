/*
 * Opens the rock panel on a tap and applies picks to the rock shown. A tap goes through UserClick
 * to Show, which makes sure the rock has a saved record; UsePick and UsePickAds then meet in
 * Apply, which counts the step, redraws the icons and clears the rock on the first one. What links
 * these calls is the rock's name in _obstacle, looked up through Obstacle.
 */
#include "game/monsters/ObstacleInfo.h"

#include <limits>

#include "engine/content/Fields.h"
#include "engine/core/ComponentType.h"
#include "engine/ui/Image.h"
#include "game/castle/CoinsController.h"
#include "game/foundation/Data.h"
#include "game/foundation/EventManager.h"
#include "game/monsters/FogController.h"
#include "game/monsters/ObstacleView.h"
#include "game/services/AnalyticsMediatorManager.h"

namespace game {

void ObstacleInfo::Messages(engine::MessageTable& m) {
    m.On("UsePick", &ObstacleInfo::UsePick);
    m.On("UsePickAds", &ObstacleInfo::UsePickAds);
    m.On("HideUnitInfo", &ObstacleInfo::HideUnitInfo);
}

void ObstacleInfo::Describe(engine::Fields& f) {
    f("_enabledRock", _enabledRock);
    f("_disabledRock", _disabledRock);
    f("_rockParent", _rockParent);
    f("_pickCount", _pickCount);
}

void ObstacleInfo::Inject(engine::di::Container& container) { container.Fill(_pickController, _fogController); }

void ObstacleInfo::OnStart() {
    // Registered once here and kept until OnDestroy: the hidden panel must still hear the tap that
    // opens it.
    EventManager::StartListening(EventNames::UserClick, this, &ObstacleInfo::UserClick);
    HideUnitInfo();
}

void ObstacleInfo::OnDestroy() { EventManager::StopListening(EventNames::UserClick, this, &ObstacleInfo::UserClick); }

void ObstacleInfo::HideUnitInfo() { gameObject().SetActive(false); }

void ObstacleInfo::UserClick(EventObject obj, const std::string*) {
    HideUnitInfo();
    if (!obj) return;
    if (engine::Ref<ObstacleView> rock = obj->GetComponentInParent<ObstacleView>()) Show(*rock);
}

ObstacleData* ObstacleInfo::Obstacle() const {
    Saver* saver = Game::Data::saver.Get();
    if (!saver || !_hasObstacle) return nullptr;
    return FindByName(saver->obstacles, _obstacle);
}

void ObstacleInfo::Show(ObstacleView& rock) {
    _hv = &rock;
    _obstacle = rock.Obstacle;
    _hasObstacle = true;
    // The record has to exist before the buttons can work, as UsePick and UsePickAds do nothing
    // without one.
    if (Saver* saver = Game::Data::saver.Get(); saver && !FindByName(saver->obstacles, _obstacle))
        saver->obstacles.emplace_back(_obstacle);
    UpdateUI();
    gameObject().SetActive(true);
}

void ObstacleInfo::UpdateUI() {
    const Saver* saver = Game::Data::saver.Get();
    if (_pickCount && saver) _pickCount->SetText(std::to_string(saver->picks));
    const ObstacleData* record = Obstacle();
    const int applied = record ? record->index : 0;
    if (!_rockParent) return;
    int i = 0;
    for (engine::Transform* child : _rockParent->children()) {
        // Icons below the count are lit: with one step applied, child 0 is lit and the rest are
        // not. A child without an image still takes up a place in the count.
        if (auto image = child->gameObject().GetComponent<engine::Image>())
            image->sprite = i < applied ? _enabledRock : _disabledRock;
        ++i;
    }
}

void ObstacleInfo::Apply() {
    ObstacleData* record = Obstacle();
    if (!record) return;
    // At the maximum the count stays put, since one more increment would overflow a signed
    // integer.
    if (record->index < std::numeric_limits<std::int32_t>::max()) ++record->index;
    UpdateUI();
    // Only the step from 0 to 1 clears the rock; a step from 1 to 2 just redraws the icons and
    // does not move the fog again.
    if (record->index != 1) return;
    if (_hv) {
        _hv->gameObject().SetActive(false);
        if (_fogController) _fogController->SetPosition(_hv->FogIndex);
    }
    HideUnitInfo();
}

void ObstacleInfo::UsePick() {
    // The checks all come before Spend, so no pick is lost when there is no record to apply it to.
    if (!_pickController || !_pickController->Has(1) || !Obstacle()) return;
    _pickController->Spend(1);
    Apply();
}

void ObstacleInfo::UsePickAds() {
    if (!Obstacle()) return;
    Apply();
    if (auto* analytics = AnalyticsMediatorManager::instance.Get()) analytics->RV_Temp();
}

}  // namespace game
