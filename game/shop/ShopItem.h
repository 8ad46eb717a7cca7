#pragma once
// One priced row of the shop: it sells the next level of one stat of the previewed ship (the
// `purchased` row sells the ship itself), shows the price or "MAXED", and lets the player buy
// only what the money covers. Its button asks the shop to buy through d_OnAttemptPurchase.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/core/Event.h"
#include "game/core/BoatStatType.h"

namespace tw::ui {
class Button;
class Image;
class Text;
}  // namespace tw::ui

namespace tide {

struct BaseBoatStats;
struct ShopTexts;

/// The dollars the next level of a stat costs: (level + 1) / maxLevel of a tenth of the ship's
/// price, in single precision and truncated (a 100000 ship, maxLevel 3: 6666, then 10000).
int upgradePrice(int level, int maxLevel, int shipPrice);

class ShopItem : public tw::Component {
public:
    BoatStatType type = BoatStatType::purchased;
    tw::Ref<tw::ui::Text> txt_price;
    /// "Buy" beside the price, if the row has one; put away while the price says what is missing.
    tw::Ref<tw::GameObject> caption;
    /// Recomputed on every refresh.
    int price = 0;
    /// When unset, the button on the row's own object, taken at the first refresh.
    tw::Ref<tw::ui::Button> purchaseButton;
    tw::Ref<tw::ui::Image> buttonImage;
    /// The row asks to be bought.
    tw::Event<ShopItem*> d_OnAttemptPurchase;

    /// Prices and enables the row for that ship and balance; `texts` gives its words.
    void f_RefreshShopItem(const BaseBoatStats& baseStats, int currentMoney, const ShopTexts& texts);
    /// Bound to the row's button.
    void f_PurchaseAttempt();
    /// Shows or hides the price and every image under the row.
    void ToggleButtonAndPrice(bool state);
    /// `good` or `error`, at the disabled alpha when `disabled`.
    void SetColor(bool disabled, bool good);
    /// Whether the row sells anything now (not maxed, affordable), as last refreshed.
    bool purchasable() const { return purchasable_; }

private:
    bool purchasable_ = false;
    float labelSize_ = 0.0f;
    tw::Color labelColor_{0.0f};  // the label's own size; a shortfall line shrinks it to the body size
};

}  // namespace tide
