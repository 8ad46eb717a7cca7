/*
 * Turns an item's price and currency into the look and state of its buy button, and passes a tap
 * on to the shop, which does the actual buying. SetItemInfo stores what the shop later reads and
 * then calls SetBuyButton, which compares the price with the saved balance. The button's original
 * caption, colour and size are remembered on first use, so the same button can switch between its
 * normal and its shortfall look any number of times.
 */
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

// References set beforehand are kept. The caption, the icon and the layout group are not looked
// up; SetBuyButton does without those that are unset.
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

// Can be called repeatedly: each call sets the icon, words, colours and size afresh instead of
// building on the last result.
void ShopCustomItem::SetBuyButton(int itemPrice, InGameCurrency itemCurrency) {
    if (diamond) diamond->setActive(false);
    GameState* state = GameState::instance();
    // For a currency not handled below the balance stays 0, so an item with a price above 0 gets a
    // disabled button.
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
    // Taken once, before the code below first changes caption or colour; a later reading could
    // mistake the shortfall look for the normal one.
    if (!look_.taken) {
        look_.caption = buttonCaption ? buttonCaption->text() : std::string();
        look_.color = buttonText ? buttonText->color : tw::Color(0.0f);
        look_.taken = true;
    }
    // Not only red: the button says what is missing, in white words that read on the dimmed red.
    const bool known = itemCurrency == InGameCurrency::Dollars || itemCurrency == InGameCurrency::Diamonds;
    // The shortfall words come from the shop's texts, so without a shop the button keeps its plain
    // price and is just tinted and disabled.
    const bool short_ = known && !affordable && shop;
    if (buttonCaption) buttonCaption->setText(short_ ? std::string() : look_.caption);
    if (short_ && buttonText) {
        // A price of 500 against a balance of 320 gives 180 as the missing amount. The comparison
        // above guarantees that it is greater than 0.
        const std::string missing = itemCurrency == InGameCurrency::Diamonds
                                        ? std::to_string(itemPrice - balance)  // beside the diamond icon
                                        : shop->texts.amount(itemPrice - balance, false);
        buttonText->setText(shop->texts.shortCaption + " " + fillIn(shop->texts.shortAmount, {{"amount", missing}}));
    }
    if (buttonText) {
        // Zero means the size has not been read yet. The shortfall line is longer, so it is capped
        // at 40, while a label already smaller keeps its size: 52 becomes 40, 32 stays 32.
        if (look_.size == 0.0f) look_.size = buttonText->style.fontSize;
        buttonText->style.fontSize = short_ ? std::min(look_.size, 40.0f) : look_.size;
    }
    for (tw::ui::Text* label : {buttonText.get(), buttonCaption.get()})
        if (label) label->color = short_ ? tw::Color(1.0f) : look_.color;
    if (diamond)
        if (auto* icon = diamond->getComponent<tw::ui::Image>()) icon->color = short_ ? tw::Color(1.0f) : look_.color;
    if (buttonImage) {
        tw::Color tint = affordable ? UIColors::good : UIColors::error;
        // The disabled alpha is given on a scale to 255, while a colour's alpha runs from 0 to 1.
        tint.a = affordable ? 1.0f : UIColors::disabled / 255.0f;
        buttonImage->color = tint;
    }
    if (button) button->setInteractable(affordable);
}

// The shop checks ownership and balance itself, so this does not rely on the button's state.
void ShopCustomItem::Purchase() {
    if (shop) shop->PurchaseCustomItem(*this);
}

}  // namespace tide
