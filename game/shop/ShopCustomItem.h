#pragma once
// The buy button of one skin or flag: it carries the item's id, price and currency, shows the
// price (in dollars with "$ ", in diamonds as digits beside the diamond icon) and responds only
// while the balance of that currency covers the price.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "game/core/BoatStatType.h"

namespace tw::ui {
class Button;
class HorizontalLayoutGroup;
class Image;
class Text;
}  // namespace tw::ui

namespace tide {

class Shop;

enum class CustomItem { Skin = 0, Flag = 1 };

class ShopCustomItem : public tw::Component {
public:
    CustomItem itemType = CustomItem::Skin;
    tw::Ref<Shop> shop;
    // Not `id`: every component already answers id() with its object id.
    std::string itemId = "Cool Item";
    InGameCurrency currency = InGameCurrency::Dollars;
    int price = 10;
    tw::Ref<tw::ui::Button> button;
    tw::Ref<tw::ui::Image> buttonImage;
    tw::Ref<tw::ui::Text> buttonText;
    /// "Buy" before the price; "Need" before what is missing when the balance falls short.
    tw::Ref<tw::ui::Text> buttonCaption;
    /// The diamond icon, shown for a price in diamonds.
    tw::Ref<tw::GameObject> diamond;
    tw::Ref<tw::ui::HorizontalLayoutGroup> horizontalLayoutGroup;

    /// Takes the button's image and label from its own object when they are not set.
    void awake() override;
    void SetItemInfo(const std::string& id, int itemPrice, InGameCurrency itemCurrency);
    void SetBuyButton(int itemPrice, InGameCurrency itemCurrency);
    void Purchase();

private:
    struct Look {
        std::string caption;
        tw::Color color{0.0f};
        float size = 0.0f;
        bool taken = false;
    } look_;  // the button's own words and colour, before any shortfall changed them
};

}  // namespace tide
