#include "game/combat/CombatSeams.h"

#include "engine/core/ComponentType.h"

namespace game {

engine::Ref<IDamageFeedback> CombatSeams::showDamage;
engine::Ref<ICombatAudio> CombatSeams::audioManager;

void SetEnabledByTypeName(engine::GameObject& object, std::string_view typeName, bool enabled) {
    const engine::ComponentType* type = engine::ComponentRegistry::Instance().Find(typeName);
    if (!type) return;
    for (auto& c : object.Components())
        if (c->type() == type && !c->destroyed()) c->SetEnabled(enabled);
}

}  // namespace game
