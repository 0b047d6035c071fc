#pragma once
// The class values every hero of one class shares. Base values are fixed at creation; the
// bonuses only grow (castle upgrades add to them) and every change is announced, so living
// heroes pick up a new maximum or damage at once.
#include "engine/core/Event.h"

namespace game {

class ClassParams {
   public:
    ClassParams(int class_Base_Hp, int class_Base_Dmg) : Class_Base_Hp(class_Base_Hp), Class_Base_Dmg(class_Base_Dmg) {}
    ClassParams(const ClassParams&) = delete;
    ClassParams& operator=(const ClassParams&) = delete;

    // Carry the new class value (base + bonus) after each bonus.
    engine::Event<ClassParams, int> OnHpChanged;
    engine::Event<ClassParams, int> OnDmgChanged;

    const int Class_Base_Hp;
    const int Class_Base_Dmg;
    int BonusHp = 0;
    int BonusDmg = 0;

    int Class_Hp() const { return Class_Base_Hp + BonusHp; }
    int Class_Dmg() const { return Class_Base_Dmg + BonusDmg; }

    void AddHpBonus(int bonus) {
        BonusHp += bonus;
        OnHpChanged.Raise(Class_Base_Hp + BonusHp);
    }
    void AddDmgBonus(int bonus) {
        BonusDmg += bonus;
        OnDmgChanged.Raise(Class_Base_Dmg + BonusDmg);
    }
};

}  // namespace game
