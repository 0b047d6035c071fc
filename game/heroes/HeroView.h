#pragma once
// The hero on the map: its name, level label, experience bar, look (a skeletal armature built
// by name) and the link from the combat parts (health, attack) to its HeroController. It owns
// its controller, so the controller lives exactly as long as the hero object.
#include <memory>
#include <string>

#include "engine/anim/Skeleton.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Label.h"
#include "game/combat/CombatSeams.h"
#include "game/heroes/HeroController.h"
#include "game/heroes/IUnitInfo.h"
#include "game/heroes/XpBar.h"

namespace game {

class DamageTaker;

class HeroView : public engine::Component, public IUnitInfo, public ICombatHero {
   public:
    engine::Ref<engine::Label> Level;
    engine::Ref<XpBar> xpBar;
    engine::Event<HeroView, int> Exp;  // experience earned by one hit
    engine::Ref<engine::GameObject> LevelUpPref;
    engine::Ref<engine::GameObject> _levelUp;
    engine::Ref<engine::Transform> armatureParent;
    // The current look ("armature" in content) is read through armature(), which the death
    // sequence also asks for.
    engine::Ref<HeroController> Controller;
    int Index = 0;  // position of the hero's record in Saver.heroes

    void Describe(engine::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;

    // IUnitInfo
    std::string UnitName() const override { return unitName_; }
    int Lvl() const override;
    void SetUnitName(std::string name) { unitName_ = std::move(name); }

    void SetHp(int hp);
    void SetCurrentHp(int hp);
    void SetDmg(int dmg);
    void UpdateXpBar(int exp, int levelXp);
    void SetLevel(int level);
    void ShowLevelUp();
    void UpdateHero(const std::string& armName);
    void Die();

    // ICombatHero
    engine::Ref<engine::ArmatureComponent> armature() const override { return armature_; }
    void GetExp(int expForHit) override;
    void DisposeController() override;

    engine::Ref<DamageTaker> damageTaker() const;

    // Takes ownership of the controller made for this view (HeroController::Create).
    void AdoptController(std::unique_ptr<HeroController> controller);
    HeroController* controller() const { return controller_.get(); }

   private:
    engine::Routine EndLevelUp(engine::Ref<engine::GameObject> effect);

    engine::Ref<engine::ArmatureComponent> armature_;
    std::string unitName_;
    std::unique_ptr<HeroController> controller_;
};

}  // namespace game
