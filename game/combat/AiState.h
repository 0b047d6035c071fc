#pragma once
// One behaviour state of a unit (idle, move, patrol, attack). All states of a unit sit on its
// root object next to its AiBehavior; exactly one, the current one, is enabled, so only its
// per-frame and per-step work runs. A state changes by its own logic (through the behaviour)
// or when a sensor contact matches one of its configured transitions.
//
// In content a state is named by object and type, since a unit carries several:
//   "newState": "@Hero:AiStateAttack"      ("@Hero" alone takes the first state of the object)
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"

namespace game {

class AiBehavior;

class AiState : public engine::Component {
   public:
    enum class Trigger : std::int32_t {
        TriggerEnter = 0,
        TriggerStay = 1,
        TriggerExit = 2,
        Damage = 3,    // never raised
        Cooldown = 4,  // never raised
        Alone = 5,     // raised by the idle state on itself
    };

    struct AiTransaction {
        Trigger trigger = Trigger::TriggerEnter;
        engine::Ref<AiState> newState;
        void Describe(engine::Fields& f);
    };

    std::vector<AiTransaction> specificTransactions;

    void Describe(engine::Fields& f) override;
    // Looks up the behaviour and the animator; overrides call it first.
    void OnCreate() override;

    virtual void OnStateEnter(engine::Ref<AiState> previousState, engine::Ref<AiState> newState);
    virtual void OnStateExit(engine::Ref<AiState> previousState, engine::Ref<AiState> newState);
    // `my` is the unit's collider in the contact, `other` the other one; both null for Alone.
    // Fires the first transition configured for `trigger`; false when there is none.
    virtual bool OnTrigger(Trigger trigger, engine::Collider2D* my, engine::Collider2D* other);

    // The first skeleton on the object or its children.
    engine::ArmatureComponent* _armature() const;
    // "Hero (AiStateIdle)": the object's name and the state's type, for log lines.
    std::string DisplayText() const;

   protected:
    engine::Ref<engine::Animator> anim;
    engine::Ref<AiBehavior> aiBehavior;
};

}  // namespace game

namespace engine {

template <>
struct EnumNames<game::AiState::Trigger> {
    static constexpr std::pair<game::AiState::Trigger, const char*> names[] = {
        {game::AiState::Trigger::TriggerEnter, "TriggerEnter"}, {game::AiState::Trigger::TriggerStay, "TriggerStay"},
        {game::AiState::Trigger::TriggerExit, "TriggerExit"},   {game::AiState::Trigger::Damage, "Damage"},
        {game::AiState::Trigger::Cooldown, "Cooldown"},         {game::AiState::Trigger::Alone, "Alone"},
    };
};

// A reference to one state among several on an object: "@Path:TypeName". Copies still remap
// it like any other reference (template copies point at the copy's own state).
template <>
struct FieldCodec<Ref<game::AiState>> {
    static void Read(const FieldValue& in, Ref<game::AiState>& ref);
    static void Write(const Ref<game::AiState>& ref, FieldOut& out);
};

}  // namespace engine
