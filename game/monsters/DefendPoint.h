#pragma once
// Where a hut's monsters (or a tower's soldiers) stand: the point itself, its defend places
// copied from a template, and the units registered there with the spot each walks to. It
// sits below a building place and faces it.
//
// A tower's move action shows the point's flag (SetVisible(true)); the next press on the map
// moves the point there, kept within the tower's range, and sends its units after it; a press
// on the interface puts the flag away instead.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/castle/BuildingPlace.h"
#include "game/foundation/MyEvent.h"

namespace game {

// A tower as its defend point sees it while the point is moved: the circle the point stays
// in and the range display.
class IDefendPointTower {
   public:
    virtual ~IDefendPointTower() = default;
    virtual engine::Vec3 TowerPosition() const = 0;
    // The x scale of the tower's range object.
    virtual float RangeRadius() const = 0;
    virtual void HideRange() = 0;
};

class DefendPoint final : public engine::Component {
   public:
    enum class MyState { Inactive = 0, Active = 1 };

    engine::Ref<engine::GameObject> defendPointTemplate;  // its children become the defend places
    engine::Ref<engine::GameObject> defendFlagTemplate;
    bool clockwiseDirection = false;
    // Registered units and where each walks to, in the order they came.
    std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Ref<engine::Transform>>> activeDefenders;
    engine::Ref<engine::GameObject> activeDefendFlag;
    std::vector<engine::Ref<engine::Transform>> defendPlaces;
    MyState myState = MyState::Inactive;
    engine::Ref<BuildingPlace> buildingPlace;
    engine::Ref<IDefendPointTower> tower;

    void LookAtDirection2D(engine::Vec2 direction);
    const std::vector<engine::Ref<engine::Transform>>& GetDefendPoints() const { return defendPlaces; }
    // The units still there.
    std::vector<engine::Ref<engine::GameObject>> GetDefenderList() const;
    engine::Ref<engine::Transform> GetFreeDefendPosition() { return &transform(); }
    void AddDefender(engine::Ref<engine::GameObject> unit, engine::Ref<engine::Transform> destination);
    void SetVisible(bool visible);

    void UnitDie(EventObject obj, const std::string* param);
    void UserClick(EventObject obj, const std::string* param);
    void UserUiClick(EventObject obj, const std::string* param);

    void Describe(engine::Fields& f) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

   private:
    void RemoveFlag();
};

}  // namespace game
