/*
 * Sets up price and icons once in OnCreate, then hands the template to Tower::BuildTower on a
 * press. The enabled icon carries the level's permission: OnCreate shows or hides it, and
 * TowerAction tests it before calling Clicked.
 */
#include "game/level/TowerActionBuild.h"

#include <algorithm>
#include <string>

#include "engine/content/Fields.h"
#include "engine/core/World.h"
#include "game/level/IconView.h"
#include "game/level/LevelManager.h"
#include "game/level/Price.h"
#include "game/level/Tower.h"
#include "game/level/UiManager.h"

namespace game {

using icon_view::Show;

void TowerActionBuild::Describe(engine::Fields& f) {
    TowerAction::Describe(f);
    f("towerTemplate", towerTemplate);
    f("disabledIcon", disabledIcon);
    f("blockedIcon", blockedIcon);
    f("priceText", priceText);
    f("price", price);
}

void TowerActionBuild::OnCreate() {
    priceText = GetComponentInChildren<engine::Label>(true);
    engine::World& world = engine::World::Current();
    levelManager = world.FindObjectOfType<LevelManager>();
    uiManager = world.FindObjectOfType<UiManager>();
    // A Price on the template overrides the described `price`, which stands only when the template
    // or its Price is missing.
    if (towerTemplate)
        if (auto p = towerTemplate->GetComponent<Price>()) price = p->price;
    if (priceText) priceText->SetText(std::to_string(price));
    // The template must be one of the entries in `allowedTowers`. Without a template or a level
    // manager, nothing is allowed.
    const bool allowed =
        towerTemplate && levelManager &&
        std::ranges::find(levelManager->allowedTowers, towerTemplate) != levelManager->allowedTowers.end();
    Show(enabledIcon, allowed);
    Show(disabledIcon, !allowed);
}

void TowerActionBuild::Clicked() {
    if (Shown(blockedIcon)) return;
    if (auto tower = TowerAbove()) tower->BuildTower(towerTemplate);
}

}  // namespace game
