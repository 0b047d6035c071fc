#pragma once
// Moves the fog back as rocks are cleared. The main scene's container makes the one fog
// controller with the fog's transform and the fog positions and ticks it every frame.
//
// The fog stands at positions[0] when a level starts, or, once rocks cleared in earlier runs
// have started, at once where the furthest of them (the highest position) put it: a new run
// shows the map as the player left it. SetPosition starts a move towards the position's transform as it is then: every
// frame the fog covers the share timer (half the seconds since the move began, up to 1) of what
// is left of the way, so it starts fast, slows down and arrives exactly after two seconds. A new
// SetPosition during a move goes on from where the fog is.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"

namespace game {

class FogController final : public engine::Object, public engine::di::Tickable {
   public:
    static constexpr float Speed = 0.5f;  // share of the timer per second

    FogController(engine::Ref<engine::Transform> fogPoint, std::vector<engine::Ref<engine::Transform>> positions);

    // An index outside the positions (or a position that is gone) is an error line and no move.
    void SetPosition(int index);
    // Puts the fog at the position at once, unless an earlier call put it further already.
    void Restore(int index);
    void Tick() override;

    bool moving() const { return _move; }
    engine::Vec3 target() const { return _newPos; }

   private:
    // An error line when not.
    bool Exists(int index) const;

    engine::Ref<engine::Transform> _fogPoint;
    std::vector<engine::Ref<engine::Transform>> _positions;
    int _restored = 0;  // the furthest position restored
    bool _move = false;
    float _timer = 0;
    engine::Vec3 _newPos{};
};

}  // namespace game
