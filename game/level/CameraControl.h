#pragma once
// Fits the orthographic camera on its object to a focus picture (the map) and moves it when
// asked, never letting the view run past the picture's edges less the margins. A request is
// in viewport units and is carried out after every frame's updates: the pointer routing's
// camera drag writes it during the updates.
//
// The edge test looks at the view before the move, so one step may carry an edge slightly
// past its limit; the next step that way is refused. With margins at least one step wide the
// view never leaves the picture.
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

enum class ControlType { ConstantWidth = 0, ConstantHeight = 1, OriginCameraSize = 2 };

class CameraControl : public engine::Component {
   public:
    ControlType controlType = ControlType::ConstantWidth;
    engine::Ref<engine::SpriteRenderer> focusObjectRenderer;
    float offsetX = 0;  // margins kept inside the picture's edges, world units
    float offsetY = 0;
    float dragSpeed = 2;  // world units per viewport unit of request
    // The picture's world bounds, taken when first started.
    float maxX = 0, minX = 0, maxY = 0, minY = 0;
    // Requested movement for the next frame, viewport units.
    float moveX = 0, moveY = 0;
    engine::Ref<engine::Camera> cam;
    float originAspect = 0;  // width / height the size was last fitted to

    void MoveX(float distance) { moveX = distance; }
    void MoveY(float distance) { moveY = distance; }
    // Half the visible height from the picture: its width (ConstantWidth) or height
    // (ConstantHeight) less the margins fills the view; OriginCameraSize keeps the configured
    // size, and so does a picture too small to leave any view.
    void UpdateCameraSize();

    void Describe(engine::Fields& f) override;
    void OnStart() override;
    void LateUpdate() override;
};

}  // namespace game
