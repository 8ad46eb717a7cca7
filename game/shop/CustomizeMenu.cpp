/*
 * Runs the drawer in which a player tries skins on the previewed ship, then buys or equips one.
 * Open copies the ship's skins into availableSkins, dresses a button for each and clicks the one
 * in use; PreviewSkin records the index, paints the model and calls RefreshUI. The standing line,
 * the slot marking and the equip step find the chosen skin through currentSkinPreviewIndex.
 * Whether it is bought or in use is looked up in the ship's saved record at each refresh. Close
 * resets the index and repaints the model.
 */
#include "game/shop/CustomizeMenu.h"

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
#include "game/util/ColorText.h"

namespace tide {
namespace {

void show(tw::GameObject* object, bool visible) {
    if (object) object->setActive(visible);
}

}  // namespace

void CustomizeMenu::start() {
    if (skinbuttons.empty()) tw::Log::warning("skin buttons are empty!", this);
}

// The pointer leads into availableSkins, so it lasts until Open assigns that list again. With 3
// skins, 0 to 2 are valid; -1 or 3 gives null.
const BoatSkin* CustomizeMenu::previewedSkin() const {
    if (currentSkinPreviewIndex < 0 || currentSkinPreviewIndex >= static_cast<int>(availableSkins.size())) return nullptr;
    return &availableSkins[static_cast<size_t>(currentSkinPreviewIndex)];
}

void CustomizeMenu::Open() {
    // Both buttons go before the click further down, which may bring one of them back; hiding them
    // afterwards would undo that.
    if (currentSkinPreviewIndex < 0) {
        show(equipButton.get(), false);
        show(buyButton ? &buyButton->gameObject() : nullptr, false);
    }
    // The list must be filled before that click, because previewedSkin indexes it. Without a shop
    // or ship stats it is empty and no slot is shown.
    availableSkins = shop && shop->currentBaseBoatStats() ? shop->currentBaseBoatStats()->skins : std::vector<BoatSkin>{};
    const SavedBoatStats* record = previewedRecord(shop.get());
    for (size_t i = 0; i < availableSkins.size() && i < skinbuttons.size(); ++i)
        if (record && availableSkins[i].id == record->currentSkinId && skinbuttons[i]) skinbuttons[i]->onClick.invoke();
    // Clears slots left from a ship with more skins: with 5 buttons and 3 skins, 0 to 2 come back
    // and 3 and 4 stay hidden.
    for (auto& button : skinbuttons) show(button ? &button->gameObject() : nullptr, false);
    for (size_t i = 0; i < availableSkins.size() && i < skinbuttons.size(); ++i) {
        tw::ui::Button* button = skinbuttons[i].get();
        if (!button) continue;
        show(&button->gameObject(), true);
        const auto images = button->gameObject().getComponentsInChildren<tw::ui::Image>(true);
        if (images.size() > 1) images[1]->color = colorOr(availableSkins[i].skin, tw::Color(1.0f), "ships/ScriptableBoats skin");
        if (auto* label = button->gameObject().getComponentInChildren<tw::ui::Text>(true))
            label->setText(shop ? shop->texts.nameOf(availableSkins[i].id) : availableSkins[i].id);
    }
    if (drawer) drawer->Open();
    if (shop) shop->FrameShownShip();  // clear of the drawer
}

void CustomizeMenu::Close() {
    if (drawer) drawer->Close(false);
    if (shop) shop->FrameShownShip();
    currentSkinPreviewIndex = -1;
    showTriedOn(nullptr);
    // A skin only tried on comes off again: the model wears the one in use.
    const SavedBoatStats* record = previewedRecord(shop.get());
    // The record holds a skin id while the model is painted by colour, so the id is looked up here
    // for its skin string.
    for (const BoatSkin& skin : availableSkins)
        if (record && boatpreviewer && skin.id == record->currentSkinId) boatpreviewer->PreviewSkin(record->boatId, skin.skin);
}

void CustomizeMenu::PreviewSkin(int skinIndex) {
    currentSkinPreviewIndex = skinIndex;
    if (const BoatSkin* skin = previewedSkin(); skin && boatpreviewer && shop)
        boatpreviewer->PreviewSkin(shop->currentPreviewBoatId, skin->skin);
    RefreshUI();
}

void CustomizeMenu::showTriedOn(const BoatSkin* skin) {
    markTriedOnSlot(skinbuttons, currentSkinPreviewIndex, slotColor);
    if (!skin) {
        showStanding(txt_status.get(), shop.get(), {}, false, false, 0, false);
        return;
    }
    showStanding(txt_status.get(), shop.get(), skin->id, GetIsSkinEquipped(currentSkinPreviewIndex), GetIsSkinBought(currentSkinPreviewIndex), skin->cost,
                 skin->currency == InGameCurrency::Diamonds);
}

void CustomizeMenu::RefreshUI() {
    const BoatSkin* skin = previewedSkin();
    showTriedOn(skin);
    const bool buy = showUseOrBuy(equipButton.get(), buyButton.get(), skin != nullptr, skin && GetIsSkinBought(currentSkinPreviewIndex),
                                  skin && GetIsSkinEquipped(currentSkinPreviewIndex));
    // When buy is true a skin is tried on and the button exists, so both pointers can be followed.
    if (buy) buyButton->SetItemInfo(skin->id, skin->cost, skin->currency);
}

bool CustomizeMenu::GetIsSkinBought(int index) const {
    const SavedBoatStats* record = previewedRecord(shop.get());
    if (!record || index < 0 || index >= static_cast<int>(availableSkins.size())) return false;
    const std::string& id = availableSkins[static_cast<size_t>(index)].id;
    for (const std::string& bought : record->boughtSkins)
        if (bought == id) return true;
    return false;
}

bool CustomizeMenu::GetIsSkinEquipped(int index) const {
    const SavedBoatStats* record = previewedRecord(shop.get());
    if (!record || index < 0 || index >= static_cast<int>(availableSkins.size())) return false;
    return availableSkins[static_cast<size_t>(index)].id == record->currentSkinId;
}

void CustomizeMenu::EquipSkin() {
    const BoatSkin* skin = previewedSkin();
    SavedBoatStats* record = previewedRecord(shop.get());
    if (!skin || !record || !GetIsSkinBought(currentSkinPreviewIndex)) return;  // only a skin owned is worn
    // Written before SaveGame, and before showTriedOn, which compares against it. The model needs
    // no repaint, as PreviewSkin has already given it this colour.
    record->currentSkinId = skin->id;
    if (auto* state = GameState::instance()) state->SaveGame();
    show(equipButton.get(), false);
    showTriedOn(skin);
}

void CustomizeMenu::BuySkin() {
    // After a successful purchase the record is read again, so the line and buttons follow the new
    // ownership.
    if (shop && buyButton && shop->PurchaseCustomItem(*buyButton)) RefreshUI();
}

}  // namespace tide
