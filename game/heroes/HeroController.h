#pragma once
// Binds one hero object on the map to its saved record: computes the hero's maximum hit points
// and damage from the shared class values and the worn items, adds experience and raises the
// level along the level table, and keeps the view's label and bar in step.
//
// The record lives in Saver.heroes and is written in place. The controller keeps the record's
// position, not its address: the list grows when a new hero is hired, which moves the records.
#include <memory>
#include <string>

#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "game/foundation/Saver.h"

namespace game {

class ClassParams;
class HeroView;
class ItemBonusProvider;
class LevelUpData;

// A hero's place in the saved list.
class HeroRecord {
   public:
    HeroRecord() = default;
    HeroRecord(engine::Ref<Saver> saver, int index) : saver_(saver), index_(index) {}
    // The record; a stand-in record once the list no longer holds this position.
    HeroData& get() const;
    HeroData* operator->() const { return &get(); }
    int index() const { return index_; }
    engine::Ref<Saver> saver() const { return saver_; }

   private:
    engine::Ref<Saver> saver_;
    int index_ = -1;
    mutable HeroData detached_;
};

class HeroController : public engine::Object {
   public:
    // Makes the controller for `heroView` and hands it to the view, which keeps it for as long as
    // the hero object lives.
    static HeroController& Create(HeroView& heroView, ClassParams& classParams, HeroRecord heroData,
                                  engine::Ref<LevelUpData> levelUpData,
                                  engine::Ref<ItemBonusProvider> itemBonusProvider);
    ~HeroController() override;

    int GetInvHpBonus() const;
    int GetInvDmgBonus() const;
    int MaxHp() const;   // class hit points + armour bonus
    int Damage() const;  // class damage + weapon bonus

    void SetHpWithBonus(int classHp);
    void SetDmgWithBonus(int classDmg);
    // After an equipment change: new maximum and damage from class values and current items.
    void UpdateParams();

    void GainExp(int exp);
    // True when at least one level was gained.
    bool AddExp(int exp);

    int Xp() const { return record_->xp; }
    int TotalXp() const;
    int Lvl() const { return record_->level; }
    HeroData& Record() const { return record_.get(); }
    int RecordIndex() const { return record_.index(); }

    // Stops listening to the class values; the dying hero keeps nothing connected.
    void Dispose();

   private:
    HeroController(HeroView& heroView, ClassParams& classParams, HeroRecord heroData,
                   engine::Ref<LevelUpData> levelUpData, engine::Ref<ItemBonusProvider> itemBonusProvider);

    engine::Ref<LevelUpData> _levelUpData;
    engine::Ref<ItemBonusProvider> _itemBonusProvider;
    HeroRecord record_;
    engine::Ref<HeroView> _heroView;
    ClassParams* _classParams;
    engine::ScopedConnection hpChanged_;
    engine::ScopedConnection dmgChanged_;
    bool disposed_ = false;
};

}  // namespace game
