/*
 * Defines the shared HeroCounter reference and the field lists of three small components. The
 * reference stays empty until a HeroCounter is created and stores itself there.
 */
#include "engine/content/Fields.h"
#include "game/heroes/HeroCounter.h"
#include "game/heroes/UnitInfo.h"
#include "game/heroes/XpBar.h"

namespace game {

engine::Ref<HeroCounter> HeroCounter::instance;

void HeroCounter::Describe(engine::Fields& f) { f("MaxSpawns", MaxSpawns); }

void XpBar::Describe(engine::Fields& f) { f("_image", _image); }

void UnitInfo::Describe(engine::Fields& f) {
    f("unitName", unitName);
    f("primaryIcon", primaryIcon);
    f("primaryText", primaryText);
    f("secondaryIcon", secondaryIcon);
    f("secondaryText", secondaryText);
}

}  // namespace game
