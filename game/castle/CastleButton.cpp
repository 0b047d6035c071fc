/*
 * Keeps the interface button unusable until the castle first raises OnBuild, then lets each click
 * open the building panel through ShowUnitInfo. Later raises only set the same flag again,
 * whichever object they carry.
 */
#include "game/castle/CastleButton.h"

#include "game/castle/CastleView.h"
#include "game/castle/ShowBuildingInfo.h"

namespace game {

CastleButton::CastleButton(engine::Ref<engine::Button> button, engine::Ref<ShowBuildingInfo> showBuildingInfo,
                           engine::Ref<CastleView> castleView)
    : _button(button), _showBuildingInfo(showBuildingInfo), _castleView(castleView) {
    if (_button) _button->interactable = false;
    if (_castleView) _castleView->OnBuild.Connect(this, &CastleButton::Build);
    if (_button) _button->onClick.AddListener(this, &CastleButton::Click);
}

void CastleButton::Click() {
    if (_showBuildingInfo) _showBuildingInfo->ShowUnitInfo();
}

void CastleButton::Build(engine::Ref<engine::GameObject> /*obj*/) {
    if (_button) _button->interactable = true;
}

}  // namespace game
