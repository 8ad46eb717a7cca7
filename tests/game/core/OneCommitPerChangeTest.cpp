// Every change of value reaches the store in one commit: a purchase pays and delivers in one,
// a delivery keeps its experience, level and money in one, and the count that credits the money
// is one more. The store records the save record after each commit, so a game killed at any of
// those writes (each commit is whole or absent on disk) is one of the recorded states; each is
// started again and must come out as the state before or the state after.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/services/RewardedVideoService.h"
#include "game/port/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/PreferenceKeys.h"
#include "game/port/Port.h"
#include "game/port/SimpleDockingArea.h"
#include "game/port/menu/PortMenuController.h"
#include "game/port/menu/IState.h"
#include "game/summary/OrderMoneySummary.h"
#include "game/summary/OrderSummary.h"
#include "game/input/InputComponent.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "game/shop/CustomizeMenu.h"
#include "game/shop/Shop.h"
#include "game/shop/ShopCustomItem.h"
#include "game/shop/ShopItem.h"
#include "support/GameFixture.h"

using namespace tide;
namespace keys = tide::PreferenceKeys;

namespace {

/// Forwards to the fixture's store and keeps the save record's text after every commit.
class CommitRecorder final : public tw::PreferenceStore {
public:
    explicit CommitRecorder(tw::PreferenceStore& inner) : inner_(inner) {}
    std::vector<std::string> records;  // the save record after each commit, in order

    std::string getString(std::string_view key, std::string_view fallback) const override {
        return inner_.getString(key, fallback);
    }
    bool setString(std::string_view key, std::string_view value) override { return note(inner_.setString(key, value)); }
    bool setStrings(std::span<const TextWrite> writes) override { return note(inner_.setStrings(writes)); }
    int64_t getInt(std::string_view key, int64_t fallback) const override { return inner_.getInt(key, fallback); }
    bool setInt(std::string_view key, int64_t value) override { return note(inner_.setInt(key, value)); }
    bool hasKey(std::string_view key) const override { return inner_.hasKey(key); }
    tw::StoredKind kind(std::string_view key) const override { return inner_.kind(key); }
    bool copyValue(std::string_view from, std::string_view to) override { return note(inner_.copyValue(from, to)); }
    bool deleteKey(std::string_view key) override { return note(inner_.deleteKey(key)); }
    bool deleteAll() override { return note(inner_.deleteAll()); }

private:
    bool note(bool ok) {
        records.push_back(inner_.getString(keys::saveRecordV1, ""));
        return ok;
    }
    tw::PreferenceStore& inner_;
};

/// What a player owns, read from a stored record: the balances, the ports' experience, the
/// payouts not yet counted, and per ship what was bought (a ship's record made on first look,
/// holding nothing bought, owns nothing).
nlohmann::json holdings(const std::string& text) {
    nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    nlohmann::json out;
    for (const char* key : {"score", "diamonds", "portSaveData", "pendingPayouts"})
        out[key] = record.is_object() && record.contains(key) ? record[key] : nlohmann::json();
    out["ships"] = nlohmann::json::object();
    if (!record.is_object() || !record.contains("syncedBoatStats")) return out;
    for (const nlohmann::json& ship : record["syncedBoatStats"]) {
        nlohmann::json bought = nlohmann::json::object();
        for (const nlohmann::json& stat : ship.value("boughtUpgrades", nlohmann::json::array()))
            bought["upgrade " + std::to_string(stat.value("type", -1))] = stat.value("level", 0);
        for (const char* list : {"boughtSkins", "boughtFlags"})
            for (const nlohmann::json& id : ship.value(list, nlohmann::json::array()))
                if (id != "default") bought[std::string(list) + " " + id.get<std::string>()] = true;
        const bool owned = bought.value("upgrade 0", 0) > 0 || bought.size() > ship.value("boughtUpgrades", nlohmann::json::array()).size();
        if (owned) out["ships"][ship.value("boatId", "")] = bought;
    }
    return out;
}

class OneCommitPerChangeTest : public twtest::GameFixture {
public:  // the purchase table's steps reach the shop through the fixture
    void TearDown() override {
        tw::Preferences::install(&store);
        GameFixture::TearDown();
    }
    void wait(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.02) engine->step(0.02);
    }
    /// Starts from `save`, docks the starter ship at the first port and opens its shop.
    void openShop(const std::string& save) {
        storeSave(save);
        startGame();
        wait(0.1);
        port = GameManager::instance()->cl_allports[0].get();
        Ship* ship = GameManager::instance()->GetActiveShip();
        port->cl_dockingArea->OnDock.raise(ship->cl_boatcontroller.get());
        port->menuController->activeState->inputComponent->OnActionInput.raise("shop_pressed");
        shop = dynamic_cast<Shop*>(port->portShop.get());
        ASSERT_NE(shop, nullptr);
    }
    /// Records the commits `act` makes; returns the stored record before it. `changes` then
    /// holds each stored record that holds something else than the one before it (a commit that
    /// writes the same holdings again changes nothing a kill could tear).
    std::string recordCommits(const std::function<void()>& act) {
        const std::string before = store.getString(keys::saveRecordV1, "");
        recorder.records.clear();
        tw::Preferences::install(&recorder);
        act();
        tw::Preferences::install(&store);
        changes.clear();
        nlohmann::json last = holdings(before);
        for (const std::string& record : recorder.records)
            if (holdings(record) != last) {
                changes.push_back(record);
                last = holdings(record);
            }
        return before;
    }
    /// The game killed with `stored` on disk and started again: what the player then holds.
    nlohmann::json startedFrom(const std::string& stored) {
        restartEngine();
        store.deleteAll();
        storeSave(stored);
        startGame();
        return holdings(tw::toJsonText(GameState::instance()->data()));
    }
    ShopItem& row(BoatStatType type) {
        for (auto& item : shop->allShopItems)
            if (item->type == type) return *item;
        throw std::runtime_error("no row");
    }

    CommitRecorder recorder{store};
    std::vector<std::string> changes;
    Port* port = nullptr;
    Shop* shop = nullptr;
};

TEST_F(OneCommitPerChangeTest, EveryPurchaseIsOneCommitAndAKillAtItsWriteLeavesBeforeOrAfter) {
    struct Case {
        const char* name;
        const char* save;
        std::function<void(OneCommitPerChangeTest&)> prepare;  // looking, not buying
        std::function<void(OneCommitPerChangeTest&)> buy;
        const char* paidIn;  // the balance that falls
    } cases[] = {
        {"an upgrade", R"({"score":50000})", [](OneCommitPerChangeTest&) {},
         [](OneCommitPerChangeTest& t) { t.row(BoatStatType::topspeed).f_PurchaseAttempt(); }, "score"},
        {"a ship", R"({"score":50000})",
         [](OneCommitPerChangeTest& t) {
             while (t.shop->currentPreviewBoatId != "feeder") t.shop->f_PreviewNextBoat();
         },
         [](OneCommitPerChangeTest& t) { t.row(BoatStatType::purchased).f_PurchaseAttempt(); }, "score"},
        {"a skin for dollars", R"({"score":5000})",
         [](OneCommitPerChangeTest& t) {
             t.shop->customizeMenu->Open();
             t.shop->customizeMenu->PreviewSkin(1);  // harbour, $ 2500
         },
         [](OneCommitPerChangeTest& t) { t.shop->customizeMenu->BuySkin(); }, "score"},
        {"a skin for diamonds", R"({"diamonds":30})",
         [](OneCommitPerChangeTest& t) {
             t.shop->customizeMenu->Open();
             t.shop->customizeMenu->PreviewSkin(2);  // gold, 25 diamonds
         },
         [](OneCommitPerChangeTest& t) { t.shop->customizeMenu->BuySkin(); }, "diamonds"},
        {"a flag", R"({"diamonds":30})",
         [](OneCommitPerChangeTest& t) {
             ShopCustomItem& item = *t.shop->customizeMenu->buyButton;
             item.itemType = CustomItem::Flag;
             item.SetItemInfo("pennant", 10, InGameCurrency::Diamonds);
         },
         [](OneCommitPerChangeTest& t) { EXPECT_TRUE(t.shop->PurchaseCustomItem(*t.shop->customizeMenu->buyButton)); },
         "diamonds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openShop(c.save);
        c.prepare(*this);
        const std::string before = recordCommits([&] { c.buy(*this); });
        ASSERT_EQ(recorder.records.size(), 1u) << "commits of one purchase";
        ASSERT_EQ(changes.size(), 1u);
        const nlohmann::json was = holdings(before), is = holdings(changes[0]);
        EXPECT_LT(is[c.paidIn].get<int>(), was[c.paidIn].get<int>()) << "paid";
        EXPECT_NE(is["ships"], was["ships"]) << "and owned";
        // Killed before the commit or after it: the player holds exactly one of the two.
        EXPECT_EQ(startedFrom(before), was);
        EXPECT_EQ(startedFrom(changes[0]), is);
        restartEngine();
        store.deleteAll();
    }
}

TEST_F(OneCommitPerChangeTest, ADeliveryKeepsItsRewardInOneCommitAndAStartAfterAKillPaysIt) {
    storeSave(R"({"score":100})");
    startGame();
    tw::RewardedVideoService::get().settings.videoSeconds = 2.0f;
    wait(1.0);
    Port* seventh = GameManager::instance()->cl_allports.at(6).get();  // the port the summary shows first
    const CargoSet::DeliverySummary delivery{true, true, 3, 280, 1000, 560, 500};
    OrderSummary* summary = engine->findObjectOfType<OrderSummary>();
    const std::string before = recordCommits([&] {
        seventh->onOrderCompleted.raise(delivery);
        wait(0.5);
        ASSERT_EQ(recorder.records.size(), 1u) << "the order's completion is one commit";
        wait(7.0);  // the count pays
        summary->moneySummary->DoubleProfit();
        wait(3.0);  // the video plays and rewards
    });
    // Whatever else is saved on the way writes the same holdings again.
    ASSERT_EQ(changes.size(), 3u) << "completion, the count's credit, the video's extra";
    const nlohmann::json was = holdings(before);
    const nlohmann::json completed = holdings(changes[0]);
    const nlohmann::json credited = holdings(changes[1]);
    const nlohmann::json doubled = holdings(changes[2]);
    EXPECT_NE(completed["portSaveData"], was["portSaveData"]) << "the experience";
    EXPECT_EQ(completed["score"], 100);
    EXPECT_EQ(completed["pendingPayouts"], nlohmann::json::array({2400}));
    EXPECT_EQ(credited["score"], 2500);
    EXPECT_EQ(credited["pendingPayouts"], nlohmann::json::array());
    EXPECT_EQ(credited["portSaveData"], completed["portSaveData"]);
    EXPECT_EQ(doubled["score"], 4900);

    // Killed at each write: started again, the delivery is paid with its experience or not at all.
    struct Kill {
        const char* when;
        std::string stored;
        int score;
        bool experience;
    } kills[] = {
        {"before the completion", before, 100, false},
        {"during the count", changes[0], 2500, true},
        {"after the credit", changes[1], 2500, true},
        {"after the extra", changes[2], 4900, true},
    };
    for (const Kill& k : kills) {
        SCOPED_TRACE(k.when);
        log.clear();
        const nlohmann::json held = startedFrom(k.stored);
        EXPECT_EQ(held["score"], k.score);
        EXPECT_EQ(held["pendingPayouts"], nlohmann::json::array());
        EXPECT_EQ(held["portSaveData"] != was["portSaveData"], k.experience);
        EXPECT_EQ(log.contains(tw::LogLevel::Log, "Paid $ 2400 earned by 1 delivery whose summary had not counted it yet"),
                  k.stored == changes[0]);
        // The credit at the start is stored at once, and only once.
        EXPECT_EQ(holdings(store.getString(keys::saveRecordV1, ""))["score"], k.score);
    }
}

}  // namespace
