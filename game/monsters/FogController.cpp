/*
 * Puts the fog at a position at once or slides it there over several ticks. Restore and
 * SetPosition set the state; Tick carries out the move until _timer passes 1.
 */
#include "game/monsters/FogController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

FogController::FogController(engine::Ref<engine::Transform> fogPoint,
                             std::vector<engine::Ref<engine::Transform>> positions)
    : _fogPoint(fogPoint), _positions(std::move(positions)) {
    if (_fogPoint && !_positions.empty() && _positions[0]) _fogPoint->SetPosition(_positions[0]->position());
}

bool FogController::Exists(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < _positions.size() && _positions[index]) return true;
    engine::Log::Error("FogController: there is no fog position " + std::to_string(index) + " of " +
                       std::to_string(_positions.size()));
    return false;
}

void FogController::Restore(int index) {
    // Restores may come in any order: 3 and then 1 leaves the fog at 3. Index 0 never gets past
    // this check, as the constructor handles that position.
    if (!Exists(index) || index <= _restored) return;
    _restored = index;
    _move = false;
    if (_fogPoint) _fogPoint->SetPosition(_positions[index]->position());
}

void FogController::SetPosition(int index) {
    if (!Exists(index)) return;
    _newPos = _positions[index]->position();
    _timer = 0;
    _move = true;
}

void FogController::Tick() {
    if (!_move) return;
    _timer += engine::Time::deltaTime() * Speed;
    // The Lerp starts from the present position, not from where the move began: with half-second
    // frames _timer is 0.25, 0.5, 0.75, 1, and 75%, 37.5%, about 9.4% and 0% of the way is left.
    if (_fogPoint) _fogPoint->SetPosition(engine::Vec3::Lerp(_fogPoint->position(), _newPos, engine::Clamp01(_timer)));
    if (_timer > 1) _move = false;
}

}  // namespace game
