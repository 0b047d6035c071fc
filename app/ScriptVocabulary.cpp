/*
 * Builds the names a script is checked against: events listed by hand, and save members taken from
 * a newly made Saver.
 */
#include "ScriptVocabulary.h"

#include "engine/content/FieldsJson.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Saver.h"

namespace app {

ScriptVocabulary GameVocabulary() {
    namespace E = game::EventNames;
    ScriptVocabulary v;
    v.events = {E::ActionCancel, E::ActionStart, E::AllEnemiesAreDead, E::ButtonPressed, E::Captured,
                E::Defeat,       E::GamePaused,  E::SceneQuit,         E::TowerBuild,    E::TowerSell,
                E::UnitDie,      E::UnitKilled,  E::UserClick,         E::UserUiClick,   E::Victory};
    game::Saver fresh;
    engine::WriteContext ctx;
    const engine::Json members = engine::WriteFields(fresh, ctx);
    // These are top-level keys alone: "heroes" is listed, but not the deeper parts of
    // "heroes.0.level".
    for (auto it = members.begin(); it != members.end(); ++it) v.saveMembers.push_back(it.key());
    return v;
}

}  // namespace app
