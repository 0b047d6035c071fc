/*
 * Parks a hurt hero in a free home, restores its hit points in ticks and sends it back to
 * patrolling. OnTriggerEnter2D picks the home, deactivates the hero and works out the wait; the
 * ShowAfter routine then handles the visit, from marking the home as used to releasing it. The two
 * meet in _homesInUse, which runs parallel to homes and is what FindFreeHome consults.
 * HealHomeView displays the hero's bars during the stay.
 */
#include "game/heroes/HealHome.h"

#include <fmt/format.h>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/combat/AiBehavior.h"
#include "game/combat/AiStatePatrol.h"
#include "game/combat/DamageTaker.h"
#include "game/heroes/HealHomeView.h"
#include "game/heroes/HeroView.h"

namespace game {

void HealHomeView::Describe(engine::Fields& f) {
    f("button", button);
    f("image", image);
    f("Hp", Hp);
    f("Xp", Xp);
}

void HealHome::Describe(engine::Fields& f) {
    f("homes", homes);
    f("heads", heads);
}

// ShowAfter indexes these flags without a bounds check, so there must be one for each entry of
// homes.
void HealHome::OnCreate() { _homesInUse.assign(homes.size(), false); }

// Returns the lowest index whose home exists, is active in the hierarchy and is not flagged as
// used, or -1 when there is none.
int HealHome::FindFreeHome() const {
    for (std::size_t i = 0; i < homes.size(); ++i) {
        const bool inUse = i < _homesInUse.size() && _homesInUse[i];
        if (homes[i] && homes[i]->activeInHierarchy() && !inUse) return static_cast<int>(i);
    }
    return -1;
}

namespace {
// A maximum of zero or less counts as empty, which also avoids a division by zero.
float Fraction(const DamageTaker& taker) {
    return taker.hitpoints > 0 ? static_cast<float>(taker.currentHitpoints) / static_cast<float>(taker.hitpoints)
                               : 0.0f;
}
}  // namespace

void HealHome::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& hero = other.gameObject();
    auto taker = hero.GetComponent<DamageTaker>();
    auto view = hero.GetComponent<HeroView>();
    if (!taker || !view) return;

    if (taker->currentHitpoints < taker->hitpoints) {
        const int k = FindFreeHome();
        if (k >= 0) {
            const int i = view->Index;
            hero.SetActive(false);
            // The missing share divided by the healing rate: a hero at 50 of 200 lacks 0.75, and
            // 0.75 / 0.05 gives 15 seconds.
            const float delay = (1.0f - Fraction(*taker)) / HealPerSecondShare;
            engine::Log::Error(fmt::format("{}", delay));
            auto home = homes[static_cast<std::size_t>(k)]->GetComponent<HealHomeView>();
            if (home && home->image && i >= 0 && i < static_cast<int>(heads.size()))
                home->image->sprite = heads[static_cast<std::size_t>(i)];
            // The routine is started on this component, not on the hero, which is inactive during
            // the wait.
            StartRoutine(ShowAfter(&hero, k, delay));
        }
    }
    engine::Log::Error("Heal " + hero.name());
}

// Needs a delay above zero, since the heal per tick is divided by it; the caller ensures this by
// admitting only heroes below their maximum.
engine::Routine HealHome::ShowAfter(engine::Ref<engine::GameObject> hero, int k, float delay) {
    auto home = homes[static_cast<std::size_t>(k)] ? homes[static_cast<std::size_t>(k)]->GetComponent<HealHomeView>()
                                                   : engine::Ref<HealHomeView>();
    auto taker = hero->GetComponent<DamageTaker>();
    auto view = hero->GetComponent<HeroView>();

    _homesInUse[static_cast<std::size_t>(k)] = true;
    if (home) {
        home->Hero = hero;
        if (home->button) home->button->SetActive(true);
        if (home->Xp) home->Xp->SetFillAmount(view && view->xpBar ? view->xpBar->Value() : 0.0f);
        if (home->Hp) home->Hp->SetFillAmount(Fraction(*taker));
    }

    float time = 0;
    // One fortieth of the maximum per tick before rounding.
    const int heal =
        engine::RoundToInt(static_cast<float>(taker->hitpoints - taker->currentHitpoints) / delay * TickSeconds);
    while (time < delay) {
        co_await engine::Seconds(TickSeconds);
        time += TickSeconds;
        if (!taker) break;  // the hero went with its scene
        // Negative damage heals. For 50 of 200 over 15 seconds, heal is 150 / 15 * 0.5 = 5, and 30
        // ticks add up to the missing 150.
        taker->TakeDamage(-heal);
        if (home && home->Hp) home->Hp->SetFillAmount(Fraction(*taker));
    }

    // Reached after the full wait and after the early break alike, so the home is released even
    // when the hero is gone.
    _homesInUse[static_cast<std::size_t>(k)] = false;
    if (home) {
        home->Hero = nullptr;
        if (home->button) home->button->SetActive(false);
    }
    if (!hero) co_return;
    hero->SetActive(true);
    auto behavior = hero->GetComponent<AiBehavior>();
    auto patrol = hero->GetComponent<AiStatePatrol>();
    if (behavior && patrol) behavior->ChangeState(patrol);
}

}  // namespace game
