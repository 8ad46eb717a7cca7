// The same seed and the same input script replay the same voyage: the whole game, from the
// splash, run headless as the executable runs it (even 1/60 s frames), on one job thread and on
// all of them. The ship's place is compared bit for bit every second of game time, and the
// final state with it: the money, and what every order on offer pays (its price, bonuses and
// experience).
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputDriver.h"
#include "engine/jobs/JobSystem.h"
#include "engine/persist/MemoryPreferenceStore.h"
#include "engine/persist/Preferences.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/content/GameScene.h"
#include "game/bot/GameReport.h"
#include "game/port/GameManager.h"
#include "game/core/LevelLoader.h"
#include "game/input/InterfaceLocator.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "support/TestEngine.h"

namespace {

// Out of the first port and round to starboard (the game scene takes over at about 3.7 s).
constexpr const char* kVoyage = R"(
4.5  joystick BoatJoystick 0.9 1
18.5 joystick BoatJoystick 0 1
)";
constexpr double kSeconds = 20.0;
constexpr double kFrame = 1.0 / 60.0;

struct Voyage {
    std::vector<glm::vec3> shipEachSecond;
    std::string finalState;
    float nextDraw = 0.0f;  // the random stream after the run: the same draws were taken
};

// Looked up without making anything: during the splash there is no game manager yet.
glm::vec3 shipPosition(tw::Engine& engine) {
    auto* manager = engine.findObjectOfType<tide::GameManager>();
    tide::Ship* ship = manager ? manager->GetActiveShip() : nullptr;
    return ship && ship->cl_boatcontroller ? ship->cl_boatcontroller->transform().position() : glm::vec3(0.0f);
}

Voyage sail(uint64_t seed) {
    tw::MemoryPreferenceStore store;
    tw::Preferences::install(&store);
    tw::Random::initState(seed);
    Voyage voyage;
    {
        auto engine = twtest::makeTestEngine();
        tw::PhysicsSystem physics(*engine);
        auto render = tw::RenderSystem::createHeadless(*engine, 1280, 720);
        tw::AudioSystem audio(*engine, {.device = {tw::AudioOutput::Manual, {}}});
        tw::InputSystem input(*engine);
        tw::ui::UiSystem ui(*engine, &input.pointers(), render.get());
        tw::ScriptedInputDriver script(input, tide::interfaceLocator(*engine));
        script.play(tw::InputScript::parse(kVoyage));
        tide::registerGameScenes(*engine);
        engine->loadSceneNow(tide::SceneNames::splash);
        for (int frame = 1; frame <= static_cast<int>(kSeconds / kFrame + 0.5); ++frame) {
            engine->step(kFrame);
            if (frame % 60 == 0) voyage.shipEachSecond.push_back(shipPosition(*engine));
        }
        voyage.finalState = tide::describeGame().dump();
        voyage.nextDraw = tw::Random::value();
        engine->quit();  // components leave before the systems they use
    }
    tw::Preferences::install(nullptr);
    return voyage;
}

class SeedReplayTest : public ::testing::TestWithParam<int> {};

TEST_P(SeedReplayTest, TheSameSeedAndScriptSailTheSameVoyage) {
    tw::ScopedJobThreads threads(GetParam());
    const Voyage first = sail(7);
    const Voyage second = sail(7);
    ASSERT_EQ(first.shipEachSecond.size(), static_cast<size_t>(kSeconds));
    // It did sail: from its berth at 5 s to well away at the end.
    EXPECT_GT(glm::distance(first.shipEachSecond[4], first.shipEachSecond.back()), 50.0f);
    for (size_t s = 0; s < first.shipEachSecond.size(); ++s)
        EXPECT_EQ(first.shipEachSecond[s], second.shipEachSecond[s]) << "second " << s + 1;
    EXPECT_EQ(first.finalState, second.finalState);
    EXPECT_EQ(first.nextDraw, second.nextDraw);
}

INSTANTIATE_TEST_SUITE_P(JobThreads, SeedReplayTest, ::testing::Values(1, 0), [](const auto& info) {
    return info.param == 1 ? std::string("OneThread") : std::string("AllThreads");
});

}  // namespace
