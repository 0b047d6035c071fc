#include "engine/render/SpriteRenderer.h"

#include "engine/content/Fields.h"
#include "engine/core/ComponentType.h"

namespace engine {

void SpriteRenderer::Describe(Fields& f) {
    f("sprite", sprite);
    f("color", color);
    f("sortingOrder", sortingOrder);
    f("flipX", flipX);
    f("flipY", flipY);
}

void RegisterRenderTypes() { ComponentRegistry::Instance().Register<SpriteRenderer>("SpriteRenderer"); }

}  // namespace engine
