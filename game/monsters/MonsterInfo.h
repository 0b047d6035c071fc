#pragma once
// The monster panel: a tap on a monster of a hut shows its picture, name, class, level, attack
// and hit points; Fight marks it for the heroes. Every tap in the world closes the panel
// first, so a tap elsewhere (the castle included) leaves it closed.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/foundation/MyEvent.h"
#include "game/monsters/MarkController.h"
#include "game/monsters/MonsterView.h"

namespace game {

class MonsterInfo final : public engine::Component, public engine::di::Injectable {
   public:
    engine::Ref<MarkController> _markController;  // from the scene's container
    engine::Ref<engine::Label> unitName;
    engine::Ref<engine::Image> primaryIcon;  // the monster's picture goes under it
    engine::Ref<engine::Label> lvlText;
    engine::Ref<engine::Image> secondaryIcon;
    engine::Ref<engine::Label> classText;
    engine::Ref<engine::Label> attr1;           // attack damage
    engine::Ref<engine::Label> attr2;           // most hit points
    engine::Ref<engine::GameObject> _armature;  // the picture now shown
    engine::Ref<MonsterView> _hv;               // the monster now shown

    void ShowUnitInfo(engine::Ref<MonsterView> monster);
    void HideUnitInfo();
    void Fight();
    void UserClick(EventObject obj, const std::string* param);

    static void Messages(engine::MessageTable& m);
    void Describe(engine::Fields& f) override;
    void Inject(engine::di::Container& c) override { c.Fill(_markController); }
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace game
