/*
 * Supplies what the concrete states share: links to the behaviour and animator, the configured
 * transitions, and the text form of a state reference. A contact reaches OnTrigger, which asks the
 * behaviour for the change instead of switching by itself. The codec below adds the component type
 * to a reference, because an object path alone cannot tell several states apart.
 */
#include "game/combat/AiState.h"

#include "engine/content/FieldContext.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "game/combat/AiBehavior.h"

namespace game {

void AiState::AiTransaction::Describe(engine::Fields& f) {
    f("trigger", trigger);
    f("newState", newState);
}

void AiState::Describe(engine::Fields& f) { f("specificTransactions", specificTransactions); }

void AiState::OnCreate() {
    aiBehavior = GetComponent<AiBehavior>();
    anim = GetComponentInParent<engine::Animator>();
}

void AiState::OnStateEnter(engine::Ref<AiState>, engine::Ref<AiState>) {}
void AiState::OnStateExit(engine::Ref<AiState>, engine::Ref<AiState>) {}

bool AiState::OnTrigger(Trigger trigger, engine::Collider2D*, engine::Collider2D*) {
    for (auto& t : specificTransactions) {
        if (t.trigger != trigger) continue;
        // The first match ends the search even if its newState is null; ChangeState ignores null,
        // yet the trigger still counts as handled.
        if (aiBehavior) aiBehavior->ChangeState(t.newState);
        return true;
    }
    return false;
}

engine::ArmatureComponent* AiState::_armature() const {
    return GetComponentInChildren<engine::ArmatureComponent>().Get();
}

std::string AiState::DisplayText() const {
    std::string typeName = type() && !type()->name.empty() ? type()->name : "AiState";
    return gameObject().name() + " (" + typeName + ")";
}

}  // namespace game

namespace engine {

void FieldCodec<Ref<game::AiState>>::Read(const FieldValue& in, Ref<game::AiState>& ref) {
    if (in.IsText()) {
        const std::string text(in.Text());
        auto colon = text.rfind(':');
        if (!text.empty() && text[0] == '@' && colon != std::string::npos) {
            ReadContext& ctx = in.context();
            std::string typeName = text.substr(colon + 1);
            const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
            if (!type) ctx.Fail("unknown state type '" + typeName + "'");
            ReadContext::PendingRef p;
            // For "@Hero:AiStateAttack" the last colon is at index 5, so the path is the 4
            // characters from index 1, "Hero", and the type name is "AiStateAttack". Splitting at
            // the last colon leaves earlier ones in the path.
            p.path = text.substr(1, colon - 1);
            p.objectPath = ctx.objectPath;
            p.field = ctx.FieldPath();
            p.wanted = typeName;
            Ref<game::AiState>* target = &ref;
            // The assignment runs later through the pending list and writes through a raw pointer,
            // so the Ref being read must stay at the same address until then. The type must match
            // exactly; a derived state is not accepted.
            p.assign = [target, type](GameObject& go) {
                for (auto& c : go.Components()) {
                    if (c->type() != type) continue;
                    if (auto* s = dynamic_cast<game::AiState*>(c.get())) {
                        *target = Ref<game::AiState>(s);
                        return true;
                    }
                }
                return false;
            };
            ctx.pending.push_back(std::move(p));
            return;
        }
    }
    in.ReadReference(ref);
}

void FieldCodec<Ref<game::AiState>>::Write(const Ref<game::AiState>& ref, FieldOut& out) {
    if (!ref) {
        out.Null();
        return;
    }
    std::string text = out.context().RefText(ref.Get());
    const ComponentType* type = ref->type();
    // The suffix goes only on "@" texts, the form that Read splits again.
    if (!text.empty() && text[0] == '@' && type && !type->name.empty()) text += ":" + type->name;
    out.Text(text);
}

}  // namespace engine
