#pragma once
// The shop, opened from a port's overview while the ship lies docked: it shows the ships one at
// a time on their preview models and, for the ship shown, sells the ship, its stat upgrades and
// its skins, and equips it. Every purchase is saved at once. Leaving it puts the equipped ship
// in the player's hands and sends it out of the dock. It lives on the shop canvas: opening the
// canvas enables it, which sets the shop up for the active ship.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include <glm/vec3.hpp>
#include "game/input/InputComponent.h"
#include "game/port/ShopEntrance.h"
#include "game/core/BaseBoatStats.h"
#include "game/shop/ShopTexts.h"

namespace tw::ui {
class Text;
}

namespace tide {

class Boatpreviewer;
class CustomizeMenu;
class FlagsMenu;
class IncrementToNr;
class Ship;
class ShopCustomItem;
class ShopItem;
class StatMeter;
class UpgradeMenu;

class Shop : public tw::Component, public ShopEntrance {
public:
    Shop();
    ~Shop() override;

    std::shared_ptr<const ScriptableBoats> scriptableBoats;
    /// The active ship when the shop opened.
    tw::Ref<Ship> dockedShip;
    std::string currentPreviewBoatId;
    int currentIndexViewboat = 0;
    std::vector<BaseBoatStats> allBoatStats;
    std::vector<tw::Ref<ShopItem>> allShopItems;
    /// Shown instead of equipping while containers are aboard.
    tw::Ref<tw::GameObject> loseCargoWarning;
    tw::Ref<tw::GameObject> shopUI;
    /// The page's controls, put away while a drawer is open (the names and balances stay).
    tw::Ref<tw::GameObject> pageControls;
    tw::Ref<tw::GameObject> purchaseButton;
    tw::Ref<tw::GameObject> boatPriceTxt;
    tw::Ref<tw::GameObject> equipButton;
    tw::Ref<tw::GameObject> customizebutton;
    tw::Ref<tw::GameObject> upgradebutton;
    /// Opens the flags drawer; shown with the skins button.
    tw::Ref<tw::GameObject> flagsbutton;
    std::vector<tw::Ref<StatMeter>> statmeters;
    tw::Ref<IncrementToNr> moneyAnimator;
    tw::Ref<Boatpreviewer> boatPreviewer;
    tw::Ref<UpgradeMenu> upgradeMenu;
    tw::Ref<CustomizeMenu> customizeMenu;
    tw::Ref<FlagsMenu> flagsMenu;
    // What the page says about the ship shown and the diamonds held.
    tw::Ref<tw::ui::Text> txt_boatName;
    tw::Ref<tw::ui::Text> txt_standing;
    tw::Ref<tw::ui::Text> txt_diamonds;
    tw::Ref<tw::ui::Text> txt_shipCount;  // "2 / 3"
    /// The hold of the ship shown: its cells, and how many of the largest container fit.
    tw::Ref<tw::ui::Text> txt_holdSize;
    tw::Ref<tw::ui::Text> txt_holdFits;
    /// The largest container the orders bring, in cells (across, up, along).
    glm::ivec3 largestContainer{1};
    ShopTexts texts;

    /// (ship id, money left)
    tw::Event<const std::string&, int> onPurchaseShip;
    /// (ship id, stat name, new level, money left)
    tw::Event<const std::string&, const std::string&, int, int> onUpgradeShip;
    tw::Event<> onBuyItem;

    /// Base stats of the ship shown; none before the shop opened.
    const BaseBoatStats* currentBaseBoatStats() const;

    /// Opens the shop canvas (which enables the shop) and closes the money display's.
    void DoOpenShop() override;
    void PreviewBoat(int index);
    void f_PreviewNextBoat();
    void f_PreviewPreviousBoat();
    /// Buys the row's next level (or the ship); refused when the money does not cover it.
    void f_PurchaseItem(ShopItem* item);
    /// Buys a skin or flag in its currency; false when refused (not affordable, already owned).
    bool PurchaseCustomItem(ShopCustomItem& item);
    /// Equips the ship shown, or warns first while containers are aboard the docked ship.
    void f_AttemptEquipBoat();
    /// Equips the ship shown when it is owned, and saves.
    void f_Equipboat();
    void HideCargoWarning();
    void LeaveShop();
    void f_RefreshUI();
    /// Frames the ship shown in what the page, or an open drawer, leaves free of the screen; the
    /// page's controls step aside while a drawer is open.
    void FrameShownShip();

    /// The router's actions while the shop is open: back closes the warning, else an open
    /// drawer, else the shop.
    void OnAction(const std::string& actionName);

    void onEnable() override;
    void onDisable() override;
    void onApplicationQuit() override { quitting_ = true; }

private:
    void refreshBalances();
    void refreshHold();
    bool cargoAboard() const;
    void loseCargoOfSwitchedShip();
    std::unique_ptr<InputComponent> inputComponent_;
    bool quitting_ = false;
};

}  // namespace tide
