// The speed test scene: the ships lined up side by side, started together, and each one's
// measured top speed reported against its stats.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/content/BoatSpeedsScene.h"
#include "game/content/GameScene.h"
#include "game/bot/GameReport.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "game/shop/BoatSpeedsSceneManager.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

class BoatSpeedsTest : public twtest::GameFixture {
protected:
    // Throws rather than asserting, because gtest's fatal ASSERT macros only compile in functions
    // returning void and this one returns the manager. The single step after loading runs one
    // frame of the scene before the manager is looked up.
    BoatSpeedsSceneManager& start() {
        tide::registerGameScenes(*engine);
        engine->loadSceneNow(kBoatSpeedsScene);
        engine->step(1.0 / 60.0);
        auto managers = engine->findObjectsOfType<BoatSpeedsSceneManager>();
        if (managers.empty()) throw std::runtime_error("no speed test");
        return *managers.front();
    }
    void run(double seconds) {
        // The small slack absorbs the rounding error that builds up in t, so run(1.0) takes
        // exactly 50 steps and never a 51st.
        for (double t = 0; t < seconds - 1e-9; t += 0.02) engine->step(0.02);
    }
};

TEST_F(BoatSpeedsTest, EveryShipStandsInLineAndHoldsItsTopSpeedAtItsLevel) {
    // Type 2 is top speed, so this puts the feeder at level 10 although its type 0 entry says it
    // is not bought. It is stored before the scene loads.
    storeSave(R"({"syncedBoatStats":[{"boatId":"feeder","boughtUpgrades":[{"type":0,"level":0},{"type":2,"level":10}]}]})");
    BoatSpeedsSceneManager& speeds = start();
    run(1.0);
    ASSERT_TRUE(speeds.enginesStarted());
    ASSERT_EQ(speeds.theShips.size(), 3u);
    for (size_t i = 0; i < speeds.theShips.size(); ++i)  // side by side, 20 m apart
        EXPECT_NEAR(speeds.theShips[i]->cl_boatcontroller->transform().position().x, 20.0f * float(i + 1), 0.5f) << i;
    // With the first second this makes 30 s, three times the roughly 10 s the mean covers, which
    // leaves time to accelerate.
    run(29.0);
    const nlohmann::ordered_json report = describeGame();  // what --print-state prints here
    ASSERT_EQ(report["boatSpeeds"].size(), 3u);
    const std::vector<std::string> ids{"small", "feeder", "panamax"};
    // Each works out at 7.5 km/h per level: 7 gives 52.5, 10 gives 75, 9 gives 67.5.
    const std::vector<double> topSpeeds{52.5, 75.0, 67.5};  // levels 7, 10 (the save's), 9
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto& ship = report["boatSpeeds"][i];
        SCOPED_TRACE(ids[i]);
        EXPECT_EQ(ship["id"], ids[i]);
        EXPECT_DOUBLE_EQ(ship["topSpeedKmh"].get<double>(), topSpeeds[i]);
        EXPECT_NEAR(ship["meanOverSeconds"].get<double>(), 10.0, 0.05);
        // The tolerance scales with the ship: 3% of 75 km/h allows 2.25 either way.
        EXPECT_NEAR(ship["meanSpeedKmh"].get<double>(), topSpeeds[i], topSpeeds[i] * 0.03);
    }
    EXPECT_LT(report["worstError"].get<double>(), 0.03);
}

}  // namespace
