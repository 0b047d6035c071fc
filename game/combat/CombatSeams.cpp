/*
 * Defines the two shared service references that combat code tests before calling.
 */
#include "game/combat/CombatSeams.h"

namespace game {

engine::Ref<IDamageFeedback> CombatSeams::showDamage;
engine::Ref<ICombatAudio> CombatSeams::audioManager;

}  // namespace game
