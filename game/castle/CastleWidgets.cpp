/*
 * Fills the small castle widgets and passes on their clicks. Init gives an offer entry its
 * building, level and callback; Click later hands the first two to that callback and then marks
 * the entry. Scene references are tested before use, so a widget with some of them unset still
 * shows the rest.
 */
#include <string>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "game/castle/BonusParamInfo.h"
#include "game/castle/BuildingParamInfo.h"
#include "game/castle/UpgradeButton.h"

namespace game {

void BuildingParamInfo::Describe(engine::Fields& f) {
    f("param1", param1);
    f("param2", param2);
}

void BonusParamInfo::Describe(engine::Fields& f) {
    f("_up", _up);
    f("_down", _down);
    f("_value", _value);
}

void BonusParamInfo::Init(int value, int arrow) {
    if (_value) _value->SetText(std::to_string(value));
    // An arrow of 0 switches both pictures off; 1 leaves just _up on, and -1 just _down.
    if (_up) _up->SetActive(arrow > 0);
    if (_down) _down->SetActive(arrow < 0);
}

void UpgradeButton::Messages(engine::MessageTable& m) { m.On("Click", &UpgradeButton::Click); }

void UpgradeButton::Describe(engine::Fields& f) {
    f("_icon", _icon);
    f("_new", _new);
    f("_up", _up);
    f("_normal", _normal);
    f("_selected", _selected);
}

void UpgradeButton::Init(UpgradeCastleRef upgradeCastle, int level, Callback onClick) {
    _upgradeCastle = upgradeCastle;
    _level = level;
    OnClick = std::move(onClick);
    // Named after its building, so an entry of the list can be found as "List/Mill".
    if (_upgradeCastle) gameObject().SetName(_upgradeCastle->Name);
    if (_icon && _upgradeCastle) _icon->sprite = _upgradeCastle->Icon;
    if (_new) _new->SetActive(level == 0);
    if (_up) _up->SetActive(level != 0);
}

void UpgradeButton::Click() {
    // Copied: the callback may rebuild the list this entry belongs to.
    Callback onClick = OnClick;
    if (onClick) onClick(_upgradeCastle, _level);
    // The mark comes after the callback because ShowUpgradeView clears the mark of every entry in
    // the list, this one included.
    Selected(true);
}

void UpgradeButton::Selected(bool flag) {
    if (auto background = GetComponent<engine::Image>()) background->sprite = flag ? _selected : _normal;
    if (_icon && _upgradeCastle) _icon->sprite = flag ? _upgradeCastle->IconDark : _upgradeCastle->Icon;
}

}  // namespace game
