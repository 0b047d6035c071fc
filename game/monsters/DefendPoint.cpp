/*
 * Keeps the list of units registered at a point and moves the point on the player's press.
 * SetVisible(true) looks up the tower, plants the flag and sets Active; only in that state do the
 * click handlers act, and either one ends it. UserClick takes the press position, limits it to the
 * tower's circle, turns the point towards the tower and puts its units back into their move state.
 * UnitDie keeps the list free of dead units.
 */
#include "game/monsters/DefendPoint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/camera/Camera.h"
#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/input/Input.h"
#include "game/combat/AiBehavior.h"
#include "game/combat/AiStateMove.h"
#include "game/foundation/EventManager.h"

namespace game {

void DefendPoint::Describe(engine::Fields& f) {
    f("defendPointTemplate", defendPointTemplate);
    f("defendFlagTemplate", defendFlagTemplate);
    f("clockwiseDirection", clockwiseDirection);
}

void DefendPoint::OnCreate() {
    if (defendPointTemplate)
        for (engine::Transform* child : defendPointTemplate->transform().children())
            engine::Instantiate(child->gameObject(), gameObject().scene(), &transform());
    // Rebuilt after the copying, so the list holds the template's copies along with children that
    // were already below the point.
    defendPlaces.clear();
    for (engine::Transform* child : transform().children()) defendPlaces.emplace_back(child);
    buildingPlace = GetComponentInParent<BuildingPlace>();
    if (buildingPlace) LookAtDirection2D((buildingPlace->transform().position() - transform().position()).xy());
}

void DefendPoint::OnEnable() {
    EventManager::StartListening(EventNames::UserClick, this, &DefendPoint::UserClick);
    EventManager::StartListening(EventNames::UserUiClick, this, &DefendPoint::UserUiClick);
    EventManager::StartListening(EventNames::UnitDie, this, &DefendPoint::UnitDie);
}

void DefendPoint::OnDisable() {
    EventManager::StopListening(EventNames::UserClick, this, &DefendPoint::UserClick);
    EventManager::StopListening(EventNames::UserUiClick, this, &DefendPoint::UserUiClick);
    EventManager::StopListening(EventNames::UnitDie, this, &DefendPoint::UnitDie);
}

void DefendPoint::LookAtDirection2D(engine::Vec2 direction) {
    float degrees = std::atan2(direction.y, direction.x) * 180 / std::numbers::pi_v<float>;
    // The quarter turn sets which side of the point faces the direction. For (0, 1) the angle is
    // 90, so the point is turned to 0 degrees with clockwiseDirection and to 180 without it.
    degrees += clockwiseDirection ? -90.0f : 90.0f;
    transform().SetEulerAngles({0, 0, degrees});
}

// Skips entries whose unit no longer exists, so the size is the number of units present;
// DefendersSpawner compares it with its maxNum.
std::vector<engine::Ref<engine::GameObject>> DefendPoint::GetDefenderList() const {
    std::vector<engine::Ref<engine::GameObject>> out;
    for (const auto& [unit, destination] : activeDefenders)
        if (unit) out.push_back(unit);
    return out;
}

// A unit is registered once: adding it again changes only its destination and leaves its place in
// the order.
void DefendPoint::AddDefender(engine::Ref<engine::GameObject> unit, engine::Ref<engine::Transform> destination) {
    if (!unit) return;
    for (auto& entry : activeDefenders)
        if (entry.first == unit) {
            entry.second = destination;
            return;
        }
    activeDefenders.emplace_back(unit, destination);
}

void DefendPoint::UnitDie(EventObject obj, const std::string*) {
    // Entries whose unit has already vanished are swept out too, whichever unit the event names.
    std::erase_if(activeDefenders, [&](const auto& entry) { return !entry.first || entry.first == obj; });
}

void DefendPoint::SetVisible(bool visible) {
    if (visible) {
        // A repeated call to show does nothing, so the flag is not planted twice.
        if (myState != MyState::Inactive) return;
        buildingPlace = GetComponentInParent<BuildingPlace>();
        // Looked up at each showing, so a tower that has been replaced under the building place
        // since the last one is found.
        tower = buildingPlace ? buildingPlace->GetComponentInChildren<IDefendPointTower>() : nullptr;
        RemoveFlag();
        if (defendFlagTemplate)
            activeDefendFlag = &engine::Instantiate(*defendFlagTemplate, transform().position(),
                                                    defendFlagTemplate->transform().rotation());
        myState = MyState::Active;
    } else {
        if (myState != MyState::Active) return;
        myState = MyState::Inactive;
        if (tower) tower->HideRange();
        RemoveFlag();
    }
}

void DefendPoint::RemoveFlag() {
    if (activeDefendFlag) engine::Destroy(activeDefendFlag);
    activeDefendFlag = nullptr;
}

void DefendPoint::UserUiClick(EventObject, const std::string*) {
    if (myState == MyState::Active) SetVisible(false);
}

void DefendPoint::UserClick(EventObject, const std::string*) {
    if (myState != MyState::Active) return;
    // Left before the move, so further presses on the map do nothing until the point is shown
    // again.
    myState = MyState::Inactive;
    // Stays the target when there is no main camera; the units are still sent.
    engine::Vec3 point = transform().position();
    if (engine::Camera* camera = engine::Camera::main()) {
        point = camera->ScreenToWorldPoint(engine::Input::mousePosition());
        // The press decides only x and y; the point keeps its own depth.
        point.z = transform().position().z;
    }
    if (tower) {
        // The point stays within the tower's reach.
        const engine::Vec3 centre = tower->TowerPosition();
        const engine::Vec2 offset = (point - centre).xy();
        const float radius = tower->RangeRadius();
        // A press outside the circle is pulled back along the line from the centre: with radius 5
        // and an offset of (6, 8), length 10, the factor 0.5 gives (3, 4). The test for a length
        // above 0 guards the division.
        if (offset.Length() > radius && offset.Length() > 0) {
            const engine::Vec2 clamped = offset * (radius / offset.Length());
            point = {centre.x + clamped.x, centre.y + clamped.y, point.z};
        }
    }
    transform().SetPosition(point);
    if (tower) LookAtDirection2D((tower->TowerPosition() - point).xy());
    RemoveFlag();
    // Units whose destination is this transform, as GetFreeDefendPosition hands it out, already
    // have their goal moved; the change of state makes them walk there. A unit lacking either
    // component is left as it is.
    for (const auto& [unit, destination] : activeDefenders) {
        if (!unit) continue;
        auto behavior = unit->GetComponent<AiBehavior>();
        auto move = unit->GetComponent<AiStateMove>();
        if (behavior && move) behavior->ChangeState(move);
    }
}

}  // namespace game
