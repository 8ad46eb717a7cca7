/*
 * Opens and closes the upgrade drawer, repainting the meters before it opens and having the shop
 * frame the ship after either move.
 */
#include "game/shop/UpgradeMenu.h"

#include "engine/core/Log.h"
#include "game/shop/Shop.h"
#include "game/shop/StatMeter.h"
#include "game/ui/Drawer.h"

namespace tide {

void UpgradeMenu::start() {
    if (statmeters.empty()) tw::Log::error("No statmeters in upgradmenu", this);
}

void UpgradeMenu::Open() {
    for (auto& meter : statmeters)
        if (meter && shop) meter->f_UpdateMeter(shop->currentPreviewBoatId);
    if (drawer) drawer->Open();
    if (shop) shop->FrameShownShip();  // clear of the drawer
}

void UpgradeMenu::Close() {
    if (drawer) drawer->Close(false);
    // Framed again because the drawer is on its way out.
    if (shop) shop->FrameShownShip();
}

}  // namespace tide
