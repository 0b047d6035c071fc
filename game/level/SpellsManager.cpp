/*
 * Fills the spell bar at its start, replacing the icons found in the folder with copies of the
 * level's allowed spells.
 */
#include "game/level/SpellsManager.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/World.h"
#include "game/level/LevelManager.h"
#include "game/level/UserActionIcon.h"

namespace game {

void SpellsManager::Describe(engine::Fields& f) { f("spellsFolder", spellsFolder); }

void SpellsManager::OnStart() {
    if (!spellsFolder) return;
    // The folder itself is spared, as the new icons need it as their parent.
    for (const auto& icon : spellsFolder->GetComponentsInChildren<UserActionIcon>(true))
        if (icon && &icon->gameObject() != &spellsFolder->gameObject()) engine::Destroy(icon->gameObject());
    auto level = engine::World::Current().FindObjectOfType<LevelManager>();
    // Without a LevelManager the old icons are still removed.
    if (!level) return;
    for (const auto& spell : level->allowedSpells)
        if (spell) engine::Instantiate(*spell, spellsFolder.Get());
}

}  // namespace game
