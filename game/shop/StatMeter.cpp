/*
 * Colours a row of bars for one stat of one ship: reached, still to buy or out of reach. Once
 * started, the meter listens to the shop and repaints for the ship named in each upgrade, until it
 * is destroyed. UpgradeMenu::Open also repaints it directly.
 */
#include "game/shop/StatMeter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/BaseBoatStatsHelper.h"
#include "game/core/SavedBoatStatsHelper.h"
#include "game/shop/Shop.h"

namespace tide {

void StatMeter::start() {
    if (!shop) return;
    shop->onUpgradeShip.add(this, &StatMeter::onUpgrade);
    listening_ = true;
}

void StatMeter::onDestroy() {
    if (listening_ && shop) shop->onUpgradeShip.remove(this, &StatMeter::onUpgrade);
}

void StatMeter::onUpgrade(const std::string& boatId, const std::string&, int, int) { f_UpdateMeter(boatId); }

void StatMeter::f_UpdateMeter(std::string_view boatId) {
    const BaseBoatStatsHelper* base = BaseBoatStatsHelper::instance();
    const BaseBoatStats* stats = base ? base->GetBaseBoatStatsForId(boatId) : nullptr;
    const SavedBoatStats* saved = syncedBoatStatsOf(boatId);
    // Missing stats or a missing save count as level 0; with neither, every bar gets
    // outOfReachColor.
    const int maxLevel = stats ? stats->GetMinMaxLevelRange(type)[1] : 0;
    const int level = saved ? saved->GetSavedStatLevel(type) : 0;
    if (arr_mychildrenBars.empty())
        for (tw::ui::Image* bar : gameObject().getComponentsInChildren<tw::ui::Image>(true))
            arr_mychildrenBars.emplace_back(bar);
    if (arr_mychildrenBars.empty()) return;
    const int bars = static_cast<int>(arr_mychildrenBars.size());
    for (int i = 0; i < bars; ++i) {
        tw::ui::Image* bar = arr_mychildrenBars[static_cast<size_t>(i)].get();
        if (!bar) continue;
        // With 8 bars, level 3 and maxLevel 5, bars 0 to 2 are occupied, 3 and 4 empty, 5 to 7 out
        // of reach.
        bar->color = i < level ? occupiedcolor : i < maxLevel ? emptyColor : outOfReachColor;
    }
}

}  // namespace tide
