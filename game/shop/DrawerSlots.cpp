/*
 * Holds the widget steps that the skin and flag drawers share, working on whatever slots, line and
 * buttons they pass in. previewedRecord supplies the saved record from which those drawers work
 * out what is bought and equipped.
 */
#include "game/shop/DrawerSlots.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SavedBoatStatsHelper.h"
#include "game/shop/Shop.h"
#include "game/shop/ShopCustomItem.h"
#include "game/ui/UIColors.h"

namespace tide {

SavedBoatStats* previewedRecord(const Shop* shop) { return shop ? syncedBoatStatsOf(shop->currentPreviewBoatId) : nullptr; }

void markTriedOnSlot(const std::vector<tw::Ref<tw::ui::Button>>& slots, int triedOn, tw::Color slotColor) {
    // With triedOn at -1 no index matches, so the whole row returns to slotColor.
    for (size_t i = 0; i < slots.size(); ++i)
        if (auto* image = slots[i] ? slots[i]->getComponent<tw::ui::Image>() : nullptr)
            image->color = static_cast<int>(i) == triedOn ? UIColors::selected : slotColor;
}

void showStanding(tw::ui::Text* line, const Shop* shop, std::string_view id, bool equipped, bool bought, int cost,
                  bool diamonds) {
    if (!line || !shop) return;
    line->setText(id.empty() ? std::string() : shop->texts.itemStanding(id, equipped, bought, cost, diamonds));
}

bool showUseOrBuy(tw::GameObject* useButton, ShopCustomItem* buyButton, bool triedOn, bool bought, bool equipped) {
    const bool buy = triedOn && !bought;
    if (useButton) useButton->setActive(triedOn && bought && !equipped);
    if (buyButton) buyButton->gameObject().setActive(buy);
    // Also false without a buy button, so a caller may dereference its button on true.
    return buy && buyButton;
}

}  // namespace tide
