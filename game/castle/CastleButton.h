#pragma once
// The interface button that opens the building panel. It is not usable until the castle shows
// its first building object, at start for a saved castle or when the castle is built.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace game {

class CastleView;
class ShowBuildingInfo;

class CastleButton : public engine::Object {
   public:
    CastleButton(engine::Ref<engine::Button> button, engine::Ref<ShowBuildingInfo> showBuildingInfo,
                 engine::Ref<CastleView> castleView);

    void Click();
    void Build(engine::Ref<engine::GameObject> obj);

   private:
    engine::Ref<engine::Button> _button;
    engine::Ref<ShowBuildingInfo> _showBuildingInfo;
    engine::Ref<CastleView> _castleView;
};

}  // namespace game
