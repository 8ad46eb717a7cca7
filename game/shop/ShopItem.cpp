/*
 * Prices one row against the saved level and the current money, and sets its label, tint and
 * button to match. The shop calls f_RefreshShopItem after each change; a tap only raises an event
 * with the row itself, and the shop decides whether the purchase goes through.
 */
#include "game/shop/ShopItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BaseBoatStats.h"
#include "game/core/SavedBoatStatsHelper.h"
#include "game/shop/ShopTexts.h"
#include "game/ui/UIColors.h"

namespace tide {
namespace {

constexpr float kShortfallTextSize = 38.0f;  // two lines in a button, still body text

}  // namespace

// A maxLevel of 0 would divide by zero, so it stands for the full ship price. For a 45000 ship
// with maxLevel 5, level 1 costs 2 / 5 of 4500 = 1800 to raise, and the last step from level 4
// costs the whole 4500.
int upgradePrice(int level, int maxLevel, int shipPrice) {
    if (maxLevel == 0) return shipPrice;
    const float share = static_cast<float>(level + 1) / static_cast<float>(maxLevel);
    return static_cast<int>(share * static_cast<float>(shipPrice) / 10.0f);
}

// Ends in one of three looks: maxed, affordable or short of money. A ship without a saved record
// is priced from level 0.
void ShopItem::f_RefreshShopItem(const BaseBoatStats& baseStats, int currentMoney, const ShopTexts& texts) {
    if (!purchaseButton) purchaseButton = getComponent<tw::ui::Button>();
    const int maxLevel = baseStats.GetMinMaxLevelRange(type)[1];
    const SavedBoatStats* record = syncedBoatStatsOf(baseStats.boatID);
    const int level = record ? record->GetSavedStatLevel(type) : 0;
    // The label's own look is read once, before a shortfall can shrink or whiten it; size 0 marks
    // it as not yet read.
    if (txt_price && labelSize_ == 0.0f) {
        labelSize_ = txt_price->style.fontSize;
        labelColor_ = txt_price->color;
    }
    // Undoes what an earlier shortfall did to the label, so the maxed and affordable cases need
    // not.
    if (txt_price) {
        txt_price->style.fontSize = labelSize_;
        txt_price->color = labelColor_;
    }
    if (level >= maxLevel) {
        purchasable_ = false;
        if (caption) caption->setActive(true);
        if (purchaseButton) purchaseButton->setInteractable(false);
        // The good colour, dimmed, sets a finished stat apart from one the player can't afford,
        // which gets the dimmed error colour. The price keeps its last value here.
        SetColor(true, true);
        if (txt_price) txt_price->setText(texts.maxed);
        return;
    }
    price = type == BoatStatType::purchased ? baseStats.price : upgradePrice(level, maxLevel, baseStats.price);
    if (txt_price) txt_price->setText(texts.pricePrefix + std::to_string(price));
    purchasable_ = currentMoney >= price;
    if (caption) caption->setActive(purchasable_);
    // Not only red: the button says what is missing.
    if (txt_price && !purchasable_) {
        // With 5000 in hand and a price of 6666 the second line is built from the missing 1666.
        txt_price->setText(texts.pricePrefix + std::to_string(price) + "\n" + texts.shortfall(price - currentMoney, false));
        txt_price->style.fontSize = std::min(labelSize_, kShortfallTextSize);
        txt_price->color = tw::Color(1.0f);  // dark words on the dimmed red are hard to read
    }
    if (purchaseButton) purchaseButton->setInteractable(purchasable_);
    SetColor(!purchasable_, purchasable_);
}

void ShopItem::f_PurchaseAttempt() { d_OnAttemptPurchase.raise(this); }

// Switches the images and the price label alone; whether the button responds is left to the
// refresh.
void ShopItem::ToggleButtonAndPrice(bool state) {
    if (txt_price) txt_price->gameObject().setActive(state);
    for (tw::ui::Image* image : gameObject().getComponentsInChildren<tw::ui::Image>(true)) image->setEnabled(state);
}

void ShopItem::SetColor(bool disabled, bool good) {
    if (!buttonImage) return;
    tw::Color tint = good ? UIColors::good : UIColors::error;
    // Scales the alpha from 0 to 255 down to the 0 to 1 a colour takes.
    tint.a = disabled ? UIColors::disabled / 255.0f : 1.0f;
    buttonImage->color = tint;
}

}  // namespace tide
