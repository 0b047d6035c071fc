#pragma once
// The building panel, the castle's shop window: one entry per building that has something to
// offer, and for the selected building its name, description, the next level's price and what
// it adds, and what the building gives now. The buy button only raises OnUpgradeClick; the
// purchase itself is the castle upgrader's. After a purchase the list is rebuilt and the same
// building stays selected while it still has an offer.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/castle/UpgradeCastle.h"
#include "game/foundation/MyEvent.h"

namespace game {

class BuildingParamInfo;
class UpgradeButton;

class ShowBuildingInfo : public engine::Component {
   public:
    engine::Ref<engine::Image> primaryIcon;
    // What the castle, mill, house and barracks give now...
    engine::Ref<BuildingParamInfo> _castle, _mill, _house, _warrior;
    // ...and what their next level adds.
    engine::Ref<BuildingParamInfo> _castleBonus, _millBonus, _houseBonus, _warriorBonus;
    engine::Ref<engine::Label> _info2;  // the castle's level
    engine::Ref<engine::Label> _buttonText;
    engine::Ref<engine::Button> _buyUpgrade;
    engine::Ref<engine::Label> _price;
    engine::Ref<engine::Label> _levelText;
    engine::Ref<engine::Label> _name;
    engine::Ref<engine::Label> _desc;
    engine::Ref<engine::GameObject> _upgradePanel;  // the offer list and the details
    std::string _noMoney;                           // buy button images
    std::string _HasMoney;
    engine::Ref<engine::GameObject> _buttonCompleted;   // no further level
    engine::Ref<engine::GameObject> _buttonNeedCastle;  // the castle stands below the offered level
    engine::Ref<UpgradeButton> UpgradeButtonTemplate;
    std::vector<engine::Ref<UpgradeButton>> UpgradeButtons;
    engine::Ref<engine::Transform> UpgradeButtonParent;
    engine::Event<ShowBuildingInfo, UpgradeCastleRef, int> OnUpgradeClick;

    const UpgradeCastleRef& Current() const { return _current; }
    int Level() const { return _level; }
    const UpgradeCastleRef& LastUpgradeCastle() const { return _lastUpgradeCastle; }

    void ShowUnitInfo();
    void HideUnitInfo();
    void UpdateUpgrades();
    void ShowUpgradeView(UpgradeCastleRef upgradeCastle, int level);
    void UpgradeClick();
    void UserClick(EventObject obj, const std::string* param);
    static std::string GenerateBonusText(const UpgradeLevel& upgrade);

    static void Messages(engine::MessageTable& m);
    void Describe(engine::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

   private:
    UpgradeCastleRef _lastUpgradeCastle;
    UpgradeCastleRef _current;
    int _level = 0;
};

}  // namespace game
