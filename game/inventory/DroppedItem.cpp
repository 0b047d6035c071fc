/*
 * Tests each frame whether the mouse, turned into a world point, lies over the dropped item's box,
 * and logs a hit.
 */
#include "game/inventory/DroppedItem.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace Kervan {

void DroppedItem::Describe(engine::Fields& f) {
    f("sr", sr);
    f("amount", amount);
}

void DroppedItem::OnEnable() {
    if (auto renderer = GetComponent<engine::SpriteRenderer>()) sr = renderer;
}

void DroppedItem::SetSprite(const std::string& s) {
    // Covers a call made while sr is still unset; with no renderer the picture is skipped.
    if (!sr) sr = GetComponent<engine::SpriteRenderer>();
    if (sr) sr->sprite = s;
}

bool DroppedItem::Contains(engine::Vec2 world) const {
    const engine::Vec3 centre = transform().position();
    const engine::Vec3 scale = transform().lossyScale();
    // Edges count as inside: scale 2 at x = 5 covers 4 to 6. A mirrored, negative scale gives the
    // same box.
    return std::fabs(world.x - centre.x) <= std::fabs(scale.x) * 0.5f &&
           std::fabs(world.y - centre.y) <= std::fabs(scale.y) * 0.5f;
}

void DroppedItem::Update() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vec3 point = camera->ScreenToWorldPoint(engine::Input::mousePosition());
    if (Contains(point.xy())) engine::Log::Info("Pick Up");
}

}  // namespace Kervan
