/*
 * Sizes an orthographic camera from a picture's bounds and shifts it by requested steps. OnStart
 * records the aspect and the bounds that UpdateCameraSize and LateUpdate work from, so a picture
 * that moves later is not followed. LateUpdate refits the size when the aspect has changed, then
 * handles each axis on its own.
 */
#include "game/level/CameraControl.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
template <>
struct EnumNames<game::ControlType> {
    static constexpr std::pair<game::ControlType, const char*> names[] = {
        {game::ControlType::ConstantWidth, "ConstantWidth"},
        {game::ControlType::ConstantHeight, "ConstantHeight"},
        {game::ControlType::OriginCameraSize, "OriginCameraSize"}};
};
}  // namespace engine

namespace game {

void CameraControl::Describe(engine::Fields& f) {
    f("controlType", controlType);
    f("focusObjectRenderer", focusObjectRenderer);
    f("offsetX", offsetX);
    f("offsetY", offsetY);
    f("dragSpeed", dragSpeed);
}

void CameraControl::OnStart() {
    cam = GetComponent<engine::Camera>();
    if (!cam) return;
    originAspect = cam->aspect();
    // Without a picture the bounds stay at zero, so the fitted size is not positive for margins of
    // zero or more, and the configured size is kept.
    if (focusObjectRenderer) {
        engine::SpriteBounds b = focusObjectRenderer->bounds();
        maxX = b.max.x;
        minX = b.min.x;
        maxY = b.max.y;
        minY = b.min.y;
    }
    UpdateCameraSize();
}

void CameraControl::UpdateCameraSize() {
    if (!cam) return;
    float size = cam->orthographicSize;
    switch (controlType) {
        case ControlType::ConstantWidth:
            // A picture 20 wide with margins of 1 and an aspect of 0.5 gives 18 / 1 = 18, and a
            // view 2 * 18 * 0.5 = 18 wide.
            size = (maxX - minX - 2 * offsetX) / (2 * cam->aspect());
            break;
        case ControlType::ConstantHeight:
            size = (maxY - minY - 2 * offsetY) * 0.5f;
            break;
        case ControlType::OriginCameraSize:
            break;
    }
    // A size of zero or less would turn every conversion of the camera into a division by zero.
    if (std::isfinite(size) && size > 0) cam->orthographicSize = size;
}

void CameraControl::LateUpdate() {
    if (!cam) return;
    const float aspect = cam->aspect();
    // The refit comes before the size is read below, so the edge tests use the new view.
    if (aspect != originAspect) {
        UpdateCameraSize();
        originAspect = aspect;
    }
    engine::Transform& t = cam->transform();
    const float size = cam->orthographicSize;
    const engine::Vec3 at = t.position();
    if (moveX != 0 && std::isfinite(moveX)) {
        bool allowed = moveX > 0 ? at.x + size * aspect < maxX - offsetX : at.x - size * aspect > minX + offsetX;
        if (allowed) t.SetPosition(t.position() + engine::Vec3{moveX * dragSpeed, 0, 0});
    }
    // Cleared even when the move was refused, so a request lasts one frame and does not pile up.
    moveX = 0;
    if (moveY != 0 && std::isfinite(moveY)) {
        bool allowed = moveY > 0 ? at.y + size < maxY - offsetY : at.y - size > minY + offsetY;
        if (allowed) t.SetPosition(t.position() + engine::Vec3{0, moveY * dragSpeed, 0});
    }
    moveY = 0;
}

}  // namespace game
