/*
 * Drives the flags drawer, where a flag from the catalogue is tried on the previewed ship, bought
 * for it or set as its own. Open fills the slots and clicks the one in use; PreviewFlag stores the
 * index, hoists the flag and calls RefreshUI, which updates the slot marking, the standing line
 * and the two buttons. The catalogue does not depend on the ship shown, while ownership and use
 * come from that ship's saved record. Close returns the index to -1 and puts the recorded flag
 * back up.
 */
#include "game/shop/FlagsMenu.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameState.h"
#include "game/shop/Boatpreviewer.h"
#include "game/shop/DrawerSlots.h"
#include "game/core/SavedBoatStatsHelper.h"
#include "game/shop/Shop.h"
#include "game/shop/ShopCustomItem.h"
#include "game/ui/Drawer.h"
#include "game/ui/UIColors.h"

namespace tide {
namespace {

void show(tw::GameObject* object, bool visible) {
    if (object) object->setActive(visible);
}

}  // namespace

void FlagsMenu::start() {
    if (flagbuttons.empty()) tw::Log::warning("flag buttons are empty!", this);
}

// Points into the shared catalogue rather than a copy, so the result stays good as long as that
// catalogue lives.
const ShipFlagDesign* FlagsMenu::previewedFlag() const {
    if (!catalogue || currentFlagPreviewIndex < 0 || currentFlagPreviewIndex >= static_cast<int>(catalogue->flags.size()))
        return nullptr;
    return &catalogue->flags[static_cast<size_t>(currentFlagPreviewIndex)];
}

void FlagsMenu::Open() {
    if (currentFlagPreviewIndex < 0) {
        show(equipButton.get(), false);
        show(buyButton ? &buyButton->gameObject() : nullptr, false);
    }
    // A named empty list lets the reference below bind to either vector without copying the
    // catalogue; with no catalogue, both loops over flags run zero times.
    const std::vector<ShipFlagDesign> none;
    const std::vector<ShipFlagDesign>& flags = catalogue ? catalogue->flags : none;
    for (auto& button : flagbuttons) show(button ? &button->gameObject() : nullptr, false);
    for (size_t i = 0; i < flags.size() && i < flagbuttons.size(); ++i) {
        tw::ui::Button* button = flagbuttons[i].get();
        if (!button) continue;
        show(&button->gameObject(), true);
        const auto images = button->gameObject().getComponentsInChildren<tw::ui::Image>(true);
        if (images.size() > 1) {
            images[1]->sprite = flagPicture(flags[i]);
            images[1]->color = tw::Color(1.0f);
        }
        if (auto* label = button->gameObject().getComponentInChildren<tw::ui::Text>(true))
            label->setText(shop ? shop->texts.nameOf(flags[i].id) : flags[i].id);
    }
    // The flag in use is tried on first.
    const SavedBoatStats* record = previewedRecord(shop.get());
    // Clicked after use and buy were hidden above, since the click may show one of them again. If
    // currentFlagId matches no slot, nothing is clicked.
    for (size_t i = 0; i < flags.size() && i < flagbuttons.size(); ++i)
        if (record && flags[i].id == record->currentFlagId && flagbuttons[i]) flagbuttons[i]->onClick.invoke();
    if (drawer) drawer->Open();
    if (shop) shop->FrameShownShip();  // clear of the drawer
}

void FlagsMenu::Close() {
    if (drawer) drawer->Close(false);
    if (shop) shop->FrameShownShip();
    // Must precede showTriedOn, because the slot marking reads the index and would otherwise keep
    // the last slot highlighted.
    currentFlagPreviewIndex = -1;
    showTriedOn(nullptr);
    // A flag only tried on comes down again: the model flies the one in use.
    if (const SavedBoatStats* record = previewedRecord(shop.get()); record && boatpreviewer)
        boatpreviewer->PreviewFlag(record->boatId, record->currentFlagId);
}

void FlagsMenu::PreviewFlag(int flagIndex) {
    currentFlagPreviewIndex = flagIndex;
    // The model changes for a valid index alone; RefreshUI runs either way, so an index out of
    // range clears the line and hides both buttons.
    if (const ShipFlagDesign* flag = previewedFlag(); flag && boatpreviewer && shop)
        boatpreviewer->PreviewFlag(shop->currentPreviewBoatId, flag->id);
    RefreshUI();
}

void FlagsMenu::showTriedOn(const ShipFlagDesign* flag) {
    markTriedOnSlot(flagbuttons, currentFlagPreviewIndex, slotColor);
    if (!flag) {
        showStanding(txt_status.get(), shop.get(), {}, false, false, 0, false);
        return;
    }
    showStanding(txt_status.get(), shop.get(), flag->id, GetIsFlagEquipped(currentFlagPreviewIndex), GetIsFlagBought(currentFlagPreviewIndex), flag->cost,
                 flag->currency == InGameCurrency::Diamonds);
}

void FlagsMenu::RefreshUI() {
    const ShipFlagDesign* flag = previewedFlag();
    showTriedOn(flag);
    const bool buy = showUseOrBuy(equipButton.get(), buyButton.get(), flag != nullptr, flag && GetIsFlagBought(currentFlagPreviewIndex),
                                  flag && GetIsFlagEquipped(currentFlagPreviewIndex));
    if (buy) {
        // The button is told its kind as well as its item before BuyFlag hands it to
        // PurchaseCustomItem.
        buyButton->itemType = CustomItem::Flag;
        buyButton->SetItemInfo(flag->id, flag->cost, flag->currency);
    }
}

bool FlagsMenu::GetIsFlagBought(int index) const {
    const SavedBoatStats* record = previewedRecord(shop.get());
    // A missing record or catalogue counts as not bought, which also makes EquipFlag refuse.
    if (!record || !catalogue || index < 0 || index >= static_cast<int>(catalogue->flags.size())) return false;
    const std::string& id = catalogue->flags[static_cast<size_t>(index)].id;
    return std::find(record->boughtFlags.begin(), record->boughtFlags.end(), id) != record->boughtFlags.end();
}

bool FlagsMenu::GetIsFlagEquipped(int index) const {
    const SavedBoatStats* record = previewedRecord(shop.get());
    if (!record || !catalogue || index < 0 || index >= static_cast<int>(catalogue->flags.size())) return false;
    return catalogue->flags[static_cast<size_t>(index)].id == record->currentFlagId;
}

void FlagsMenu::EquipFlag() {
    const ShipFlagDesign* flag = previewedFlag();
    SavedBoatStats* record = previewedRecord(shop.get());
    if (!flag || !record || !GetIsFlagBought(currentFlagPreviewIndex)) return;  // only a flag owned is flown
    // Stored first because SaveGame and showTriedOn come after and need the new id.
    record->currentFlagId = flag->id;
    if (auto* state = GameState::instance()) state->SaveGame();
    if (boatpreviewer) boatpreviewer->PreviewFlag(record->boatId, flag->id);
    show(equipButton.get(), false);
    showTriedOn(flag);
}

void FlagsMenu::BuyFlag() {
    if (shop && buyButton && shop->PurchaseCustomItem(*buyButton)) RefreshUI();
}

}  // namespace tide
