/*
 * Updates a hut's monster count and marker and turns the hut into its ruin. The marker has no flag
 * of its own: Mark reads the marker object's active state, so whatever toggles that object changes
 * the answer.
 */
#include "game/monsters/DestroyHutView.h"

#include <fmt/format.h>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void DestroyHutView::Describe(engine::Fields& f) {
    f("_animationTemplate", _animationTemplate);
    f("_spriteDestroyed", _spriteDestroyed);
    f("_monsterCount", _monsterCount);
    f("_mark", _mark);
}

void DestroyHutView::SetMonstersLeft(int count) {
    if (!_monsterCount) return;
    if (count <= 0) {
        // Hiding the parent takes along whatever is grouped with the label; a label without a
        // parent hides itself. A later positive count only sets the text and does not show it
        // again.
        engine::Transform* parent = _monsterCount->transform().parent();
        (parent ? parent->gameObject() : _monsterCount->gameObject()).SetActive(false);
        return;
    }
    _monsterCount->SetText(fmt::format("x{0}", count));
}

void DestroyHutView::Destroy() {
    if (!_animationTemplate) return;
    engine::GameObject& effect = engine::Instantiate(*_animationTemplate, gameObject().scene(), &transform());
    _levelUp = &effect;
    if (auto renderer = GetComponent<engine::SpriteRenderer>()) renderer->sprite = _spriteDestroyed;
    engine::Destroy(effect, EffectSeconds);
}

bool DestroyHutView::Mark() const { return _mark && _mark->activeSelf(); }

void DestroyHutView::SetMark(bool flag) {
    if (_mark) _mark->SetActive(flag);
}

}  // namespace game
