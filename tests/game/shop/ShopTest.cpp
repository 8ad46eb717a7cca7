// The shop on the real game scene, opened from a port's overview as the player opens it: what
// it sells and for how much, that every purchase is paid once, saved at once and still there
// after a restart, equipping and leaving, and the preview models.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/GameCamera.h"
#include "game/camera/SmoothFollow.h"
#include "game/core/CanvasManager.h"
#include "game/port/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/PreferenceKeys.h"
#include "game/port/CargoSet.h"
#include "game/port/Port.h"
#include "game/port/SimpleDockingArea.h"
#include "game/port/menu/PortMenuController.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "game/shop/Boatpreviewer.h"
#include "game/shop/CustomizeMenu.h"
#include "game/shop/FlagsMenu.h"
#include "game/ship/ShipFlag.h"
#include "game/core/SavedBoatStatsHelper.h"
#include "game/shop/Shop.h"
#include "game/shop/ShopCustomItem.h"
#include "game/shop/ShopItem.h"
#include "game/shop/StatMeter.h"
#include "game/shop/UpgradeMenu.h"
#include "game/ui/Drawer.h"
#include "game/ui/UIColors.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

// The price is a tenth of the ship's price times (level + 1) / maxLevel, with the fraction
// dropped: level 8 of 11 on a 40000 ship gives 4000 * 9 / 11 = 3272.7, so 3272. The last step, to
// the top level, costs the full tenth.
TEST(UpgradePrice, IsTheNextLevelsShareOfATenthOfTheShipsPrice) {
    struct Case {
        int level, maxLevel, shipPrice, price;
    };
    const Case cases[] = {{1, 3, 100000, 6666}, {2, 3, 100000, 10000}, {8, 11, 40000, 3272},
                          {7, 10, 20000, 1600}, {1, 3, 150000, 10000}};
    for (const Case& c : cases)
        EXPECT_EQ(upgradePrice(c.level, c.maxLevel, c.shipPrice), c.price) << c.level << "/" << c.maxLevel;
}

// The starter ship lies docked at the first port with the shop opened from the overview.
class ShopTest : public twtest::GameFixture {
protected:
    /// `save`: the record stored before the start; empty keeps what the store holds.
    void open(const std::string& save) {
        if (!save.empty()) storeSave(save);
        startGame();
        wait(0.1);
        port = GameManager::instance()->cl_allports[0].get();
        ship = GameManager::instance()->GetActiveShip();
        port->cl_dockingArea->OnDock.raise(ship->cl_boatcontroller.get());
        port->menuController->activeState->inputComponent->OnActionInput.raise("shop_pressed");
        shop = dynamic_cast<Shop*>(port->portShop.get());
        ASSERT_NE(shop, nullptr);
        ASSERT_TRUE(shop->isActiveAndEnabled());
    }
    void wait(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.02) engine->step(0.02);
    }
    /// A new run on the same store: what the player finds after a restart.
    GameSaveData_v1 restarted() {
        restartEngine();
        startGame();
        return GameState::instance()->data();
    }
    GameSaveData_v1& save() { return GameState::instance()->data(); }
    SavedBoatStats& record(const std::string& id) { return *SavedBoatStatsHelper::instance()->GetSyncedBoatStatsForBoat(id); }
    ShopItem& row(BoatStatType type) {
        for (auto& item : shop->allShopItems)
            if (item->type == type) return *item;
        throw std::runtime_error("no row");
    }
    bool shown(const tw::Ref<tw::GameObject>& object) { return object && object->activeInHierarchy(); }
    void previewShip(const std::string& id) {
        for (int i = 0; i < 3 && shop->currentPreviewBoatId != id; ++i) shop->f_PreviewNextBoat();
        ASSERT_EQ(shop->currentPreviewBoatId, id);
    }
    /// With 50000: the feeder bought, and the first order's first container aboard the starter ship.
    tw::Ref<Container> buyFeederWithCargoAboard() {
        open(R"({"score":50000})");
        previewShip("feeder");
        row(BoatStatType::purchased).f_PurchaseAttempt();
        tw::Ref<Container> cargo = port->list_orders.at(0)->cargoItems.at(0);
        ship->AddToContainerList(cargo.get());
        return cargo;
    }

    // Null until open() has run, which the test of exact prices uses to tell its first pass from
    // its second.
    Port* port = nullptr;
    Ship* ship = nullptr;
    Shop* shop = nullptr;
};

TEST_F(ShopTest, AnUpgradeCostsMoreEachLevelThenIsMaxedAndEveryLevelSurvivesARestart) {
    open(R"({"score":10000})");
    ASSERT_EQ(shop->currentPreviewBoatId, "small");
    std::vector<std::pair<std::string, int>> upgrades;
    shop->onUpgradeShip.add(tw::Handler<const std::string&, const std::string&, int, int>::keyed(
        this, 0, [&](const std::string&, const std::string& stat, int level, int) { upgrades.emplace_back(stat, level); }));
    ShopItem& speed = row(BoatStatType::topspeed);  // the starter ship: levels 7 to 10, price 20000
    int money = 10000;
    for (int price : {1600, 1800, 2000}) {
        SCOPED_TRACE(price);
        EXPECT_EQ(speed.price, price);
        EXPECT_EQ(speed.txt_price->text(), "$ " + std::to_string(price));
        ASSERT_TRUE(speed.purchaseButton->interactable());
        speed.f_PurchaseAttempt();
        money -= price;
        EXPECT_EQ(save().score, money);
    }
    EXPECT_EQ(speed.txt_price->text(), "MAXED");
    EXPECT_FALSE(speed.purchaseButton->interactable());
    speed.f_PurchaseAttempt();  // a tap on the dead button changes nothing
    EXPECT_EQ(save().score, money);
    EXPECT_EQ(upgrades, (std::vector<std::pair<std::string, int>>{{"topspeed", 8}, {"topspeed", 9}, {"topspeed", 10}}));
    // The meter: twelve bars, as the best ship goes to level 12; ten in range, all reached; the
    // two beyond are a faint track, never black.
    StatMeter& meter = *shop->statmeters.front();
    ASSERT_EQ(meter.type, BoatStatType::topspeed);
    ASSERT_EQ(meter.arr_mychildrenBars.size(), 12u);
    EXPECT_EQ(meter.arr_mychildrenBars[9]->color, UIColors::good);
    EXPECT_EQ(meter.arr_mychildrenBars[10]->color, meter.outOfReachColor);
    EXPECT_LT(meter.outOfReachColor.a, meter.emptyColor.a);
    EXPECT_GT(meter.outOfReachColor.r, 0.5f);

    const GameSaveData_v1 after = restarted();
    EXPECT_EQ(after.score, money);
    EXPECT_EQ(record("small").GetSavedStatLevel(BoatStatType::topspeed), 10);
}

TEST_F(ShopTest, AShipForSaleCanBeBoughtExactlyWithItsPriceAndStaysBoughtWithoutBeingEquipped) {
    for (int money : {39999, 40000}) {
        SCOPED_TRACE(money);
        if (shop) restartEngine();
        open(R"({"score":)" + std::to_string(money) + "}");
        previewShip("feeder");
        ShopItem& buy = row(BoatStatType::purchased);
        EXPECT_TRUE(shown(shop->purchaseButton));
        EXPECT_FALSE(shown(shop->upgradebutton) || shown(shop->customizebutton) || shown(shop->equipButton));
        const bool affordable = money >= 40000;
        // Not in red alone: a price out of reach says what is missing.
        EXPECT_EQ(buy.txt_price->text(), affordable ? "$ 40000" : "$ 40000\nNeed $ 1 more");
        EXPECT_EQ(buy.purchaseButton->interactable(), affordable);
        EXPECT_EQ(glm::vec3(buy.buttonImage->color), glm::vec3(affordable ? UIColors::good : UIColors::error));
    }
    std::vector<std::pair<std::string, int>> bought;
    shop->onPurchaseShip.add(tw::Handler<const std::string&, int>::keyed(
        this, 0, [&](const std::string& id, int money) { bought.emplace_back(id, money); }));
    row(BoatStatType::purchased).f_PurchaseAttempt();
    EXPECT_EQ(bought, (std::vector<std::pair<std::string, int>>{{"feeder", 0}}));
    EXPECT_FALSE(shown(shop->purchaseButton) || shown(shop->boatPriceTxt));
    EXPECT_TRUE(shown(shop->upgradebutton) && shown(shop->customizebutton) && shown(shop->equipButton));
    EXPECT_EQ(save().equippedBoatId, "small");

    const GameSaveData_v1 after = restarted();
    EXPECT_EQ(after.score, 0);
    EXPECT_TRUE(record("feeder").GetIsBought());
    EXPECT_EQ(after.equippedBoatId, "small");
}

TEST_F(ShopTest, TheShipsCycleRoundBothWays) {
    open("{}");
    const int last = static_cast<int>(shop->allBoatStats.size()) - 1;
    ASSERT_EQ(last, 2);
    struct Step {
        bool next;
        int from, to;
    };
    for (const Step& s : {Step{true, last, 0}, Step{false, 0, last}, Step{true, 0, 1}, Step{false, 1, 0}}) {
        // Each step starts from a ship set here, so a wrong result in one doesn't carry over into
        // the next.
        shop->PreviewBoat(s.from);
        s.next ? shop->f_PreviewNextBoat() : shop->f_PreviewPreviousBoat();
        EXPECT_EQ(shop->currentIndexViewboat, s.to);
        EXPECT_EQ(shop->currentPreviewBoatId, shop->allBoatStats[static_cast<size_t>(s.to)].boatID);
    }
}

// With cargo aboard, equipping only warns; going on anyway switches ships and leaving the shop
// sails the new ship out, with the cargo left behind.
TEST_F(ShopTest, EquippingWarnsWhileCargoIsAboardAndLeavingSailsOutInTheEquippedShip) {
    buyFeederWithCargoAboard();
    // With a container aboard, the attempt stops at the warning and the equipped ship stays as it
    // was.
    shop->f_AttemptEquipBoat();
    EXPECT_TRUE(shown(shop->loseCargoWarning));
    EXPECT_EQ(save().equippedBoatId, "small");
    shop->HideCargoWarning();
    // Emptying the list stands in for delivering the cargo, so the next attempt has nothing to
    // warn about and equips at once.
    ship->loadedContainers.clear();
    shop->f_AttemptEquipBoat();
    EXPECT_FALSE(shown(shop->loseCargoWarning));
    EXPECT_EQ(save().equippedBoatId, "feeder");
    EXPECT_FALSE(shown(shop->equipButton));
    EXPECT_EQ(restarted().equippedBoatId, "feeder");

    // The check above left a started game whose shop isn't open, and open() starts the game
    // itself, so it needs another new engine. Its empty argument keeps the feeder equipped in the
    // store.
    restartEngine();
    open("");
    int left = 0;
    shop->onLeaveShop.add(tw::Handler<>::keyed(this, 0, [&] { ++left; }));
    shop->LeaveShop();
    wait(0.1);
    GameManager& manager = *GameManager::instance();
    EXPECT_EQ(left, 1);
    EXPECT_EQ(manager.GetActiveShip()->boatId, "feeder");
    // The cast makes both sides pointers to the same base; the interface part of an object can lie
    // at another address than the object.
    EXPECT_EQ(manager.currentControllable.get(), static_cast<IControllable*>(manager.GetActiveShip()->cl_boatcontroller.get()));
    EXPECT_FALSE(port->dockedShip);
    EXPECT_FALSE(CanvasManager::instance()->shopCanvas->activeSelf());
    EXPECT_TRUE(CanvasManager::instance()->scoreCanvas->activeSelf());
    // Outside the shop a model stands exactly for a ship owned and not sailed: the starter ship now.
    for (const BoatPreview& preview : shop->boatPreviewer->boatpreviews)
        EXPECT_EQ(preview.boatObj->activeSelf(), preview.boatId == "small") << preview.boatId;
}

TEST_F(ShopTest, SwitchingShipsAnywayLosesTheCargoAboardAndSailsOutInTheOtherShip) {
    tw::Ref<Container> cargo = buyFeederWithCargoAboard();
    shop->f_AttemptEquipBoat();
    // Unlike the attempt, this call equips without being held back by the cargo. The container is
    // checked only after leaving the shop, when the ships have changed over.
    shop->f_Equipboat();  // the warning's "Switch anyway"
    shop->LeaveShop();
    wait(0.1);
    EXPECT_FALSE(cargo);
    EXPECT_TRUE(ship->loadedContainers.empty());
    // The pointer taken in open() still names the starter ship, which is now switched off, not
    // destroyed.
    EXPECT_FALSE(ship->gameObject().activeSelf());
    EXPECT_EQ(GameManager::instance()->GetActiveShip()->boatId, "feeder");
}

TEST_F(ShopTest, BackClosesTheWarningThenADrawerThenTheShop) {
    buyFeederWithCargoAboard();
    shop->f_AttemptEquipBoat();
    // Warning and drawer are now open together, so each back press has to close just one layer,
    // the topmost first.
    shop->upgradeMenu->Open();
    const auto back = [&] { shop->OnAction("SecondaryActionPressed"); };
    back();
    EXPECT_FALSE(shown(shop->loseCargoWarning));
    EXPECT_TRUE(shop->upgradeMenu->drawer->opened);
    back();
    EXPECT_FALSE(shop->upgradeMenu->drawer->opened);
    EXPECT_TRUE(shop->isActiveAndEnabled());
    back();
    EXPECT_FALSE(shop->isActiveAndEnabled());
    EXPECT_EQ(GameManager::instance()->GetActiveShip()->boatId, "small");  // nothing was equipped
    EXPECT_EQ(ship->loadedContainers.size(), 1u);                         // and the cargo is aboard
}

TEST_F(ShopTest, ASkinBoughtForDiamondsIsPaidSavedAndOfferedToWear) {
    open(R"({"diamonds":30})");
    int changes = 0, items = 0;
    GameManager::instance()->OnDiamondsChanged.add(tw::Handler<>::keyed(this, 0, [&] { ++changes; }));
    shop->onBuyItem.add(tw::Handler<>::keyed(this, 1, [&] { ++items; }));
    CustomizeMenu& menu = *shop->customizeMenu;
    menu.Open();
    EXPECT_EQ(menu.currentSkinPreviewIndex, 0);  // the skin in use, tried on first
    EXPECT_FALSE(shown(menu.equipButton));
    // The button is wrapped in a reference because shown() takes one.
    EXPECT_FALSE(shown(tw::Ref<tw::GameObject>(&menu.buyButton->gameObject())));
    menu.PreviewSkin(2);  // gold, 25 diamonds
    ShopCustomItem& buy = *menu.buyButton;
    EXPECT_TRUE(buy.gameObject().activeSelf());
    EXPECT_EQ(buy.buttonText->text(), "25");
    EXPECT_TRUE(buy.diamond->activeSelf());
    ASSERT_TRUE(buy.button->interactable());
    menu.BuySkin();
    EXPECT_EQ(save().diamonds, 5);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(items, 1);
    EXPECT_TRUE(shown(menu.equipButton));
    EXPECT_FALSE(buy.gameObject().activeSelf());
    // The refusal must come from ownership and show in both the return value and the balance,
    // which stays at 30 - 25 = 5.
    EXPECT_FALSE(shop->PurchaseCustomItem(buy));  // owned: never paid twice
    EXPECT_EQ(save().diamonds, 5);
    menu.EquipSkin();
    EXPECT_FALSE(shown(menu.equipButton));

    const GameSaveData_v1 after = restarted();
    EXPECT_EQ(after.diamonds, 5);
    EXPECT_EQ(record("small").currentSkinId, "gold");
    // A new record starts with "default", and the purchase is appended after it.
    EXPECT_EQ(record("small").boughtSkins, (std::vector<std::string>{"default", "gold"}));
}

TEST_F(ShopTest, AFlagBoughtForDiamondsIsFlownByTheShipAndItsModelAndFoundAfterARestart) {
    open(R"({"diamonds":20})");
    FlagsMenu& menu = *shop->flagsMenu;
    menu.Open();
    ASSERT_TRUE(menu.drawer->opened);
    EXPECT_EQ(menu.currentFlagPreviewIndex, 0);  // the flag in use, tried on first
    ShopCustomItem& buy = *menu.buyButton;
    menu.PreviewFlag(5);  // storm: 30 diamonds, 10 more than held
    BoatPreview& preview = *shop->boatPreviewer->find("small");
    EXPECT_EQ(preview.flag->flagShown(), "storm");  // hoisted on the model to be looked at
    EXPECT_FALSE(buy.button->interactable());
    EXPECT_EQ(buy.buttonText->text(), "Need 10 more");  // not in red alone
    EXPECT_FALSE(shop->PurchaseCustomItem(buy));
    menu.PreviewFlag(4);  // sunrise: 15 diamonds
    ASSERT_TRUE(buy.button->interactable());
    EXPECT_EQ(buy.buttonText->text(), "15");
    menu.BuyFlag();
    EXPECT_EQ(save().diamonds, 5);
    EXPECT_EQ(record("small").boughtFlags, (std::vector<std::string>{"default", "sunrise"}));
    ASSERT_TRUE(shown(menu.equipButton));
    menu.EquipFlag();
    menu.Close();
    EXPECT_EQ(preview.flag->flagShown(), "sunrise");
    shop->LeaveShop();
    ShipFlag* flown = ship->gameObject().getComponentInChildren<ShipFlag>(true);
    ASSERT_NE(flown, nullptr);
    EXPECT_EQ(flown->flagShown(), "sunrise");

    restarted();
    EXPECT_EQ(save().diamonds, 5);
    EXPECT_EQ(record("small").currentFlagId, "sunrise");
    wait(0.1);
    Ship* sailing = GameManager::instance()->GetActiveShip();
    EXPECT_EQ(sailing->gameObject().getComponentInChildren<ShipFlag>(true)->flagShown(), "sunrise");
}

TEST_F(ShopTest, AFlagStreamsAwayFromWhereTheShipGoesAndHangsAtRest) {
    open("{}");
    shop->LeaveShop();
    ShipFlag& flag = *ship->gameObject().getComponentInChildren<ShipFlag>(true);
    tw::Rigidbody& hull = *ship->cl_boatcontroller->rigidBody;
    struct Case {
        glm::vec3 velocity;
        bool streamsOut;
    };
    const Case cases[] = {{{0, 0, 0}, false}, {{0, 0, 15}, true}, {{15, 0, 0}, true}, {{-10, 0, -10}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.velocity.x * 100 + c.velocity.z);
        hull.setVelocity(c.velocity);
        flag.Fly(flag.flagShown());
        if (c.streamsOut) {
            EXPECT_GT(flag.streaming(), 0.99f);
            // Downwind of the ship's own motion, the breeze adding a little.
            EXPECT_GT(glm::dot(flag.flyDirection(), -glm::normalize(c.velocity)), 0.9f);
        } else {
            EXPECT_LT(flag.streaming(), 0.5f);  // the light breeze alone: it hangs
        }
    }
}

TEST_F(ShopTest, APreviewOfAnUnknownShipOrMismatchedBerthsWarnsAndMovesNothing) {
    open("{}");
    Boatpreviewer& previewer = *shop->boatPreviewer;
    SmoothFollow& follow = *GameCamera::instance()->smoothFollow;
    // The camera's target is remembered before the failed preview, since an unknown ship must not
    // send the camera elsewhere.
    tw::GameObject* target = follow.TargetCameraPosition();
    previewer.PreviewBoat("dinghy");
    EXPECT_TRUE(log.contains(tw::LogLevel::Warning, "Could not find the requested preview boat!"));
    EXPECT_EQ(follow.TargetCameraPosition(), target);

    const glm::vec3 before = previewer.boatpreviews[0].boatObj->transform().position();
    tw::GameObject& elsewhere = engine->createObject("Elsewhere");
    elsewhere.transform().setPosition({1, 2, 3});
    // Two berths don't match the number of preview models, so the whole placement is skipped, not
    // just the models without a berth. The berth lies away from the first model, so that a wrong
    // move would show.
    previewer.startSequence(previewer.IEPlaceBoat({&elsewhere, &elsewhere}));
    // The placement runs as a sequence over engine steps; 75 of them give an unwanted move time to
    // happen before the position is compared.
    wait(1.5);
    EXPECT_TRUE(log.contains(tw::LogLevel::Warning, "Amount transforms for previews given is different than boat previews array, skipping setting boat preview locations!"));
    EXPECT_EQ(previewer.boatpreviews[0].boatObj->transform().position(), before);
}

}  // namespace

// Every purchase is paid only with what the player has at the moment of the tap, whatever the
// button showed (the balance may have fallen since the page was drawn); with enough, it is paid,
// and it and the payment are stored at once. Skins are paid in dollars or in diamonds.
TEST_F(ShopTest, APurchaseIsCheckedAgainstTheBalanceAtTheTapThenPaidAndSaved) {
    enum class Kind { Ship, Upgrade, Skin };
    struct Case {
        const char* what;
        Kind kind;
        int price;
        bool diamonds;
        int skin;  // the skin's place on the ship's list
        const char* skinId;
    };
    const Case cases[] = {{"the feeder", Kind::Ship, 40000, false, 0, ""},
                          {"a top speed level", Kind::Upgrade, 1600, false, 0, ""},
                          {"a skin for dollars", Kind::Skin, 2500, false, 1, "harbour"},
                          {"a skin for diamonds", Kind::Skin, 25, true, 2, "gold"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (shop) restartEngine();
        const char* currency = c.diamonds ? "diamonds" : "score";
        open("{\"" + std::string(currency) + "\":" + std::to_string(c.price) + "}");
        auto balance = [&]() -> int& { return c.diamonds ? save().diamonds : save().score; };
        tw::ui::Button* button = nullptr;
        std::function<void()> tap;
        if (c.kind == Kind::Skin) {
            shop->customizeMenu->Open();
            shop->customizeMenu->PreviewSkin(c.skin);
            button = shop->customizeMenu->buyButton->button.get();
            tap = [&] { shop->customizeMenu->BuySkin(); };
        } else {
            if (c.kind == Kind::Ship) previewShip("feeder");
            ShopItem& item = row(c.kind == Kind::Ship ? BoatStatType::purchased : BoatStatType::topspeed);
            button = item.purchaseButton.get();
            tap = [&item] { item.f_PurchaseAttempt(); };
        }
        auto owned = [&] {
            switch (c.kind) {
                case Kind::Ship: return record("feeder").GetIsBought();
                case Kind::Upgrade: return record("small").GetSavedStatLevel(BoatStatType::topspeed) == 8;
                case Kind::Skin: break;
            }
            const auto& skins = record("small").boughtSkins;
            return std::find(skins.begin(), skins.end(), c.skinId) != skins.end();
        };
        ASSERT_TRUE(button && button->interactable());  // drawn while the balance covered it
        balance() = c.price - 1;
        tap();
        EXPECT_EQ(balance(), c.price - 1);
        EXPECT_FALSE(owned());
        balance() = c.price;
        tap();
        EXPECT_EQ(balance(), 0);
        EXPECT_TRUE(owned());
        // Killed right after the tap: only what was stored by then comes back.
        const std::string stored = store.getString(PreferenceKeys::saveRecordV1);
        restartEngine();
        storeSave(stored);
        startGame();
        EXPECT_EQ(c.diamonds ? save().diamonds : save().score, 0);
        EXPECT_TRUE(owned());
    }
}
