/*
 * Shows one hero and carries signals between combat and the controller. Experience from a hit
 * enters through GetExp and is raised on Exp; the controller listens there and answers with level,
 * bar and effect calls. Health and damage flow the other way, from the controller to combat
 * components looked up among the children. A death reported by the DamageTaker becomes a
 * resurrection request under the hero's name.
 */
#include "game/heroes/HeroView.h"

#include <fmt/format.h>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/combat/Attack.h"
#include "game/combat/DamageTaker.h"
#include "game/heroes/SpawnPoint.h"

namespace game {

void HeroView::Describe(engine::Fields& f) {
    f("Level", Level);
    f("xpBar", xpBar);
    f("LevelUpPref", LevelUpPref);
    f("armatureParent", armatureParent);
    f("armature", armature_);
}

void HeroView::OnCreate() {
    if (auto taker = damageTaker()) taker->OnDie.Connect(this, &HeroView::Die);
}

void HeroView::OnDestroy() {
    if (auto taker = damageTaker()) taker->OnDie.Disconnect(this);
}

engine::Ref<DamageTaker> HeroView::damageTaker() const { return GetComponentInChildren<DamageTaker>(true); }

int HeroView::Lvl() const { return controller_ ? controller_->Lvl() : 0; }

void HeroView::AdoptController(std::unique_ptr<HeroController> controller) {
    // A controller that is replaced by another stops listening to the class values before the
    // assignment below destroys it.
    if (controller_ && controller_.get() != controller.get()) controller_->Dispose();
    controller_ = std::move(controller);
    Controller = controller_.get();
}

void HeroView::SetHp(int hp) {
    if (auto taker = damageTaker()) taker->SetMaxHp(hp);
}

void HeroView::SetCurrentHp(int hp) {
    if (auto taker = damageTaker()) taker->SetCurrentHp(hp);
}

void HeroView::SetDmg(int dmg) {
    engine::Log::Error(fmt::format("Dmg{0}", dmg));
    if (auto attack = GetComponentInChildren<Attack>(true)) attack->damage = dmg;
}

// The bar takes a fraction: 30 of 120 points gives 0.25. Without the casts, integer division would
// give 0 until the bar was full.
void HeroView::UpdateXpBar(int exp, int levelXp) {
    if (!xpBar) return;
    // A level without a threshold has no bar to fill.
    xpBar->Set(levelXp > 0 ? static_cast<float>(exp) / static_cast<float>(levelXp) : 0.0f);
}

void HeroView::SetLevel(int level) {
    if (Level) Level->SetText(fmt::format("lvl.{0}", level));
}

void HeroView::ShowLevelUp() {
    engine::Log::Info("ShowLevelUp");
    if (!LevelUpPref) return;
    engine::GameObject& effect = engine::Instantiate(*LevelUpPref, gameObject().scene(), &transform());
    // Holds the latest copy only, which is why the routine is handed its own reference.
    _levelUp = &effect;
    // Each copy goes one second after it appeared, also when another one followed it.
    StartRoutine(EndLevelUp(&effect));
}

engine::Routine HeroView::EndLevelUp(engine::Ref<engine::GameObject> effect) {
    co_await engine::Seconds(1);
    // Checked after the wait, since the effect may have gone during that second.
    if (effect) engine::Destroy(effect);
}

// Replaces the whole armature object. The new one hangs under armatureParent, or under the hero
// itself when no parent is set.
void HeroView::UpdateHero(const std::string& armName) {
    if (armature_) engine::Destroy(armature_->gameObject());
    engine::Transform* parent = armatureParent ? armatureParent.Get() : &transform();
    engine::Scene& scene = gameObject().scene();
    // Named before it is created, so the armature is built once, from the right data.
    engine::GameObject& go = scene.CreateObjectDeferred(armName, parent);
    auto& arm = go.AddComponent<engine::ArmatureComponent>();
    arm.armatureName = armName;
    scene.FinishConstruction(go);
    armature_ = &arm;
}

void HeroView::GetExp(int expForHit) { Exp.Raise(expForHit); }

void HeroView::Die() {
    if (SpawnPoint::instance) SpawnPoint::instance->Resurrect(unitName_);
}

// Ends the subscriptions but keeps the object, so level and record can still be read through it.
void HeroView::DisposeController() {
    if (controller_) controller_->Dispose();
}

}  // namespace game
