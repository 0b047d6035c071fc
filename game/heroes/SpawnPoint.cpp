/*
 * Creates hero objects from saved records and steps through those already placed. Spawn and
 * Resurrect both turn a name into an index in the saved list and leave the building to SpawnHero,
 * so a hero gets its look, controller and speed in one place. Placing and browsing use the same
 * Container, so heroes placed under it are the ones Count and HeroAt see. GetRandomHero and
 * GetHeroRound share the cursor _counter, which is checked against the current count because
 * heroes can leave between calls.
 */
#include "game/heroes/SpawnPoint.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/combat/AiStatePatrol.h"
#include "game/combat/DamageTaker.h"
#include "game/combat/NavAgent.h"
#include "game/combat/Pathway.h"
#include "game/foundation/Data.h"
#include "game/heroes/HeroArmature.h"
#include "game/heroes/HeroCounter.h"
#include "game/heroes/HeroView.h"
#include "game/heroes/ItemBonus.h"
#include "game/heroes/LevelUpData.h"

namespace game {

engine::Ref<SpawnPoint> SpawnPoint::instance;
ClassParams SpawnPoint::AdventurerParams{200, 20};

namespace {
constexpr int HeroNumbers = 20000;  // generated names are "hero" + 0 .. 19999
}

void SpawnPoint::Describe(engine::Fields& f) {
    f("_bonusProvider", _bonusProvider);
    f("_data", _data);
    f("_adventurer", _adventurer);
    f("speedRandomizer", speedRandomizer);
    f("_parent", _parent);
}

void SpawnPoint::Inject(engine::di::Container& container) { container.Fill(_levelUpData); }

// The path is looked up once among the parents and later handed to each placed hero that has a
// patrol state.
void SpawnPoint::OnCreate() {
    instance = this;
    path = GetComponentInParent<Pathway>();
}

void SpawnPoint::OnStart() {
    if (_data) engine::SkeletonFactory::Shared().AddData(*_data);
}

void SpawnPoint::OnDestroy() { StopAllRoutines(); }

// Tries as many random draws as there are numbers, then counts up from 0. Random draws can keep
// missing a free number; the count cannot: if only 7 were free, it would still return "hero7".
std::string SpawnPoint::NewHeroName(const Saver& saver) const {
    // Drawn again on a clash: a second record under a taken name could never be placed, and
    // its place would be filled by the first hero of that name a second time.
    std::string name;
    for (int attempt = 0; attempt < HeroNumbers; ++attempt) {
        name = "hero" + std::to_string(engine::Random::Range(0, HeroNumbers));
        if (!FindByName(saver.heroes, name)) return name;
    }
    for (int n = 0; n < HeroNumbers; ++n) {
        name = "hero" + std::to_string(n);
        if (!FindByName(saver.heroes, name)) return name;
    }
    return name;  // every number taken: the first record of the name is used
}

bool SpawnPoint::HasTemplate() {
    if (_adventurer) return true;
    // Asked every frame while places are free: once in the log is enough.
    if (!templateMissingLogged_) engine::Log::Error("SpawnPoint: no hero template");
    templateMissingLogged_ = true;
    return false;
}

// Checks the game state and the template before it touches the saved list, then finds the record
// by name, whether it was just added or already there.
void SpawnPoint::Spawn(const std::optional<std::string>& heroName) {
    Saver* saver = Game::Data::saver.Get();
    if (!saver) {
        engine::Log::Error("SpawnPoint: no game state, no hero can be placed");
        return;
    }
    // A record is hired only for a hero that can be placed.
    if (!HasTemplate()) return;
    std::string name;
    if (!heroName) {
        name = NewHeroName(*saver);
        // Only the name is set; the other fields keep the defaults of HeroData.
        HeroData hero;
        hero.name = name;
        saver->heroes.push_back(hero);
    } else {
        name = *heroName;
    }
    // The index matters, not just the record, because it selects the look. A hero hired when three
    // are saved is found at index 3 and gets look number 4. Of two records with the same name the
    // first is used.
    for (std::size_t i = 0; i < saver->heroes.size(); ++i) {
        if (saver->heroes[i].name == name) {
            SpawnHero(static_cast<int>(i));
            return;
        }
    }
    engine::Log::Error("SpawnPoint: no saved hero named " + name);
}

engine::Transform* SpawnPoint::Container() const {
    if (_parent) return _parent.Get();
    // Heroes placed anywhere else would not be counted, and a free place would hire one every frame.
    return HeroCounter::instance ? &HeroCounter::instance->transform() : nullptr;
}

// Needs a valid index, which both callers here take from their own search of the list. Returns
// null only when there is no template.
engine::Ref<engine::GameObject> SpawnPoint::SpawnHero(int recordIndex) {
    if (!HasTemplate()) return {};
    HeroRecord record(Game::Data::saver, recordIndex);
    engine::Transform* parent = Container();
    if (!_parent && !containerMissingLogged_) {
        engine::Log::Warning(parent ? "SpawnPoint: no hero container; heroes go under the hero counter"
                                    : "SpawnPoint: no hero container and no hero counter");
        containerMissingLogged_ = true;
    }
    // Without a container the hero goes into this object's scene with no parent.
    engine::Scene& scene = parent ? parent->gameObject().scene() : gameObject().scene();
    // Position, rotation and name are set before FinishConstruction, so the hero is already in
    // place when its construction completes.
    engine::GameObject& hero = engine::InstantiateDeferred(*_adventurer, scene, parent);
    hero.transform().SetPosition(transform().position());
    hero.transform().SetRotation(transform().rotation());
    // The object takes the template's name, so heroes cannot be told apart by it; the hero's own
    // name is in the record handed to the controller.
    hero.SetName(_adventurer->name());
    scene.FinishConstruction(hero);

    if (auto patrol = hero.GetComponent<AiStatePatrol>()) patrol->path = path;

    auto view = hero.GetComponent<HeroView>();
    if (!view) {
        engine::Log::Error("SpawnPoint: the hero template has no HeroView");
        return &hero;
    }
    const HeroData& h = record.get();
    // Index 1 is the look without an item, and also the one used when no provider is set.
    const int armorIndex = _bonusProvider ? _bonusProvider->GetIndex(h.armor) : 1;
    const int weaponIndex = _bonusProvider ? _bonusProvider->GetIndex(h.weapon) : 1;
    // ShowInfo::UpdateBonus builds the name the same way; if the two differed, a hero would change
    // its look when its panel opened.
    view->UpdateHero(HeroArmatureName(recordIndex + 1, armorIndex, weaponIndex));

    HeroController::Create(*view, AdventurerParams, record, _levelUpData, _bonusProvider);

    if (auto agent = hero.GetComponent<NavAgent>()) {
        // The template's speed is the middle of the range: with a speed of 5 and a randomizer of
        // 0.2 the hero gets between 4 and 6. A randomizer of 0 keeps the speed as it is.
        const float speed = agent->speed;
        agent->speed = engine::Random::Range(speed * (1 - speedRandomizer), speed * (1 + speedRandomizer));
    }
    return &hero;
}

// Builds a new object for the existing record and adds none to the list, so the hero keeps its
// place and with it its look.
void SpawnPoint::Resurrect(const std::string& heroName) {
    Saver* saver = Game::Data::saver.Get();
    if (!saver) return;
    for (std::size_t i = 0; i < saver->heroes.size(); ++i) {
        if (saver->heroes[i].name != heroName) continue;
        engine::Ref<engine::GameObject> hero = SpawnHero(static_cast<int>(i));
        if (!hero) return;
        // Set after SpawnHero has returned, so that nothing done while building the hero can
        // overwrite it.
        if (auto taker = hero->GetComponentInChildren<DamageTaker>(true)) taker->SetCurrentHp(1);
        return;
    }
    engine::Log::Error("SpawnPoint: no saved hero named " + heroName + " to bring back");
}

// Counts the direct children of the container, whatever they are, so anything else placed there
// would be counted and browsed as a hero.
int SpawnPoint::Count() const {
    const engine::Transform* parent = Container();
    return parent ? parent->childCount() : 0;
}

// An index out of range gives null, so a stale cursor never reaches GetChild.
engine::Ref<engine::GameObject> SpawnPoint::HeroAt(int index) const {
    const engine::Transform* parent = Container();
    if (!parent || index < 0 || index >= parent->childCount()) return {};
    return &parent->GetChild(index)->gameObject();
}

engine::Ref<engine::GameObject> SpawnPoint::GetRandomHero() {
    const int count = Count();
    if (count == 0) return {};
    // Heroes may have gone since the last press; start over rather than point past the end.
    if (_counter >= count || _counter < 0) _counter = 0;
    // Returns the hero under the cursor and then moves on: with three heroes, a cursor at 2
    // returns the third and goes back to 0.
    engine::Ref<engine::GameObject> hero = HeroAt(_counter);
    _counter += 1;
    if (_counter >= count) _counter = 0;
    return hero;
}

// Moves first and then returns the hero reached. With three heroes, +1 from 2 gives 0 and -1 from
// 0 gives 2. A cursor left past the end by departed heroes also falls back into range here.
engine::Ref<engine::GameObject> SpawnPoint::GetHeroRound(int dir) {
    const int count = Count();
    if (count == 0) return {};
    _counter += dir;
    if (_counter >= count)
        _counter = 0;
    else if (_counter < 0)
        _counter = count - 1;
    return HeroAt(_counter);
}

}  // namespace game
