/*
 * Checks that a camera's motion blur switches on and strengthens with speed as seen along its
 * view. One manager is fed displacements, view directions and a time step in turn, so each case
 * starts from the state the one before it left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/FullscreenPass.h"
#include "engine/render/RenderSystem.h"
#include "game/ship/SpeedEffectsManager.h"
#include "support/TestEngine.h"

using namespace tide;

namespace {

// The blur of a camera moving at a speed, seen along its forward axes, with the default range
// of 20 to 40 m/s.
TEST(SpeedEffectsTest, TheBlurFollowsTheSpeedAlongTheCamerasView) {
    auto engine = twtest::makeTestEngine();
    auto render = tw::RenderSystem::createHeadless(*engine);
    tw::GameObject& camera = engine->createObject("Main Camera");
    addSpeedEffects(*engine, camera);
    auto* blur = camera.getComponent<SpeedEffectsManager>();
    ASSERT_TRUE(blur && blur->speedBlur);
    EXPECT_FALSE(blur->speedBlur->isActive()) << "off at first";

    const float diagonal = std::sqrt(0.5f);
    struct Case {
        std::string what;
        glm::vec3 velocity, forward;
        bool on;
        float strength;  // when on
    };
    const std::vector<Case> cases = {
        {"ahead at the range's start", {0, 0, 20}, {0, 0, 1}, false, 0.0f},
        {"ahead midway", {0, 0, 30}, {0, 0, 1}, true, 0.5f},
        {"ahead at the range's end", {0, 0, 40}, {0, 0, 1}, true, 1.0f},
        {"ahead beyond it", {0, 0, 90}, {0, 0, 1}, true, 1.0f},
        {"sideways, looking along z", {200, 0, 0}, {0, 0, 1}, false, 0.0f},
        {"sideways, looking diagonally", {30, 0, -30}, {diagonal, 0, diagonal}, true, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The manager takes distance and time, so 30 m/s goes in as 3 m over 0.1 s and gives (30 -
        // 20) / (40 - 20) = 0.5. The diagonal case fits the length of the component-wise product
        // of velocity and view, (21.2, 0, -21.2), which is 30 m/s; a dot product would give 0.
        blur->apply(c.velocity * 0.1f, c.forward, 0.1f);
        EXPECT_EQ(blur->speedBlur->isActive(), c.on);
        if (c.on) EXPECT_NEAR(blur->speedBlurPostProcessMaterial->getFloat("Strength"), c.strength, 1e-4f);
    }
}

}  // namespace
