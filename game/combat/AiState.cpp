#include "game/combat/AiState.h"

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

void FieldCodec<Ref<game::AiState>>::Read(const Json& j, Ref<game::AiState>& ref, ReadContext& ctx) {
    std::string typeName;
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        auto colon = text.rfind(':');
        if (!text.empty() && text[0] == '@' && colon != std::string::npos) {
            typeName = text.substr(colon + 1);
            const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
            if (!type) ctx.Fail("unknown state type '" + typeName + "'");
            ReadContext::PendingRef p;
            p.path = text.substr(1, colon - 1);
            p.objectPath = ctx.objectPath;
            p.field = ctx.FieldPath();
            p.wanted = typeName;
            Ref<game::AiState>* target = &ref;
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
    field::ReadRef(j, ref, ctx);
}

Json FieldCodec<Ref<game::AiState>>::Write(const Ref<game::AiState>& ref, WriteContext& ctx) {
    if (!ref) return Json(nullptr);
    std::string text = ctx.RefText(ref.Get());
    const ComponentType* type = ref->type();
    if (!text.empty() && text[0] == '@' && type && !type->name.empty()) text += ":" + type->name;
    return Json(text);
}

}  // namespace engine
