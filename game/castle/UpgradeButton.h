#pragma once
// One entry of the building panel's offer list: the building's icon, a badge for a new
// building or for an upgrade, and a background that marks the selected entry.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "game/castle/UpgradeCastle.h"

namespace game {

class UpgradeButton : public engine::Component {
   public:
    using Callback = std::function<void(UpgradeCastleRef, int)>;

    Callback OnClick;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::GameObject> _new;  // badge: not built yet
    engine::Ref<engine::GameObject> _up;   // badge: an upgrade
    std::string _normal;                   // background sprites
    std::string _selected;

    const UpgradeCastleRef& UpgradeCastle() const { return _upgradeCastle; }
    int level() const { return _level; }

    void Init(UpgradeCastleRef upgradeCastle, int level, Callback onClick);
    // The entry's button: shows the offer in the panel, then marks the entry selected.
    void Click();
    void Selected(bool flag);

    static void Messages(engine::MessageTable& m);
    void Describe(engine::Fields& f) override;

   private:
    UpgradeCastleRef _upgradeCastle;
    int _level = 0;
};

}  // namespace game
