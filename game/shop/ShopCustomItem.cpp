#include "game/shop/ShopCustomItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameState.h"
#include "game/shop/Shop.h"
#include "game/ui/UIColors.h"

namespace tide {

void ShopCustomItem::awake() {
    if (!button) button = getComponent<tw::ui::Button>();
    if (!buttonImage) buttonImage = getComponent<tw::ui::Image>();
    if (!buttonText) buttonText = getComponentInChildren<tw::ui::Text>(true);
}

void ShopCustomItem::SetItemInfo(const std::string& id, int itemPrice, InGameCurrency itemCurrency) {
    itemId = id;
    price = itemPrice;
    currency = itemCurrency;
    SetBuyButton(itemPrice, itemCurrency);
}

void ShopCustomItem::SetBuyButton(int itemPrice, InGameCurrency itemCurrency) {
    if (diamond) diamond->setActive(false);
    GameState* state = GameState::instance();
    int balance = 0;
    const std::string prefix = shop ? shop->texts.pricePrefix : "$ ";
    if (itemCurrency == InGameCurrency::Diamonds) {
        if (diamond) diamond->setActive(true);
        if (buttonText) buttonText->setText(std::to_string(itemPrice));
        balance = state ? state->data().diamonds : 0;
    } else if (itemCurrency == InGameCurrency::Dollars) {
        if (buttonText) buttonText->setText(prefix + std::to_string(itemPrice));
        balance = state ? state->data().score : 0;
    } else {
        tw::Log::warning("This currency is not implemented yet!", this);
    }
    if (horizontalLayoutGroup) tw::ui::LayoutRebuilder::forceRebuild(tw::ui::RectTransform::of(horizontalLayoutGroup->gameObject()));
    const bool affordable = balance >= itemPrice;
    if (buttonText && labelSize_ == 0.0f) labelSize_ = buttonText->style.fontSize;
    if (buttonText) buttonText->style.fontSize = labelSize_;
    // Not only red: the button says what is missing.
    const bool known = itemCurrency == InGameCurrency::Dollars || itemCurrency == InGameCurrency::Diamonds;
    if (buttonText && shop && known && !affordable) {
        buttonText->setText(buttonText->text() + "\n" +
                            shop->texts.shortfall(itemPrice - balance, itemCurrency == InGameCurrency::Diamonds));
        buttonText->style.fontSize = std::min(labelSize_, 36.0f);
    }
    if (buttonImage) {
        tw::Color tint = affordable ? UIColors::good : UIColors::error;
        tint.a = affordable ? 1.0f : UIColors::disabled / 255.0f;
        buttonImage->color = tint;
    }
    if (button) button->setInteractable(affordable);
}

void ShopCustomItem::Purchase() {
    if (shop) shop->PurchaseCustomItem(*this);
}

}  // namespace tide
