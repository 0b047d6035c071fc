/*
 * Records each renderer's order once, then derives the drawn order from the object's height. Sort
 * starts from the recorded order, so repeated calls do not add up.
 */
#include "game/combat/SpriteSorting.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

void SpriteSorting::Describe(engine::Fields& f) {
    f("isStatic", isStatic);
    f("rangeFactor", rangeFactor);
}

void SpriteSorting::OnCreate() {
    sprites.clear();
    for (auto& r : GetComponentsInChildren<engine::SpriteRenderer>(true)) sprites.emplace_back(r, r->sortingOrder);
}

void SpriteSorting::OnStart() { Sort(); }

void SpriteSorting::Update() {
    if (!isStatic) Sort();
}

void SpriteSorting::Sort() {
    // At y 1.5 and rangeFactor 100 the shift is 150, so order 5 becomes -145.
    int shift = static_cast<int>(std::trunc(transform().position().y * rangeFactor));
    for (auto& [renderer, order] : sprites)
        if (renderer) renderer->sortingOrder = order - shift;
}

}  // namespace game
