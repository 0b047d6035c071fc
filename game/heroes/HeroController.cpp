/*
 * Ties a saved hero to its view. Creation subscribes to the class values and pushes health,
 * damage, experience and level to the view once. After that, changes arrive as a class value
 * event, as an UpdateParams call, or as experience raised by the view. Health and damage are
 * computed as class value plus item bonus and are not stored here, while level and experience are
 * written straight into the record.
 */
#include "game/heroes/HeroController.h"

#include "engine/core/Log.h"
#include "game/heroes/ClassParams.h"
#include "game/heroes/HeroView.h"
#include "game/heroes/ItemBonus.h"
#include "game/heroes/LevelUpData.h"

namespace game {

// The position is checked on each call, so a default record (index -1), a missing saver or a
// shortened list ends at the fallback below.
HeroData& HeroRecord::get() const {
    if (Saver* s = saver_.Get(); s && index_ >= 0 && index_ < static_cast<int>(s->heroes.size()))
        return s->heroes[static_cast<std::size_t>(index_)];
    // Writes through this reference change only this HeroRecord's own copy and do not reach the
    // saved list.
    return detached_;
}

HeroController& HeroController::Create(HeroView& heroView, ClassParams& classParams, HeroRecord heroData,
                                       engine::Ref<LevelUpData> levelUpData,
                                       engine::Ref<ItemBonusProvider> itemBonusProvider) {
    std::unique_ptr<HeroController> controller(
        new HeroController(heroView, classParams, heroData, levelUpData, itemBonusProvider));
    // Taken before the move, because `controller` is empty once the view owns the object.
    HeroController& ref = *controller;
    heroView.AdoptController(std::move(controller));
    return ref;
}

HeroController::HeroController(HeroView& heroView, ClassParams& classParams, HeroRecord heroData,
                               engine::Ref<LevelUpData> levelUpData, engine::Ref<ItemBonusProvider> itemBonusProvider)
    : _heroView(&heroView), _classParams(&classParams) {
    HeroData& h = heroData.get();
    heroView.SetUnitName(h.name);
    heroView.Index = heroData.index();
    heroView.Exp.Connect(this, &HeroController::GainExp);
    heroView.Controller = this;
    _levelUpData = levelUpData;
    _itemBonusProvider = itemBonusProvider;
    // Must be set before MaxHp, Damage and TotalXp run below, since they read armour, weapon and
    // level through it.
    record_ = heroData;
    hpChanged_ = classParams.OnHpChanged.Connect(this, &HeroController::SetHpWithBonus);
    dmgChanged_ = classParams.OnDmgChanged.Connect(this, &HeroController::SetDmgWithBonus);
    // Every hero enters the map at full health; a resurrection lowers it afterwards.
    heroView.SetHp(MaxHp());
    heroView.SetCurrentHp(MaxHp());
    heroView.SetDmg(Damage());
    heroView.UpdateXpBar(h.xp, TotalXp());
    // Levels are stored from 0 and shown from 1.
    heroView.SetLevel(h.level + 1);
}

HeroController::~HeroController() = default;

int HeroController::GetInvHpBonus() const {
    return _itemBonusProvider ? _itemBonusProvider->GetValue(record_->armor) : 0;
}

int HeroController::GetInvDmgBonus() const {
    return _itemBonusProvider ? _itemBonusProvider->GetValue(record_->weapon) : 0;
}

int HeroController::MaxHp() const { return _classParams->Class_Hp() + GetInvHpBonus(); }
int HeroController::Damage() const { return _classParams->Class_Dmg() + GetInvDmgBonus(); }

void HeroController::SetHpWithBonus(int classHp) {
    if (_heroView) _heroView->SetHp(classHp + GetInvHpBonus());
}

void HeroController::SetDmgWithBonus(int classDmg) {
    if (_heroView) _heroView->SetDmg(classDmg + GetInvDmgBonus());
}

// Bonuses are looked up from the item names in the record, so the record must already hold the new
// equipment.
void HeroController::UpdateParams() {
    if (!_heroView) return;
    _heroView->SetHp(MaxHp());
    _heroView->SetDmg(Damage());
}

int HeroController::TotalXp() const { return _levelUpData ? _levelUpData->Threshold(record_->level) : 0; }

// One gain can cross several levels. With thresholds 10 and 20, a hero at level 0 with 5 points
// who gains 30 has 35: 10 are taken for level 1, then 20 at the top level, where the level stays.
// He ends with 5 points at level 1 and the result is true.
bool HeroController::AddExp(int exp) {
    HeroData& h = record_.get();
    bool gained = false;
    h.xp += exp;
    const int levels = _levelUpData ? _levelUpData->LevelCount() : 0;
    for (;;) {
        // Read again on each pass, because the level may just have risen.
        const int threshold = TotalXp();
        // A threshold of 0 or less would never stop taking levels; such a table is broken.
        if (threshold <= 0) {
            engine::Log::Error("LevelUpData has no positive threshold for level " + std::to_string(h.level));
            return gained;
        }
        if (h.xp < threshold) return gained;
        h.xp -= threshold;
        if (h.level < levels - 1) {
            h.level += 1;
            gained = true;
        }
    }
}

void HeroController::GainExp(int exp) {
    const bool gained = AddExp(exp);
    if (!_heroView) return;
    const HeroData& h = record_.get();
    if (gained) {
        _heroView->ShowLevelUp();
        _heroView->SetLevel(h.level + 1);
    }
    // Runs after the level change, so the bar is measured against the new level's threshold.
    _heroView->UpdateXpBar(h.xp, TotalXp());
}

void HeroController::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    hpChanged_.Disconnect();
    dmgChanged_.Disconnect();
}

}  // namespace game
