#pragma once
// The rock panel. Any tap in the world closes it; a tap on a rock (its object or a child)
// opens it for that rock: the picks owned, and one icon per pick the rock takes, lit for each
// pick applied. The first time a rock's panel opens, a record for the rock (no picks applied)
// is added to the saved game.
//
// A pick (UsePick, the pick button) or a watched advert (UsePickAds, the reward of the panel's
// advert button) applies one step to the rock; the first step clears it: the rock goes, the fog
// moves to the rock's fog position and the panel closes. A pick is spent only when one is
// owned; without one the button does nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/di/Container.h"
#include "engine/ui/Label.h"
#include "game/foundation/MyEvent.h"
#include "game/foundation/Saver.h"

namespace game {

class FogController;
class ObstacleView;
class PickController;

class ObstacleInfo final : public engine::Component, public engine::di::Injectable {
   public:
    engine::Ref<PickController> _pickController;  // injected
    engine::Ref<FogController> _fogController;    // injected
    std::string _enabledRock;                     // icon sprites: a pick applied, and not
    std::string _disabledRock;
    engine::Ref<engine::Transform> _rockParent;  // its children are the icons, each with an image
    engine::Ref<engine::Label> _pickCount;
    engine::Ref<ObstacleView> _hv;  // the rock shown

    // The shown rock's saved record; null when no rock was shown.
    ObstacleData* Obstacle() const;
    void UpdateUI();
    void UsePick();
    void UsePickAds();
    void HideUnitInfo();
    void UserClick(EventObject obj, const std::string* param);

    void Describe(engine::Fields& f) override;
    void Inject(engine::di::Container& container) override;
    void OnStart() override;
    void OnDestroy() override;
    static void Messages(engine::MessageTable& m);

   private:
    void Show(ObstacleView& rock);
    // One step on the shown rock; the first clears it.
    void Apply();
    // The record is found by name each time: the saved list may grow and move its records.
    std::string _obstacle;
    bool _hasObstacle = false;
};

}  // namespace game
