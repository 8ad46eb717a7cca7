/*
 * Tests the two ways of pointing at something in the world from the screen. TransformIndicator
 * picks a state from the target's place relative to the camera and shows the matching marker or
 * arrow, while OffOnScreenIndicator works out a position in pixels for one element. Both are asked
 * directly for given points, and the first is also run through engine steps with a real target
 * object.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/OffOnScreenIndicator.h"
#include "game/camera/TransformIndicator.h"
#include "support/TestEngine.h"

using namespace tide;

namespace {

// A camera at the origin looking along +z, 1280 x 720 pixels.
class IndicatorTest : public ::testing::Test {
protected:
    IndicatorTest() {
        camera.setPixelSize({1280, 720});
        camera.farClip = 1000.0f;
    }
    // The image gives the indicator something to tint with the target's colour.
    tw::ui::RectTransform& part(const char* name) {
        auto& r = tw::ui::RectTransform::create(*engine, name);
        r.gameObject().addComponent<tw::ui::Image>();
        return r;
    }
    std::unique_ptr<tw::Engine> engine = twtest::makeTestEngine();
    tw::Camera& camera = engine->createObject("camera").addComponent<tw::Camera>();
};

TEST_F(IndicatorTest, StatesFollowWhereTheTargetIs) {
    tw::GameObject& holder = engine->createObject("indicator");
    // The holder stays inactive while the parts are assigned, so all three are in place when it is
    // switched on.
    holder.setActive(false);
    auto& indicator = holder.addComponent<TransformIndicator>();
    indicator.OnScreenIndicator = &part("marker");
    indicator.RightOffScreenIndicator = &part("right");
    indicator.LeftOffScreenIndicator = &part("left");
    holder.setActive(true);
    EXPECT_FALSE(indicator.enabled());  // hidden until it has a target
    EXPECT_FALSE(indicator.OnScreenIndicator->gameObject().activeSelf());

    using S = TransformIndicator::State;
    struct Case {
        glm::vec3 target;
        S state;
    };
    // The target at 5000 is beyond the far clip of 1000 and still counts as on screen. One
    // straight behind has no nearer side and goes right. At 50 ahead or 60 behind the target is
    // close enough to need no pointer.
    for (const Case& c : {Case{{0, 0, 5000}, S::OnScreen}, Case{{0, 0, -5000}, S::OffScreenRight},
                          Case{{-3000, 0, 10}, S::OffScreenLeft}, Case{{3000, 0, 10}, S::OffScreenRight},
                          Case{{0, 0, 50}, S::None}, Case{{0, 0, -60}, S::None}})
        EXPECT_EQ(indicator.stateFor(camera, c.target), c.state) << c.target.x << " " << c.target.z;

    tw::GameObject& target = engine->createObject("target");
    target.transform().setPosition({-3000, 0, 10});
    indicator.SetTarget(&target, tw::hexColor(0xff0000));
    engine->step(0.02);
    EXPECT_EQ(indicator.currentState(), S::OffScreenLeft);
    EXPECT_TRUE(indicator.LeftOffScreenIndicator->gameObject().activeSelf());
    EXPECT_FALSE(indicator.OnScreenIndicator->gameObject().activeSelf());
    EXPECT_EQ(indicator.LeftOffScreenIndicator->gameObject().getComponent<tw::ui::Image>()->color,
              tw::hexColor(0xff0000));
    // Coming close must also put away the arrow that was showing, not just change the state.
    target.transform().setPosition({0, 0, 30});
    engine->step(0.02);
    EXPECT_EQ(indicator.currentState(), S::None);
    EXPECT_FALSE(indicator.LeftOffScreenIndicator->gameObject().activeSelf());
}

TEST_F(IndicatorTest, ATargetBehindGoesToTheOppositeEdge) {
    auto& r = part("follower");
    auto& follow = r.gameObject().addComponent<OffOnScreenIndicator>();
    follow.clampBorderSize = {40, 30};
    // Behind and to the left: the mirrored projection lands right of centre, so the element
    // goes to the left edge; behind and to the right, the other way round.
    float xBehindLeft = follow.placementFor(camera, {-50, 0, -100}).x;
    float xBehindRight = follow.placementFor(camera, {50, 0, -100}).x;
    // Either pairing passes, as long as the two land on opposite edges. Targets behind go to the
    // very edge, without the border of 40.
    EXPECT_TRUE((xBehindLeft == 0.0f && xBehindRight == 1280.0f) || (xBehindLeft == 1280.0f && xBehindRight == 0.0f));
    glm::vec3 ahead = follow.placementFor(camera, {0, 0, 100});
    EXPECT_NEAR(ahead.x, 640.0f, 0.5f);
    // The depth comes back in z, here the 100 between camera and target.
    EXPECT_NEAR(ahead.z, 100.0f, 0.01f);
    // Ahead but far out of view to the right, so x is held at the border: 1280 - 40 = 1240.
    glm::vec3 far = follow.placementFor(camera, {10000, 0, 100});
    EXPECT_EQ(far.x, 1280.0f - 40.0f);
}

}  // namespace
