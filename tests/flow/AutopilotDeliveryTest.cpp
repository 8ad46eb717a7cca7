// The autopilot plays one whole delivery from a fresh save through the player's controls, in the
// real game scene headless: sail to the nearest port and dock, load an order with the crane,
// sail to its destination, dock and deliver it, with no warning on the way or at the quit. Long in
// game time (minutes); `ctest -L flow`.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/bot/Autopilot.h"
#include "game/bot/GameReport.h"
#include "support/GameFixture.h"

namespace {

constexpr double kFrame = 1.0 / 30.0;         // s per frame; physics steps stay at 0.02 s
constexpr double kMostGameSeconds = 1200.0;  // generous: a delivery takes a few minutes

class AutopilotDeliveryTest : public twtest::GameFixture {};

TEST_F(AutopilotDeliveryTest, DeliversOneOrderFromAFreshSave) {
    tw::Random::initState(11);  // the same orders every run
    addPlayerInput();
    tide::Autopilot& pilot = tide::startAutopilot(*engine, *driver, false);
    startGame();
    while (!pilot.finished() && engine->time().time < kMostGameSeconds) engine->step(kFrame);

    const nlohmann::ordered_json state = tide::describeGame();
    ASSERT_EQ(pilot.stage(), tide::Autopilot::Stage::Done) << "stopped " << pilot.gaveUpReason() << "\n"
                                                           << state.dump(2);
    EXPECT_EQ(state["completedOrders"], 1);
    EXPECT_GE(state["deliveredContainers"].get<int>(), 1);
    EXPECT_EQ(state["autopilot"]["containersDelivered"], state["deliveredContainers"]);
    ASSERT_TRUE(pilot.deliverySeconds());
    EXPECT_GT(*pilot.deliverySeconds(), 0.0);
    EXPECT_GT(state["money"].get<int>(), 0);  // the delivery paid
    // It played through the controls: no stage was cut short, and never got caught on the way.
    EXPECT_FALSE(log.contains(tw::LogLevel::Error, "Autopilot: gave up"));
    const double seconds = *pilot.deliverySeconds();
    // Ordinary play is quiet, up to the quit (which takes the autopilot along).
    engine->quit();
    for (const tw::LogLine& line : log.lines) {
        EXPECT_EQ(line.level, tw::LogLevel::Log) << line.message;
        EXPECT_EQ(line.message.find("caught on something"), std::string::npos) << line.message;
    }
    std::cout << "[ delivery ] " << seconds << " s of game time\n";
}

}  // namespace
