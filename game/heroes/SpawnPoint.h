#pragma once
// Where heroes enter the map. It places a hero object for a saved record (the handler of
// SpawnHeroSignal), brings a dead hero back at once with 1 hit point, and lets the hero
// panel and the hero button browse the heroes under the hero container.
//
// The hero class values live here for the whole run: they are not reset with the scene, so
// bonuses the castle granted stay granted.
#include <optional>
#include <string>

#include "engine/anim/Skeleton.h"
#include "engine/core/Component.h"
#include "engine/di/Container.h"
#include "game/foundation/SpawnHeroSignal.h"
#include "game/heroes/ClassParams.h"
#include "game/heroes/HeroController.h"

namespace game {

class ItemBonusProvider;
class LevelUpData;
class Pathway;

class SpawnPoint : public engine::Component, public engine::di::Injectable {
   public:
    static engine::Ref<SpawnPoint> instance;
    static ClassParams AdventurerParams;

    engine::Ref<LevelUpData> _levelUpData;  // injected
    engine::Ref<ItemBonusProvider> _bonusProvider;
    engine::Ref<engine::SkeletonData> _data;
    engine::Ref<engine::GameObject> _adventurer;
    float speedRandomizer = 0.2f;
    engine::Ref<Pathway> path;
    engine::Ref<engine::Transform> _parent;
    int _counter = 0;

    void Describe(engine::Fields& f) override;
    void Inject(engine::di::Container& container) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // SpawnHeroSignal: the named saved hero, or a newly hired one when there is no name.
    void Spawn(const std::optional<std::string>& heroName);
    void OnSpawnHero(const SpawnHeroSignal& signal) { Spawn(signal.HeroName); }
    // Places one hero object for the record at `recordIndex` of Saver.heroes.
    engine::Ref<engine::GameObject> SpawnHero(int recordIndex);
    void Resurrect(const std::string& heroName);

    // Round robin over the hero container, not random.
    engine::Ref<engine::GameObject> GetRandomHero();
    // Steps the browsing cursor by `dir`, wrapping at both ends.
    engine::Ref<engine::GameObject> GetHeroRound(int dir);
    int Count() const;

   private:
    std::string NewHeroName(const Saver& saver) const;
    engine::Ref<engine::GameObject> HeroAt(int index) const;
    bool HasTemplate();
    bool templateMissingLogged_ = false;
};

}  // namespace game
