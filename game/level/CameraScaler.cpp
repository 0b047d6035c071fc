/*
 * Reads the camera's aspect once and writes one of three sizes to it; without a camera on the
 * object nothing happens.
 */
#include "game/level/CameraScaler.h"

#include <fmt/format.h>

#include "engine/camera/Camera.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void CameraScaler::Describe(engine::Fields& f) {
    f("_tabletSize", _tabletSize);
    f("_wideSize", _wideSize);
    f("_normalSize", _normalSize);
}

void CameraScaler::OnCreate() {
    auto cam = GetComponent<engine::Camera>();
    if (!cam) return;
    const float aspect = cam->aspect();
    engine::Log::Info(fmt::format("cam {}", aspect));
    // 3:4 is 0.75 and takes the tablet size, 9:16 is 0.5625 and takes the normal one, 1:2 is
    // exactly 0.5 and takes the wide one.
    if (aspect >= TabletAspect)
        cam->orthographicSize = _tabletSize;
    else if (aspect <= WideAspect)
        cam->orthographicSize = _wideSize;
    else
        cam->orthographicSize = _normalSize;
}

}  // namespace game
