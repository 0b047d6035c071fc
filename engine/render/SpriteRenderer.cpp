/*
 * Lists the sprite's fields for content, measures its world box from the object's transform and
 * registers the type by name.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void SpriteRenderer::Describe(Fields& f) {
    f("sprite", sprite);
    f("color", color);
    f("sortingOrder", sortingOrder);
    f("flipX", flipX);
    f("flipY", flipY);
    f("size", size);
}

SpriteBounds SpriteRenderer::bounds() const {
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    // A mirrored scale is negative; the absolute value keeps min from passing max, so size 2 at
    // scale -3 gives half 3.
    Vec2 half{std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
    Vec2 at = t.position().xy();
    return {at - half, at + half};
}

void RegisterRenderTypes() { ComponentRegistry::Instance().Register<SpriteRenderer>("SpriteRenderer"); }

}  // namespace engine
