#pragma once
// What the skins and the flags drawers share: the slot tried on marked, its standing line, and
// below them "use" for an item owned but not in use or "buy" for one not owned.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace tw::ui {
class Button;
class Text;
}  // namespace tw::ui

namespace tide {

class Shop;
class ShopCustomItem;
struct SavedBoatStats;

/// The record of the ship the shop shows, or none.
SavedBoatStats* previewedRecord(const Shop* shop);

void markTriedOnSlot(const std::vector<tw::Ref<tw::ui::Button>>& slots, int triedOn, tw::Color slotColor);

/// The line under the slots; an empty one when nothing is tried on (`id` empty).
void showStanding(tw::ui::Text* line, const Shop* shop, std::string_view id, bool equipped, bool bought, int cost,
                  bool diamonds);

/// Shows "use" or "buy" for the item tried on (neither when none is); true when "buy" shows.
bool showUseOrBuy(tw::GameObject* useButton, ShopCustomItem* buyButton, bool triedOn, bool bought, bool equipped);

}  // namespace tide
