/*
 * Runs the shop's session: onEnable copies the catalogue, notes the docked ship and shows it, and
 * from then on PreviewBoat, purchases and equipping meet in f_RefreshUI, which redraws the page
 * from the saved game. The index and id of the ship shown are the shared state; PreviewBoat sets
 * both before anything frames, sells or equips that ship. Purchases write level or item and price
 * to the save inside one batch, then raise their event. Equipping writes just the saved id; the
 * docked ship and its cargo stay untouched until LeaveShop acts on that choice.
 */
#include "game/shop/Shop.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/camera/GameCamera.h"
#include "game/audio/AudioManager.h"
#include "game/core/CanvasManager.h"
#include "game/core/ClampedBalance.h"
#include "game/port/GameManager.h"
#include "game/core/GameState.h"
#include "game/input/InputManager.h"
#include "game/port/Container.h"
#include "game/port/menu/MenuActions.h"
#include "game/ship/Ship.h"
#include "game/core/BaseBoatStatsHelper.h"
#include "game/shop/Boatpreviewer.h"
#include "game/shop/CustomizeMenu.h"
#include "game/shop/FlagsMenu.h"
#include "game/hold/HoldGridShape.h"
#include "game/shop/HoldFacts.h"
#include "game/core/SavedBoatStatsHelper.h"
#include "game/shop/ShopCustomItem.h"
#include "game/shop/ShopItem.h"
#include "game/shop/StatMeter.h"
#include "game/shop/UpgradeMenu.h"
#include "game/ui/BackPress.h"
#include "game/ui/Drawer.h"
#include "game/util/FloatExtensions.h"
#include "game/util/IncrementToNr.h"

namespace tide {
namespace {

// Many of the page's objects are optional, so an unset reference is skipped here instead of at
// each call.
void show(tw::GameObject* object, bool visible) {
    if (object) object->setActive(visible);
}

void play(audioId id) {
    if (auto* audio = AudioManager::instance()) audio->PlayOneShot(id);
}

// A drawer that is not set counts as closed.
bool drawerOpen(const tw::Ref<Drawer>& drawer) { return drawer && drawer->opened; }

}  // namespace

// The input component exists from construction on, so onEnable and onDisable use it without a
// check.
Shop::Shop() : inputComponent_(std::make_unique<InputComponent>()) {}
Shop::~Shop() = default;

// The pointer leads into allBoatStats, which onEnable assigns anew; use it at once and don't keep
// it across openings. An index outside the list gives null, which callers take as nothing to sell
// or show.
const BaseBoatStats* Shop::currentBaseBoatStats() const {
    if (currentIndexViewboat < 0 || currentIndexViewboat >= static_cast<int>(allBoatStats.size())) return nullptr;
    return &allBoatStats[static_cast<size_t>(currentIndexViewboat)];
}

void Shop::DoOpenShop() {
    if (auto* canvases = CanvasManager::instance()) {
        canvases->DoOpenCanvas(CanvasManager::CANVAS::SHOP);
        canvases->DoCloseCanvas(CanvasManager::CANVAS::SCORE);
    }
}

// Order matters here: the catalogue, the docked ship and the index must be in place before the
// PreviewBoat call at the end, which reads them to frame the ship and fill the page. Each
// subscription made here has its counterpart in onDisable.
void Shop::onEnable() {
    allBoatStats = scriptableBoats ? scriptableBoats->boats : std::vector<BaseBoatStats>{};
    GameManager* manager = GameManager::instance();
    dockedShip = manager ? manager->GetActiveShip() : nullptr;
    currentPreviewBoatId = dockedShip ? dockedShip->boatId : std::string();
    const BaseBoatStatsHelper* base = BaseBoatStatsHelper::instance();
    // With no active ship the id is empty; without the helper the first ship of the catalogue is
    // taken.
    currentIndexViewboat = base ? base->GetIndexOfBoat(currentPreviewBoatId) : 0;
    show(shopUI.get(), true);  // put away when the shop was last left
    show(pageControls.get(), true);
    show(loseCargoWarning.get(), false);
    if (boatPreviewer) boatPreviewer->SetBoatsActive();
    for (auto& item : allShopItems)
        if (item) item->d_OnAttemptPurchase.add(this, &Shop::f_PurchaseItem);
    GameState* state = GameState::instance();
    if (moneyAnimator && state) moneyAnimator->SetScore(state->data().score, texts.moneyPrefix);
    inputComponent_->OnActionInput.add(this, &Shop::OnAction);
    if (auto* router = InputManager::instance()) router->f_AddInputComponent(inputComponent_.get());
    // An empty catalogue has no ship to show, so the page is left unfilled.
    if (!allBoatStats.empty()) PreviewBoat(currentIndexViewboat);
}

// Undoes the subscriptions of onEnable, so that a reopened shop does not pile up a second set on
// the same rows. They are dropped even while the application quits; the input router and the
// canvases are then left alone.
void Shop::onDisable() {
    for (auto& item : allShopItems)
        if (item) item->d_OnAttemptPurchase.remove(this, &Shop::f_PurchaseItem);
    inputComponent_->OnActionInput.remove(this, &Shop::OnAction);
    if (quitting_) return;
    if (auto* router = InputManager::instance()) router->f_RemoveInputComponent(inputComponent_.get());
    if (auto* canvases = CanvasManager::instance()) canvases->DoCloseCanvas(CanvasManager::CANVAS::SHOP);
}

void Shop::OnAction(const std::string& actionName) {
    // An overlay that has claimed the back action keeps it, so one press does not also close
    // something in the shop.
    if (actionName != menuAction::back || backTakenByOverlay(engine())) return;
    // Back closes what lies on top first: the warning, an open drawer, then the shop.
    if (loseCargoWarning && loseCargoWarning->activeSelf())
        HideCargoWarning();
    else if (upgradeMenu && drawerOpen(upgradeMenu->drawer))
        upgradeMenu->Close();
    else if (customizeMenu && drawerOpen(customizeMenu->drawer))
        customizeMenu->Close();
    else if (flagsMenu && drawerOpen(flagsMenu->drawer))
        flagsMenu->Close();
    else
        LeaveShop();
}

// The one way to change the ship shown. Index and id are set together first, since the framing,
// the preview and the refresh all read them. An index outside the list is ignored and the ship
// shown stays.
void Shop::PreviewBoat(int index) {
    if (index < 0 || index >= static_cast<int>(allBoatStats.size())) return;
    currentIndexViewboat = index;
    currentPreviewBoatId = allBoatStats[static_cast<size_t>(index)].boatID;
    FrameShownShip();
    if (boatPreviewer) boatPreviewer->PreviewBoat(currentPreviewBoatId);
    f_RefreshUI();
}

// The helper picks the neighbouring index, and PreviewBoat checks it against the list, so an empty
// catalogue changes nothing.
void Shop::f_PreviewNextBoat() {
    PreviewBoat(ArrayHelpers::f_GetNextIndex(currentIndexViewboat, static_cast<int>(allBoatStats.size())));
}

void Shop::f_PreviewPreviousBoat() {
    PreviewBoat(ArrayHelpers::f_GetPreviousIndex(currentIndexViewboat, static_cast<int>(allBoatStats.size())));
}

// Sells one level of the row's stat for the ship shown. The row's price dates from its last
// refresh, so level and balance are checked again here before anything is written; a refusal
// redraws the page to bring the row up to date.
void Shop::f_PurchaseItem(ShopItem* item) {
    // The price and what it buys reach the store in one save, never one without the other.
    GameState::SaveBatch batch;
    const BaseBoatStats* base = currentBaseBoatStats();
    GameState* state = GameState::instance();
    SavedBoatStats* record = syncedBoatStatsOf(currentPreviewBoatId);
    if (!item || !base || !state || !record) return;
    // Level and limit come from the saved record and the catalogue, not from the row: at level 2
    // of a range ending in 3 the purchase goes through and stores 3, after which the next one is
    // refused.
    const int level = record->GetSavedStatLevel(item->type);
    // The button only responds to what the player may buy; a tap that raced a refresh is refused.
    if (level >= base->GetMinMaxLevelRange(item->type)[1] || state->data().score < item->price) {
        tw::Log::warning("Refused a purchase the money or the stat's range does not allow", this);
        f_RefreshUI();
        return;
    }
    GameSaveData_v1& save = state->data();
    // The price is widened to 64 bits before it is negated, so the change itself cannot overflow.
    // A balance of 9000 and a price of 6666 leave 2334, which is also what the listeners below
    // receive.
    save.score = clampedBalance(save.score, -int64_t{item->price}, "score");
    if (auto* helper = SavedBoatStatsHelper::instance())
        helper->SaveNewSyncedBoatStat(currentPreviewBoatId, item->type, level + 1);  // saves the money too
    // The events hand out the id by reference; a copy keeps it unchanged even if a listener makes
    // the shop show another ship.
    const std::string boatId = currentPreviewBoatId;
    if (item->type != BoatStatType::purchased) {
        onUpgradeShip.raise(boatId, boatStatTypeName(item->type), level + 1, save.score);
    } else {
        play(audioId::horn);
        onPurchaseShip.raise(boatId, save.score);
    }
    if (moneyAnimator) moneyAnimator->GoToNumber(save.score, texts.moneyPrefix, nullptr);
    play(audioId::cashregister);
    f_RefreshUI();
}

// Adds the item to the saved record of the ship shown, so a skin or flag belongs to that ship and
// not to the whole fleet. Every refusal returns before the record or a balance is touched.
bool Shop::PurchaseCustomItem(ShopCustomItem& item) {
    GameState::SaveBatch batch;  // the item and its price in one save
    SavedBoatStats* record = syncedBoatStatsOf(currentPreviewBoatId);
    GameState* state = GameState::instance();
    if (!record || !state) return false;
    // This refers to the list inside the record, so the push_back below changes the record that is
    // then saved.
    std::vector<std::string>& owned = item.itemType == CustomItem::Skin ? record->boughtSkins : record->boughtFlags;
    const bool known = item.currency == InGameCurrency::Dollars || item.currency == InGameCurrency::Diamonds;
    const int balance = item.currency == InGameCurrency::Diamonds ? state->data().diamonds : state->data().score;
    // An item already in the list is refused whatever the balance, so nobody pays twice and no id
    // is stored twice. With 40 diamonds a price of 50 is refused, a price of 40 is accepted and
    // leaves 0.
    if (std::find(owned.begin(), owned.end(), item.itemId) != owned.end() || (known && balance < item.price)) {
        tw::Log::warning("Refused to buy '" + item.itemId + "': owned already or not affordable", this);
        return false;
    }
    owned.push_back(item.itemId);
    if (auto* helper = SavedBoatStatsHelper::instance()) helper->SaveNewSyncedBoatStats(*record);
    onBuyItem.raise();
    GameSaveData_v1& save = state->data();
    if (item.currency == InGameCurrency::Dollars) {
        save.score = clampedBalance(save.score, -int64_t{item.price}, "score");
        if (moneyAnimator) moneyAnimator->GoToNumber(save.score, texts.moneyPrefix, nullptr);
        state->SaveGame();
    } else if (item.currency == InGameCurrency::Diamonds) {
        if (auto* manager = GameManager::instance())
            manager->SubtractDiamonds(item.price);  // saves and tells the diamond displays
    } else {
        tw::Log::warning("Given currency is not known here!", this);
    }
    play(audioId::cashregister);
    f_RefreshUI();
    return true;
}

// Empty references in the ship's list don't count as cargo, so a list holding nothing else brings
// no warning.
bool Shop::cargoAboard() const {
    if (!dockedShip) return false;
    return std::any_of(dockedShip->loadedContainers.begin(), dockedShip->loadedContainers.end(),
                       [](const tw::Ref<Container>& c) { return static_cast<bool>(c); });
}

void Shop::f_AttemptEquipBoat() {
    if (cargoAboard())
        show(loseCargoWarning.get(), true);
    else
        f_Equipboat();
}

// Reached directly or after the warning was shown, hence it hides the warning first, also when it
// then refuses. It changes the saved choice alone: a player who equips the docked ship again
// before leaving keeps the cargo.
void Shop::f_Equipboat() {
    show(loseCargoWarning.get(), false);
    GameState* state = GameState::instance();
    const SavedBoatStats* record = syncedBoatStatsOf(currentPreviewBoatId);
    if (!state || !record || !record->GetIsBought()) {
        tw::Log::warning("Only a ship the player owns can be equipped", this);
        return;
    }
    state->data().equippedBoatId = currentPreviewBoatId;
    state->SaveGame();
    f_RefreshUI();
}

void Shop::HideCargoWarning() { show(loseCargoWarning.get(), false); }

// Compares the saved choice with the ship that came in. If both are the same, or no ship is
// docked, the cargo stays.
void Shop::loseCargoOfSwitchedShip() {
    GameState* state = GameState::instance();
    Ship* ship = dockedShip.get();
    if (!state || !ship || state->data().equippedBoatId == ship->boatId) return;
    // The player agreed to leave the cargo behind: it goes with the ship laid up at the yard.
    for (auto& container : ship->loadedContainers)
        if (container) engine().destroy(container->gameObject());
    // The list is emptied as well, so the ship keeps no references to containers given up for
    // destruction.
    ship->loadedContainers.clear();
}

// The cargo is settled before the manager sets up the saved game, because that step still needs
// the docked ship as it came in. The preview models are put away after it, then listeners are
// told, and the shop's own objects are hidden last; onEnable shows them again.
void Shop::LeaveShop() {
    if (auto* canvases = CanvasManager::instance()) {
        canvases->DoCloseCanvas(CanvasManager::CANVAS::SHOP);
        canvases->DoOpenCanvas(CanvasManager::CANVAS::SCORE);
    }
    loseCargoOfSwitchedShip();
    if (auto* manager = GameManager::instance()) manager->f_SetupSavedGameGameVars();
    if (boatPreviewer) {
        boatPreviewer->SetNonOwnedBoatsInactive();
        boatPreviewer->SetEquippedBoatInactive();
    }
    onLeaveShop.raise();
    show(shopUI.get(), false);
}

// Diamonds alone are written here; the dollars are shown through moneyAnimator.
void Shop::refreshBalances() {
    GameState* state = GameState::instance();
    if (txt_diamonds && state) txt_diamonds->setText(std::to_string(state->data().diamonds));
}

// Rebuilds the page from the save and the catalogue, so it can be called after any change. The
// controls are first laid out as for a ship on sale and then switched over if the ship is owned; a
// ship without a record counts as not owned.
void Shop::f_RefreshUI() {
    GameState* state = GameState::instance();
    const BaseBoatStats* base = currentBaseBoatStats();
    if (!state || !base) return;
    const int money = state->data().score;
    for (auto& item : allShopItems)
        if (item) item->f_RefreshShopItem(*base, money, texts);
    show(boatPriceTxt.get(), true);
    show(purchaseButton.get(), true);
    show(customizebutton.get(), false);
    show(upgradebutton.get(), false);
    show(flagsbutton.get(), false);
    const SavedBoatStats* record = syncedBoatStatsOf(currentPreviewBoatId);
    const bool owned = record && record->GetIsBought();
    const bool equipped = currentPreviewBoatId == state->data().equippedBoatId;
    // Only a ship the player owns can be equipped; one for sale shows its price there instead.
    show(equipButton.get(), !equipped && owned);
    for (auto& meter : statmeters)
        if (meter) meter->f_UpdateMeter(currentPreviewBoatId);
    if (owned) {
        show(purchaseButton.get(), false);
        show(boatPriceTxt.get(), false);
        show(customizebutton.get(), true);
        show(upgradebutton.get(), true);
        show(flagsbutton.get(), true);
    }
    if (txt_boatName) txt_boatName->setText(texts.nameOf(currentPreviewBoatId));
    // Equipped is tested before owned, since an equipped ship is normally both and the more
    // specific word should win.
    if (txt_standing) txt_standing->setText(equipped ? texts.equipped : owned ? texts.owned : texts.notOwned);
    if (txt_shipCount)
        txt_shipCount->setText(std::to_string(currentIndexViewboat + 1) + " / " + std::to_string(allBoatStats.size()));
    refreshHold();
    refreshBalances();
}

// Works out the free part of the screen as fractions from the lower left corner and has the
// previewer fit the ship into it. It must run after the id changes and whenever a drawer opens or
// closes, as both decide the result. The page's controls are switched even when there is nothing
// yet to frame with.
void Shop::FrameShownShip() {
    const bool drawer = (upgradeMenu && drawerOpen(upgradeMenu->drawer)) ||
                        (customizeMenu && drawerOpen(customizeMenu->drawer)) || (flagsMenu && drawerOpen(flagsMenu->drawer));
    show(pageControls.get(), !drawer);
    auto* canvas = getComponent<tw::ui::Canvas>();
    auto* render = engine().findSystem<tw::RenderSystem>();
    const GameCamera* gameCamera = GameCamera::instance();
    const tw::Camera* camera = gameCamera ? gameCamera->GetCamera() : nullptr;
    if (!boatPreviewer || !canvas || !render || !camera) return;
    const glm::vec2 pixels(render->outputSize());
    if (pixels.x <= 0.0f || pixels.y <= 0.0f) return;
    canvas->setScreenSize(pixels);  // the interface sets it each frame; the shop may open before
    const glm::vec2 units = canvas->size();
    const ShopPanelMargins& m = drawer ? boatPreviewer->framing.drawer : boatPreviewer->framing.page;
    ScreenRect free;
    // On a canvas of 1920 by 1080 units the default page margins give 700 / 1920 = 0.36 to 1400 /
    // 1920 = 0.73 across, and 230 / 1080 = 0.21 to 880 / 1080 = 0.81 up.
    free.min = glm::vec2(m.left, m.bottom) / units;
    free.max = glm::vec2(units.x - m.right, units.y - m.top) / units;
    // At 1200 units wide the same margins would run from 700 to 680, a rectangle turned inside
    // out, so the default one is used.
    if (free.max.x <= free.min.x || free.max.y <= free.min.y) free = ScreenRect{};  // a window too small for the panels
    boatPreviewer->FrameBoat(currentPreviewBoatId, free, camera->fieldOfView, pixels.x / pixels.y);
}

// Hold figures are derived from the preview's model, not from the catalogue; a ship without a
// preview leaves the texts as they were.
void Shop::refreshHold() {
    const BoatPreview* preview = boatPreviewer ? boatPreviewer->find(currentPreviewBoatId) : nullptr;
    if (!preview) return;
    const HoldGridShape hold = shipHoldShape(preview->model);
    if (txt_holdSize)
        txt_holdSize->setText(fillIn(texts.holdSize, {{"across", std::to_string(hold.size.x)},
                                                      {"up", std::to_string(hold.size.y)},
                                                      {"along", std::to_string(hold.size.z)}}));
    if (txt_holdFits)
        txt_holdFits->setText(fillIn(texts.holdFits, {{"count", std::to_string(containersThatFit(hold, largestContainer))}}));
}

}  // namespace tide
