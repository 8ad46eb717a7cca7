/*
 * Checks how a boat answers throttle, steering, boost, the stuck timer, teleporting and the rescue
 * video, and how speed labels are rounded. The first tests drive a single hand-built hull through
 * its controller, engine and rigid body, stepping simulated time so that forces and speeds can be
 * compared with exact figures. Later ones start the whole game scene and take the ships, ports and
 * ad service from its managers, so the scene has to be started before those are read. The last
 * tests measure real ships on the open sea and replay a recorded input script through the input
 * system.
 */
#include <map>

#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/port/GameManager.h"
#include "game/core/AdManager.h"
#include "game/port/Container.h"
#include "game/port/Port.h"
#include "game/ship/BoatController.h"
#include "game/ship/BoatEngine.h"
#include "game/ship/DrawSpeed.h"
#include "game/ship/Ship.h"
#include "game/core/BaseBoatStatsHelper.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

// A ship-like body on a frictionless plane of water: no gravity, the sailing drag, the engine
// at the stern.
class BoatControlTest : public twtest::GameFixture {
protected:
    // The hull stays inactive until the body, engine and controller refer to one another, so the
    // boat only goes live fully wired. The mass, drag and 0.02 s step chosen here are what the
    // expected numbers in the tests below rest on; changing one of them changes those figures.
    void SetUp() override {
        GameFixture::SetUp();
        tw::GameObject& hull = engine->createObject("Boat");
        hull.setActive(false);
        body = &hull.addComponent<tw::Rigidbody>();
        body->setMass(1000.0f);
        body->setUseGravity(false);
        body->setDrag(0.3f);
        body->setAngularDrag(1.0f);
        hull.addComponent<tw::BoxCollider>(glm::vec3(4, 2, 10));
        controller = &hull.addComponent<BoatController>();
        tw::GameObject& stern = engine->createObject("Engine", &hull.transform());
        stern.transform().setLocalPosition({0, 0, -4});
        boatEngine = &stern.addComponent<BoatEngine>();
        boatEngine->rigidBody = body;
        controller->engine = boatEngine;
        hull.setActive(true);
    }
    void sail(double seconds) { engine->run(seconds, 0.02); }
    // Metres per second, including any vertical part; callers multiply by 3.6 to compare with
    // km/h.
    float speed() const { return glm::length(body->velocity()); }

    tw::Rigidbody* body = nullptr;
    BoatController* controller = nullptr;
    BoatEngine* boatEngine = nullptr;
};

TEST_F(BoatControlTest, FullThrottleSettlesAtTheTopSpeed) {
    boatEngine->SetNewTopspeed(15.0f);
    // The force must make up for drag at the top speed: 15 km/h is 4.1667 m/s, and 1000 kg x
    // 4.1667 x 0.3 gives 1250 N. Damping acts within the same 0.02 s step as the thrust, so this
    // is divided by 1 - 0.3 x 0.02 = 0.994, which gives 1257.54.
    EXPECT_NEAR(boatEngine->precalculatedforce, 1257.54f, 0.01f);
    boatEngine->SetNewTopspeed(5 * 7.5f);  // a top-speed level of 5
    controller->forwardThrottle = 1.0f;
    // With a drag of 0.3 the speed closes in on its limit with a time constant of about 3.3 s, so
    // 60 s leaves no measurable gap.
    sail(60.0);
    EXPECT_NEAR(speed() * 3.6f, 37.5f, 0.05f);
    EXPECT_NEAR(boatEngine->currentSpeedKmh, 37.5f, 0.05f);
}

TEST_F(BoatControlTest, BoostDoublesThrustAndDrainsOnlyWhileThrottled) {
    boatEngine->SetNewTopspeed(15.0f);
    // Far more than the tank holds, to show that the surplus is cut off at the maximum.
    boatEngine->AddBoost(100.0f);
    EXPECT_FLOAT_EQ(boatEngine->boostTimeLeft, boatEngine->maxBoostTime);
    EXPECT_FLOAT_EQ(boatEngine->BoostFillAmount(), 1.0f);
    boatEngine->boostTimeLeft = 0.5f;
    controller->forwardThrottle = 1.0f;
    // Exactly one step: the force read next is that of the latest step, and 0.02 s of boost is
    // used, leaving 0.48 s.
    sail(0.02);
    EXPECT_NEAR(glm::length(boatEngine->curForwardForce), 2 * boatEngine->precalculatedforce, 1e-2f);
    controller->forwardThrottle = 0.0f;
    sail(2.0);  // drifting uses no boost
    EXPECT_NEAR(boatEngine->boostTimeLeft, 0.48f, 1e-4f);
    controller->forwardThrottle = -1.0f;  // reverse is boosted too
    // Uses up precisely the 0.48 s left. One more step is then needed to see a force without the
    // doubling.
    sail(0.48);
    EXPECT_NEAR(boatEngine->boostTimeLeft, 0.0f, 1e-4f);
    EXPECT_FALSE(boatEngine->HasBoost());
    sail(0.02);  // astern, the thrust holds the astern share of the top speed
    EXPECT_NEAR(glm::length(boatEngine->curForwardForce),
                boatEngine->precalculatedforce * boatEngine->asternSpeedFraction, 1e-2f);
}

TEST_F(BoatControlTest, PositiveSteeringTurnsTheBowRight) {
    boatEngine->SetNewTopspeed(30.0f);
    controller->forwardThrottle = 1.0f;
    controller->sidewaysThrottle = 1.0f;
    sail(3.0);
    // The bow starts along +z with +x to its right, so a positive x in the forward vector means a
    // turn to starboard.
    EXPECT_GT(body->transform().forward().x, 0.05f);
}

TEST_F(BoatControlTest, OnlyTheBoatAxesReachTheController) {
    controller->OnAxisInput("PrimaryVertical", 0.7f);
    controller->OnAxisInput("PrimaryHorizontal", -0.4f);
    controller->OnAxisInput("boat_rotate_game_camera", 0.5f);
    // Sent last and with a value of its own, so that it would show up in the checks below if the
    // controller mistook it for one of its axes.
    controller->OnAxisInput("SecondaryVertical", 1.0f);
    EXPECT_FLOAT_EQ(controller->forwardThrottle, 0.7f);
    EXPECT_FLOAT_EQ(controller->sidewaysThrottle, -0.4f);
    // The camera axis arrives scaled by ten: 0.5 becomes 5.0, while the two throttles are stored
    // as received.
    EXPECT_FLOAT_EQ(controller->cameraInput, 5.0f);
}

TEST_F(BoatControlTest, StuckTimerCountsOnlyWhileThrottledAndStill) {
    auto& button = engine->createObject("ResetBoatButton").addComponent<tw::ui::Button>();
    button.gameObject().setActive(false);
    controller->resetBoatButton = &button;
    // A kinematic body ignores forces, so the engine can push at full throttle while the speed
    // stays zero, which is the state the timer looks for.
    body->setKinematic(true);  // held against an obstacle
    controller->forwardThrottle = 1.0f;
    sail(5.1);
    EXPECT_TRUE(controller->rescueOffered());
    controller->forwardThrottle = 0.3f;  // released throttle: neither counts on nor resets
    // Taken after the throttle is eased but before time runs on, so any counting during the next
    // second would show as a difference.
    float idle = controller->idleTime;
    sail(1.0);
    EXPECT_FLOAT_EQ(controller->idleTime, idle);
    body->setKinematic(false);
    // The throttle is still at 0.3 here, so it is the motion alone that clears the timer and
    // withdraws the offer.
    body->setVelocity({0, 0, 3});  // moving again
    sail(0.02);
    EXPECT_FALSE(controller->rescueOffered());
    EXPECT_EQ(controller->idleTime, 0.0f);
}

TEST_F(BoatControlTest, TeleportKeepsTheCargoInPlaceOnBoard) {
    auto& ship = engine->createObject("Ship").addComponent<Ship>();
    controller->ship = &ship;
    auto& box = engine->createObject("container").addComponent<Container>();
    box.transform().setPosition(body->transform().transformPoint({1, 2, 3}));
    // The teleport finds its cargo through the ship's list; the box is not a child of the hull and
    // would not follow it by the transform hierarchy.
    ship.AddToContainerList(&box);
    tw::GameObject& target = engine->createObject("spawn");
    target.transform().setPosition({500, 0, -200});
    target.transform().setEulerAngles({0, 90, 0});
    controller->TeleportTo(target.transform());
    EXPECT_NEAR(glm::distance(body->transform().position(), glm::vec3(500, 0, -200)), 0.0f, 1e-3f);
    // A quarter turn about y maps (x, y, z) to (z, y, -x), so the box should end at (503, 2,
    // -201), its forward axis swung from +z to +x.
    glm::vec3 expected = glm::vec3(500, 0, -200) + glm::vec3(3, 2, -1);  // (1,2,3) turned by 90 degrees
    EXPECT_NEAR(glm::distance(box.transform().position(), expected), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(box.transform().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
}

TEST(DrawSpeedTest, LabelsRoundHalvesToEven) {
    DrawSpeed draw;
    // Counting the vertical 5 m/s would make the speed 11.18 m/s and the label more than 21 kts.
    EXPECT_EQ(draw.speedText({10, 5, 0}), "19 kts");  // 19.08, vertical motion ignored
    draw.unitSystem = DrawSpeed::UnitSystem::mph;
    EXPECT_EQ(draw.speedText({0, 0, 10}), "23 mph");
    draw.unitSystem = DrawSpeed::UnitSystem::kmh;
    EXPECT_EQ(draw.speedText({0, 0, 10}), "36 kmh");
    // Together with the next check this tells the rounding modes apart: rounding halves up would
    // give 19 here, while 19.5 becomes 20 either way.
    EXPECT_EQ(draw.speedText({0, 0, 18.5f / 3.6f}), "18 kmh");
    EXPECT_EQ(draw.speedText({0, 0, 19.5f / 3.6f}), "20 kmh");
    draw.drawPrefix = true;
    draw.drawSuffix = false;
    EXPECT_EQ(draw.speedText({0, 0, 0}), "kmh 0");
}

class RescueTest : public twtest::GameFixture {};

TEST_F(RescueTest, ARescueVideoBringsTheShipToTheNearestSpawnPoint) {
    startGame();
    GameManager& gm = *GameManager::instance();
    BoatController& c = *gm.GetActiveShip()->cl_boatcontroller;
    Port* bergen = gm.f_GetPortInfo(Destination::Bergen);
    // Thirty metres off, well beyond the 5 m used below to decide whether the ship was brought
    // back, yet still nearest to this port.
    glm::vec3 nearBergen = bergen->portBoatSpawnLocation->transform().position() + glm::vec3(30, 0, 0);
    c.transform().setPosition(nearBergen);
    EXPECT_EQ(c.GetClosestSpawnPoint(), &bergen->portBoatSpawnLocation->transform());
    engine->run(1.0, 0.05);
    auto& service = tw::RewardedVideoService::get();
    struct Outcome {
        bool fail, skip, rescued;
    } cases[] = {{true, false, false}, {false, true, true}, {false, false, true}};
    // The ship is put back off the port for each case, since a successful rescue in one would
    // otherwise pass for a rescue in the next.
    for (const auto& o : cases) {
        c.transform().setPosition(nearBergen);
        // The failure has to be requested before the reset starts the video.
        if (o.fail) service.failNextVideo();
        c.ResetBoat();
        // Runs just past the point from which a video may be skipped; a skip still earns the
        // rescue.
        engine->run(service.settings.skipAfterSeconds + 0.1, 0.05);
        if (o.skip) service.skip();
        engine->run(service.settings.videoSeconds, 0.05);
        // The ship goes on floating while the remaining time runs out, so it is only expected near
        // the spawn point, not exactly on it.
        float d = glm::distance(c.transform().position(), bergen->portBoatSpawnLocation->transform().position());
        EXPECT_EQ(d < 5.0f, o.rescued) << "fail " << o.fail << " skip " << o.skip;
    }
    EXPECT_TRUE(log.contains(tw::LogLevel::Log, "Completed watching ad to reset boat."));
}

// Pressing the rescue button again after a failed video, or while the next one plays, still
// rescues the ship once when that video ends.
TEST_F(RescueTest, ARescueRetriedAfterAFailedVideoIsRewardedOnce) {
    startGame();
    GameManager& gm = *GameManager::instance();
    BoatController& c = *gm.GetActiveShip()->cl_boatcontroller;
    engine->run(1.0, 0.05);
    auto& service = tw::RewardedVideoService::get();
    int reports = 0;
    struct Counter {
        int* n;
        void count(const std::string&, int, int) { ++*n; }
    } counter{&reports};
    // Counts the reports sent to listeners, separately from the log lines that count the rescues
    // themselves. The counter and the integer it points to are locals, so they must live as long
    // as the event can fire in this test.
    AdManager::instance()->onWatchedRewardAd.add(&counter, &Counter::count);
    auto rescues = [&] {
        int n = 0;
        // Adds one for each matching line; the log is scanned afresh on each call, so the count
        // covers the test up to that moment.
        for (const auto& line : log.lines) n += line.message == "Completed watching ad to reset boat.";
        return n;
    };
    service.failNextVideo();
    c.ResetBoat();
    engine->run(service.settings.videoSeconds, 0.05);
    // The retry is only meaningful once the failed video is off the screen, so the test stops here
    // if it is still showing.
    ASSERT_FALSE(service.isShowing());
    EXPECT_EQ(rescues(), 0);
    c.ResetBoat();
    // A second press while the retry is playing. If each press left its own reward handler behind,
    // the ship would be rescued more than once when the video ends.
    c.ResetBoat();
    engine->run(service.settings.videoSeconds + 0.5, 0.05);
    EXPECT_EQ(rescues(), 1);
    EXPECT_EQ(reports, 1);
    // A handler left over here would be called by a later video that has nothing to do with a
    // rescue.
    EXPECT_TRUE(AdManager::instance()->onShouldReward.empty());
}

TEST_F(RescueTest, EqualDistancesPickTheEarlierPort) {
    startGame();
    GameManager& gm = *GameManager::instance();
    BoatController& c = *gm.GetActiveShip()->cl_boatcontroller;
    glm::vec3 a = gm.cl_allports[0]->portBoatSpawnLocation->transform().position();
    glm::vec3 b = gm.cl_allports[1]->portBoatSpawnLocation->transform().position();
    // The midpoint is equally far from both spawn points, so a later port may replace the current
    // pick only when it is strictly nearer. The case relies on no third port lying closer to that
    // point.
    c.transform().setPosition((a + b) * 0.5f);
    EXPECT_EQ(c.GetClosestSpawnPoint(), &gm.cl_allports[0]->portBoatSpawnLocation->transform());
}

}  // namespace

namespace {

class SailingTest : public twtest::GameFixture {};

// Every ship as built for the game, on the game's open sea, at its lowest and highest top-speed
// level: once settled at full throttle, its mean speed over 10 s (several waves) is its level x
// 7.5 km/h within 3 %, and full astern the engine's astern share of it. All ships sail at once,
// side by side, far apart.
TEST_F(SailingTest, EveryShipHoldsItsTopSpeedAheadAndAstern) {
    startGame();
    GameManager& gm = *GameManager::instance();
    if (auto* surface = engine->find("Ocean")) surface->setActive(false);  // only looks; the hulls query the sea themselves
    const auto& catalogue = *BaseBoatStatsHelper::instance();
    struct Run {
        int levelEnd;  // 0: lowest level, 1: highest
        // Each level's run ahead comes before its run astern, because the astern run is compared
        // with the mean speed stored by the one ahead. In the other order the map would yield 0
        // and the comparison would fail.
        float throttle;
    } runs[] = {{0, 1.0f}, {0, -1.0f}, {1, 1.0f}, {1, -1.0f}};
    std::map<std::string, float> aheadKmh[2];
    for (const Run& run : runs) {
        std::vector<BoatController*> boats;
        for (size_t i = 0; i < gm.allShips.size(); ++i) {
            Ship& ship = *gm.allShips[i];
            ship.gameObject().setActive(true);
            BoatController& c = *ship.cl_boatcontroller;
            // Lanes 150 m apart in open water, each ship facing the way it will go.
            glm::vec3 start(-150.0f + 150.0f * float(i), 0.0f, 350.0f);
            // Ahead the bow points to -z, astern to +z, so both runs cover the same water towards
            // -z.
            c.transform().setPositionAndRotation(start, tw::eulerToQuat({0, run.throttle > 0 ? 180.0f : 0.0f, 0}));
            // Clears the motion left from the previous run, which went the other way relative to
            // the hull.
            c.rigidBody->setVelocity(glm::vec3(0.0f));
            c.rigidBody->setAngularVelocity(glm::vec3(0.0f));
            int level = catalogue.GetBaseBoatStatsForId(ship.boatId)->GetMinMaxLevelRange(BoatStatType::topspeed)[run.levelEnd];
            c.engine->SetNewTopspeed(float(level) * 7.5f);
            c.forwardThrottle = run.throttle;
            boats.push_back(&c);
        }
        ASSERT_EQ(boats.size(), 3u);
        engine->run(20.0, 0.02);  // settling
        std::vector<double> sum(boats.size(), 0.0);
        constexpr int kSteps = 500;  // 10 s
        // Stepped one at a time so that the speed is sampled after every step: 500 x 0.02 s gives
        // the 10 s mean.
        for (int step = 0; step < kSteps; ++step) {
            engine->step(0.02);
            for (size_t i = 0; i < boats.size(); ++i) {
                glm::vec3 v = boats[i]->rigidBody->velocity();
                // Horizontal speed only, as heaving on the waves would otherwise add to the mean.
                sum[i] += glm::length(glm::vec2(v.x, v.z)) * 3.6;
            }
        }
        for (size_t i = 0; i < boats.size(); ++i) {
            const std::string& id = boats[i]->ship->boatId;
            float top = boats[i]->engine->topspeedKmh;
            if (run.throttle < 0) top *= boats[i]->engine->asternSpeedFraction;
            float mean = float(sum[i] / kSteps);
            EXPECT_NEAR(mean, top, top * 0.03f) << id << " at " << top << " km/h, throttle " << run.throttle;
            if (run.throttle > 0)
                aheadKmh[run.levelEnd][id] = mean;
            else
                EXPECT_LT(mean, aheadKmh[run.levelEnd][id]) << id << ": astern outruns ahead";
        }
    }
}

}  // namespace

#include <fstream>
#include <sstream>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputDriver.h"
#include "engine/ui/UiSystem.h"
#include "game/input/InterfaceLocator.h"

namespace {

// The demonstration script, replayed headless through the real joystick and pointer routing,
// sails the starter ship away from its port towards the next spawn point.
TEST_F(SailingTest, TheSailScriptTakesTheShipOutTowardsAnotherPort) {
    // The interface and the driver both work on this input system, so it is created first and, as
    // a local, destroyed last.
    tw::InputSystem input(*engine);
    auto ui = std::make_unique<tw::ui::UiSystem>(*engine, &input.pointers());
    tw::ScriptedInputDriver driver(input, interfaceLocator(*engine));
    // Built from the source directory, so the test does not depend on where it is started.
    std::ifstream file(std::string(TIDEWRIGHT_SOURCE_DIR) + "/scripts/demo/sail.txt");
    ASSERT_TRUE(file) << "the demo script is missing";
    std::stringstream text;
    text << file.rdbuf();
    // The script's times count from the splash; the test starts on the game scene at once.
    driver.play(tw::InputScript::parse(text.str(), "sail.txt"));
    startGame();
    GameManager& gm = *GameManager::instance();
    BoatController& c = *gm.GetActiveShip()->cl_boatcontroller;
    glm::vec3 start = c.transform().position();
    engine->run(40.0, 1.0 / 50.0);
    glm::vec3 end = c.transform().position();
    EXPECT_GT(glm::distance(start, end), 100.0f);
    float before = 1e9f, after = 1e9f;  // the nearest other spawn point gets closer
    // Starts at 1 to leave out the home port: its spawn point is close at the start, and the
    // minimum could then never shrink by 100 m.
    for (size_t i = 1; i < gm.cl_allports.size(); ++i) {
        glm::vec3 spawn = gm.cl_allports[i]->portBoatSpawnLocation->transform().position();
        before = std::min(before, glm::distance(start, spawn));
        // Each minimum is taken on its own, so the nearest port at the end need not be the one
        // that was nearest at the start.
        after = std::min(after, glm::distance(end, spawn));
    }
    EXPECT_LT(after, before - 100.0f);
    engine->quit();
    // Released by hand after the engine has quit, while the driver and the input system whose
    // pointers it uses still exist.
    ui.reset();
}

}  // namespace
