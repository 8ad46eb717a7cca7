/*
 * Assembles the shop: the main page, three drawers (upgrades, skins, flags) and the cargo warning,
 * all around one Shop component on the canvas. Button answers must be given when a layout is
 * loaded, before the components they act on exist, so they all capture one shared ShopWiring and
 * read it at the press. Each build step adds its components, links them with the Shop in both
 * directions and then fills its place in the wiring. The main page must be built before the
 * upgrades, because buy buttons find their rows by position. At the end each port is given the
 * finished Shop.
 */
#include "game/content/screens/ShopScreen.h"
#include "game/content/screens/ScreenRegistry.h"

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/port/GameManager.h"
#include "game/port/Port.h"
#include "game/port/menu/PortMenuController.h"
#include "game/shop/Boatpreviewer.h"
#include "game/shop/CustomizeMenu.h"
#include "game/shop/FlagsMenu.h"
#include "game/shop/HoldFacts.h"
#include "game/port/OrderTemplates.h"
#include "game/shop/Shop.h"
#include "game/shop/ShopCustomItem.h"
#include "game/shop/ShopItem.h"
#include "game/shop/StatMeter.h"
#include "game/shop/UpgradeMenu.h"
#include "game/ui/Drawer.h"
#include "game/ui/IconSprites.h"
#include "game/ui/UIColors.h"
#include "game/ui/ScreenLoader.h"
#include "game/util/IncrementToNr.h"
#include "game/core/AssetRecords.h"

namespace tide {
namespace {

// The slot counts fix both the element names and the action names the layouts must use: four skins
// mean "Skin Button 0" to "Skin Button 3" and "skin_0" to "skin_3".
constexpr int kSkinSlots = 4;
constexpr int kFlagSlots = 8;
// Alpha of the shade behind an open drawer: light, as the ship beside it shows what is tried on.
constexpr float kDrawerShade = 0.15f;

// One upgradable stat. `element` is a prefix from which the names of its page and drawer elements
// are put together, so it must match the layouts to the letter.
struct StatRow {
    const char* element;  // "Top Speed": "Top Speed Stat" on the page, "Top Speed Row" in the drawer
    const char* buyAction;
    BoatStatType type;
};
// The order counts: the stat at index i is row i + 1 in the wiring, after the ship. Acceleration,
// at index 1, is row 2.
constexpr std::array<StatRow, 3> kStats{{{"Top Speed", "buy_top_speed", BoatStatType::topspeed},
                                         {"Acceleration", "buy_acceleration", BoatStatType::acceleration},
                                         {"Fuel Capacity", "buy_fuel_capacity", BoatStatType::fuelcapacity}}};

/// What the buttons' answers reach; filled once the components exist.
struct ShopWiring {
    // These references start empty and are tested at each press, so a button whose menu was not
    // built does nothing.
    tw::Ref<Shop> shop;
    tw::Ref<UpgradeMenu> upgrades;
    tw::Ref<CustomizeMenu> customize;
    tw::Ref<FlagsMenu> flags;
    // Buy buttons use the position in this list, so rows must be appended in exactly this order.
    std::vector<tw::Ref<ShopItem>> rows;  // the ship, then the stats in kStats order
};

tw::GameObject* objectAt(const tw::ui::BuiltScreen& screen, const std::string& path) {
    tw::ui::RectTransform* rect = screen.find(path);
    return rect ? &rect->gameObject() : nullptr;
}

// An icon whose element is missing from the layout is skipped without a message.
void setSprite(const tw::ui::BuiltScreen& screen, const std::string& path, std::shared_ptr<tw::Texture> sprite) {
    if (auto* image = componentAt<tw::ui::Image>(screen, path)) image->sprite = std::move(sprite);
}

/// The shop tints its buttons itself (affordable or not); the button's own dimming would double it.
void keepTint(tw::ui::Button* button) {
    // Null is accepted, because callers pass the result of a component lookup without checking it.
    if (button) button->colors.disabled = tw::Color(1.0f);
}

// Called twice for each stat, once for the page and once for the drawer; the caller decides which
// list the meter joins.
StatMeter* addMeter(const tw::ui::BuiltScreen& screen, const std::string& path, Shop& shop, BoatStatType type) {
    tw::GameObject* object = objectAt(screen, path);
    if (!object) return nullptr;
    auto& meter = object->addComponent<StatMeter>();
    meter.shop = &shop;
    meter.type = type;
    meter.occupiedcolor = UIColors::good;
    return &meter;
}

// The label's path is passed separately because its name varies: "Ship Price" under the ship's
// button, "Label" under a stat's. Button and image are taken from the row's own element.
ShopItem* addRow(const tw::ui::BuiltScreen& screen, const std::string& path, const std::string& pricePath,
                 BoatStatType type) {
    tw::GameObject* object = objectAt(screen, path);
    if (!object) return nullptr;
    auto& row = object->addComponent<ShopItem>();
    row.type = type;
    row.txt_price = componentAt<tw::ui::Text>(screen, pricePath);
    row.purchaseButton = object->getComponent<tw::ui::Button>();
    row.buttonImage = object->getComponent<tw::ui::Image>();
    keepTint(row.purchaseButton.get());
    return &row;
}

// Takes a position and not a pointer, since the row is created only after its layout has been
// loaded with this callback. Until then the bounds test makes a press harmless.
std::function<void()> buyRow(const std::shared_ptr<ShopWiring>& wiring, size_t row) {
    return [wiring, row] {
        if (row < wiring->rows.size() && wiring->rows[row]) wiring->rows[row]->f_PurchaseAttempt();
    };
}

void buildPage(tw::Engine& engine, tw::ui::RectTransform& parent, Shop& shop, const std::shared_ptr<ShopWiring>& wiring) {
    // The menus behind the "open_" answers are built after this page, so these callbacks must go
    // through the wiring and cannot capture the menus directly.
    ScreenActions actions = {
        {"leave_shop", [wiring] { if (wiring->shop) wiring->shop->LeaveShop(); }},
        {"previous_ship", [wiring] { if (wiring->shop) wiring->shop->f_PreviewPreviousBoat(); }},
        {"next_ship", [wiring] { if (wiring->shop) wiring->shop->f_PreviewNextBoat(); }},
        {"equip_ship", [wiring] { if (wiring->shop) wiring->shop->f_AttemptEquipBoat(); }},
        {"open_upgrades", [wiring] { if (wiring->upgrades) wiring->upgrades->Open(); }},
        {"open_customize", [wiring] { if (wiring->customize) wiring->customize->Open(); }},
        {"open_flags", [wiring] { if (wiring->flags) wiring->flags->Open(); }},
        {"buy_ship", buyRow(wiring, 0)},
    };
    tw::ui::BuiltScreen screen = loadScreen(engine, "ui/Shop", &parent, actions);
    // If the page is missing, the Shop keeps its elements unset and row 0 is not added.
    tw::GameObject* page = screen.root ? objectAt(screen, "ShopPage") : nullptr;
    if (!page) return;
    shop.shopUI = page;
    shop.pageControls = objectAt(screen, "Page Controls");
    shop.purchaseButton = objectAt(screen, "Buy Ship Button");
    // Kept as the object and not as its Text, so the price can be shown or hidden as a whole; the
    // row added below holds the Text itself.
    shop.boatPriceTxt = objectAt(screen, "Buy Ship Button/Ship Price");
    shop.equipButton = objectAt(screen, "Equip Button");
    shop.customizebutton = objectAt(screen, "Customize Button");
    shop.upgradebutton = objectAt(screen, "Upgrade Button");
    shop.flagsbutton = objectAt(screen, "Flags Button");
    shop.txt_boatName = componentAt<tw::ui::Text>(screen, "Ship Name");
    shop.txt_standing = componentAt<tw::ui::Text>(screen, "Ship Standing");
    shop.txt_diamonds = componentAt<tw::ui::Text>(screen, "Diamonds Label");
    shop.txt_shipCount = componentAt<tw::ui::Text>(screen, "Ship Count");
    shop.txt_holdSize = componentAt<tw::ui::Text>(screen, "Hold Size");
    shop.txt_holdFits = componentAt<tw::ui::Text>(screen, "Hold Fits");
    // The counter is added to the label's own object and writes to that label. Without the label
    // the Shop has no money animator.
    if (auto* money = componentAt<tw::ui::Text>(screen, "Money Label")) {
        auto& counter = money->gameObject().addComponent<IncrementToNr>();
        counter.txt_el = money;
        shop.moneyAnimator = &counter;
    }
    setSprite(screen, "Diamond Icon", icons::portSymbol("diamond"));
    setSprite(screen, "Previous Ship Button/Arrow", icons::arrow(false));
    setSprite(screen, "Next Ship Button/Arrow", icons::arrow(true));
    // This has to be the first row appended, as "buy_ship" asks for row 0. The Shop's own list
    // receives it as well.
    if (ShopItem* ship = addRow(screen, "Buy Ship Button", "Buy Ship Button/Ship Price", BoatStatType::purchased)) {
        // Set for the ship alone; the stat rows in the upgrades drawer get no caption.
        ship->caption = objectAt(screen, "Buy Ship Button/Buy Caption");
        shop.allShopItems.emplace_back(ship);
        wiring->rows.emplace_back(ship);
    }
    // With "Top Speed" the path becomes "Top Speed Stat/Meter". These meters belong to the Shop,
    // those in the drawer to the upgrade menu.
    for (const StatRow& stat : kStats)
        if (StatMeter* meter = addMeter(screen, std::string(stat.element) + " Stat/Meter", shop, stat.type))
            shop.statmeters.emplace_back(meter);
    // Page and root have separate active flags, and both must be on for the page to be seen.
    page->setActive(true);
    screen.root->gameObject().setActive(true);
}

// Adds the sliding behaviour to a drawer's root. The prefix picks its parts: "Flags" leads to
// "Flags Panel" and "Flags Background". The shade is stored twice, as an object and as the image
// whose alpha is used.
Drawer& addDrawer(const tw::ui::BuiltScreen& screen, tw::GameObject& root, const std::string& prefix) {
    auto& drawer = root.addComponent<Drawer>();
    drawer.sliderRoot = screen.find(prefix + " Panel");
    drawer.background = objectAt(screen, prefix + " Background");
    drawer.bgImage = componentAt<tw::ui::Image>(screen, prefix + " Background");
    drawer.backgroundAlpha = kDrawerShade;
    return drawer;
}

void buildUpgrades(tw::Engine& engine, tw::ui::RectTransform& parent, Shop& shop, const std::shared_ptr<ShopWiring>& wiring) {
    ScreenActions actions = {{"close_upgrades", [wiring] { if (wiring->upgrades) wiring->upgrades->Close(); }}};
    // The offset skips the ship at row 0: "buy_top_speed" gets row 1 and "buy_fuel_capacity" row
    // 3. The list must be complete before the layout is loaded with it.
    for (size_t i = 0; i < kStats.size(); ++i) actions.emplace_back(kStats[i].buyAction, buyRow(wiring, i + 1));
    tw::ui::BuiltScreen screen = loadScreen(engine, "ui/ShopUpgrades", &parent, actions);
    tw::GameObject* root = screen.root ? objectAt(screen, "ShopUpgrades") : nullptr;
    if (!root) return;
    auto& menu = root->addComponent<UpgradeMenu>();
    menu.shop = &shop;
    menu.drawer = &addDrawer(screen, *root, "Upgrades");
    // Runs in the same order as the loop that made the actions, which is what keeps each button on
    // its own stat.
    for (const StatRow& stat : kStats) {
        const std::string row = std::string(stat.element) + " Row";
        const std::string buy = std::string(stat.element) + " Buy Button";
        // The component sits on the buy button and not on the row around it; for Top Speed the
        // label is "Top Speed Buy Button/Label".
        if (ShopItem* item = addRow(screen, buy, buy + "/Label", stat.type)) {
            shop.allShopItems.emplace_back(item);
            wiring->rows.emplace_back(item);
        }
        if (StatMeter* meter = addMeter(screen, row + "/Meter", shop, stat.type)) menu.statmeters.emplace_back(meter);
    }
    shop.upgradeMenu = &menu;
    // From here on the page's "open_upgrades" and this drawer's close button have something to act
    // on.
    wiring->upgrades = &menu;
    root->setActive(true);
    screen.root->gameObject().setActive(true);
}

// `previewer` may be null, as it is in a ScreenBuild where nobody set it; it is passed on
// unchecked.
void buildCustomize(tw::Engine& engine, tw::ui::RectTransform& parent, Shop& shop, Boatpreviewer* previewer,
                    const std::shared_ptr<ShopWiring>& wiring) {
    ScreenActions actions = {
        {"close_customize", [wiring] { if (wiring->customize) wiring->customize->Close(); }},
        {"buy_skin", [wiring] { if (wiring->customize) wiring->customize->BuySkin(); }},
        {"equip_skin", [wiring] { if (wiring->customize) wiring->customize->EquipSkin(); }},
    };
    // Each callback captures its own copy of `i`, so "skin_2" keeps asking for slot 2 after the
    // loop has moved on.
    for (int i = 0; i < kSkinSlots; ++i)
        actions.emplace_back("skin_" + std::to_string(i), [wiring, i] {
            if (wiring->customize) wiring->customize->PreviewSkin(i);
        });
    tw::ui::BuiltScreen screen = loadScreen(engine, "ui/ShopCustomize", &parent, actions);
    tw::GameObject* root = screen.root ? objectAt(screen, "ShopCustomize") : nullptr;
    if (!root) return;
    auto& menu = root->addComponent<CustomizeMenu>();
    menu.shop = &shop;
    menu.boatpreviewer = previewer;
    menu.drawer = &addDrawer(screen, *root, "Customize");
    // A missing button is still appended, as null, so that an index in the list stays equal to the
    // slot number.
    for (int i = 0; i < kSkinSlots; ++i)
        menu.skinbuttons.emplace_back(componentAt<tw::ui::Button>(screen, "Skin Button " + std::to_string(i)));
    // Remembers the colour the layout gave the first slot, read before the menu runs. It stands
    // for all slots, so they should share one colour in the layout.
    if (auto* slot = componentAt<tw::ui::Image>(screen, "Skin Button 0")) menu.slotColor = slot->color;
    menu.txt_status = componentAt<tw::ui::Text>(screen, "Skin Status");
    menu.equipButton = objectAt(screen, "Skin Equip Button");
    // The buy button is optional; without it `buyButton` is left unset. `itemType` is not
    // assigned, so a skin relies on the component's default.
    if (tw::GameObject* buy = objectAt(screen, "Skin Buy Button")) {
        auto& item = buy->addComponent<ShopCustomItem>();
        item.shop = &shop;
        item.buttonText = componentAt<tw::ui::Text>(screen, "Skin Buy Button/Skin Price");
        item.buttonCaption = componentAt<tw::ui::Text>(screen, "Skin Buy Button/Buy Caption");
        item.diamond = objectAt(screen, "Skin Buy Button/Skin Diamond");
        keepTint(buy->getComponent<tw::ui::Button>());
        menu.buyButton = &item;
    }
    setSprite(screen, "Skin Buy Button/Skin Diamond", icons::portSymbol("diamond"));
    shop.customizeMenu = &menu;
    wiring->customize = &menu;
    root->setActive(true);
    screen.root->gameObject().setActive(true);
}

// Mirrors the customize drawer with eight slots and a catalogue. `flags` is taken by value so that
// it can be moved into the menu.
void buildFlags(tw::Engine& engine, tw::ui::RectTransform& parent, Shop& shop, Boatpreviewer* previewer,
                std::shared_ptr<const FlagCatalogue> flags, const std::shared_ptr<ShopWiring>& wiring) {
    ScreenActions actions = {
        {"close_flags", [wiring] { if (wiring->flags) wiring->flags->Close(); }},
        {"buy_flag", [wiring] { if (wiring->flags) wiring->flags->BuyFlag(); }},
        {"equip_flag", [wiring] { if (wiring->flags) wiring->flags->EquipFlag(); }},
    };
    for (int i = 0; i < kFlagSlots; ++i)
        actions.emplace_back("flag_" + std::to_string(i), [wiring, i] {
            if (wiring->flags) wiring->flags->PreviewFlag(i);
        });
    tw::ui::BuiltScreen screen = loadScreen(engine, "ui/ShopFlags", &parent, actions);
    tw::GameObject* root = screen.root ? objectAt(screen, "ShopFlags") : nullptr;
    if (!root) return;
    auto& menu = root->addComponent<FlagsMenu>();
    menu.shop = &shop;
    menu.catalogue = std::move(flags);
    menu.boatpreviewer = previewer;
    menu.drawer = &addDrawer(screen, *root, "Flags");
    for (int i = 0; i < kFlagSlots; ++i)
        menu.flagbuttons.emplace_back(componentAt<tw::ui::Button>(screen, "Flag Button " + std::to_string(i)));
    // Read from slot 0 for all flag slots, as with the skins.
    if (auto* slot = componentAt<tw::ui::Image>(screen, "Flag Button 0")) menu.slotColor = slot->color;
    menu.txt_status = componentAt<tw::ui::Text>(screen, "Flag Status");
    menu.equipButton = objectAt(screen, "Flag Equip Button");
    if (tw::GameObject* buy = objectAt(screen, "Flag Buy Button")) {
        auto& item = buy->addComponent<ShopCustomItem>();
        // Needed here because the default kind is the one the skin button uses; without this line
        // the flag button would be treated as that kind.
        item.itemType = CustomItem::Flag;
        item.shop = &shop;
        item.buttonText = componentAt<tw::ui::Text>(screen, "Flag Buy Button/Flag Price");
        item.buttonCaption = componentAt<tw::ui::Text>(screen, "Flag Buy Button/Buy Caption");
        item.diamond = objectAt(screen, "Flag Buy Button/Flag Diamond");
        keepTint(buy->getComponent<tw::ui::Button>());
        menu.buyButton = &item;
    }
    setSprite(screen, "Flag Buy Button/Flag Diamond", icons::portSymbol("diamond"));
    shop.flagsMenu = &menu;
    // Only now do the page's "open_flags" and the slot buttons above reach a menu.
    wiring->flags = &menu;
    root->setActive(true);
    screen.root->gameObject().setActive(true);
}

// "keep_ship" only hides the warning, while "switch_anyway" calls f_Equipboat directly instead of
// the f_AttemptEquipBoat behind the page's equip button.
void buildCargoWarning(tw::Engine& engine, tw::ui::RectTransform& parent, Shop& shop, const std::shared_ptr<ShopWiring>& wiring) {
    tw::ui::BuiltScreen screen =
        loadScreen(engine, "ui/ShopCargoWarning", &parent,
                   {{"keep_ship", [wiring] { if (wiring->shop) wiring->shop->HideCargoWarning(); }},
                    {"switch_anyway", [wiring] { if (wiring->shop) wiring->shop->f_Equipboat(); }}});
    if (!screen.root) return;
    // Just the layout's root is switched on below; the warning's own active flag is left alone,
    // and the Shop holds the object to show or hide it.
    shop.loseCargoWarning = objectAt(screen, "ShopCargoWarning");
    screen.root->gameObject().setActive(true);
}

}  // namespace

// Returns a reference to a component owned by the canvas object, so it is valid only as long as
// that component exists.
Shop& buildShopScreens(tw::Engine& engine, GameManager& manager, tw::GameObject& shopCanvas,
                       std::shared_ptr<const ScriptableBoats> catalogue, std::shared_ptr<const FlagCatalogue> flags,
                       Boatpreviewer* previewer) {
    auto& shop = shopCanvas.addComponent<Shop>();
    shop.scriptableBoats = std::move(catalogue);
    shop.boatPreviewer = previewer;
    shop.texts = AssetRecords::get().record<ShopTexts>();
    const OrderTemplates& orders = AssetRecords::get().record<OrderTemplates>();
    // Worked out once from the order templates and kept in the Shop.
    shop.largestContainer = largestContainer(orders);
    // The callbacks hold shared copies, so the wiring lives on after this function returns.
    auto wiring = std::make_shared<ShopWiring>();
    // Filled before any layout is loaded, since the page and the cargo warning both reach the Shop
    // through it.
    wiring->shop = &shop;
    tw::ui::RectTransform& parent = tw::ui::RectTransform::of(shopCanvas);
    // Must come before the upgrades: it appends the ship as row 0, and the stats follow as rows 1
    // to 3.
    buildPage(engine, parent, shop, wiring);
    buildUpgrades(engine, parent, shop, wiring);
    buildCustomize(engine, parent, shop, previewer, wiring);
    // The catalogue is moved away here, so `flags` must not be used after this line.
    buildFlags(engine, parent, shop, previewer, std::move(flags), wiring);
    buildCargoWarning(engine, parent, shop, wiring);
    // A port needs the Shop in two places, on itself and in its menu's overview state. Empty
    // entries in the list are skipped.
    for (auto& port : manager.cl_allports) {
        if (!port) continue;
        port->portShop = &shop;
        port->menuController->portOverViewState.shop = &shop;
    }
    return shop;
}

namespace {

// Stores the result in the shared build data for screens opened later; without a canvas
// `build.shop` keeps its earlier value, so those screens must allow for null.
const bool registered = registerScreen("Shop", [](ScreenBuild& build, tw::GameObject* canvas) {
    if (canvas)
        build.shop = &buildShopScreens(build.engine, build.manager, *canvas, build.catalogue, build.flags, build.previewer);
});

}  // namespace
}  // namespace tide
