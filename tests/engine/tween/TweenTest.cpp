/*
 * Runs tweens on a fresh engine per test and checks the values they write, when they complete and
 * how many the tween system still counts. A tween is built by chained calls and advances as the
 * engine steps, so each expected number follows from the time stepped so far. The values land in a
 * transform or in a lambda that copies them to a local variable. Steps of 0.25 s stay below the
 * frame cap and add up exactly in binary.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "support/TestEngine.h"

using namespace tw;

namespace {

class TweenTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine> engine = twtest::makeTestEngine();
    GameObject& object = engine->createObject("crate");

    TweenSystem& tweens() { return *TweenSystem::of(*engine); }
    // Frames of 0.25 s: a frame advances game time by at most 1/3 s.
    void pass(double seconds) { engine->run(seconds, 0.25); }
};

TEST_F(TweenTest, MoveEndsExactlyAtItsDurationAndCompletesOnce) {
    int completions = 0;
    TweenHandle move = Tween::move(object, {10, 0, 4}, 1.0f).onComplete([&] { ++completions; });
    for (int i = 0; i < 3; ++i) engine->step(0.25);
    EXPECT_FLOAT_EQ(object.transform().position().x, 7.5f);
    EXPECT_FLOAT_EQ(object.transform().position().z, 3.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(move.isPlaying());

    engine->step(0.25);
    EXPECT_EQ(object.transform().position(), glm::vec3(10, 0, 4));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(move.isAlive());

    engine->step(0.25);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, SixtyFramesOfASixtiethEndASecondLongTweenOnTheSixtiethFrame) {
    int completions = 0;
    Tween::value(object, 0, 1, 1.0f, [](float) {}).onComplete([&] { ++completions; });
    // 1/60 has no exact binary form, so sixty of them may sum to slightly more or less than 1. The
    // test pins the end to the sixtieth frame, neither one early nor one late.
    engine->run(59.0 / 60.0);
    EXPECT_EQ(completions, 0);
    engine->step(1.0 / 60.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
    object.transform().setLocalPosition({0, 1, 0});
    Tween::moveLocalY(object, 5.0f, 1.0f).delay(0.5f);
    engine->step(0.25);
    EXPECT_FLOAT_EQ(object.transform().localPosition().y, 1.0f);

    object.transform().setLocalPosition({3, 2, 0});  // moved by something else while waiting
    pass(0.5);                               // 0.25 s of delay left, 0.25 s of play
    // A quarter of the way from 2 to 5 is 2.75. Had the start been read when the tween was made,
    // at y = 1, the result would be 2. The new x of 3 survives because the tween writes y alone.
    EXPECT_FLOAT_EQ(object.transform().localPosition().y, 2.75f);
    EXPECT_FLOAT_EQ(object.transform().localPosition().x, 3.0f);

    pass(0.75);
    EXPECT_FLOAT_EQ(object.transform().localPosition().y, 5.0f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensOnly) {
    float game = 0, real = 0;
    Tween::value(object, 0, 100, 1.0f, [&](float v) { game = v; }).ease(Ease::QuadIn);
    Tween::value(object, 0, 100, 1.0f, [&](float v) { real = v; }).ease(Ease::QuadIn).ignoreTimeScale();
    engine->setTimeScale(0.0);
    pass(0.5);
    EXPECT_EQ(game, 0.0f);
    // QuadIn halfway gives 0.5² = 0.25, hence 25 of 100. Once the scale is back to 1, the
    // game-time tween reaches the same 25 with its own first half second, which shows that the
    // frozen time was not made up later.
    EXPECT_FLOAT_EQ(real, 25.0f);

    engine->setTimeScale(1.0);
    pass(0.5);
    EXPECT_FLOAT_EQ(game, 25.0f);
    EXPECT_FLOAT_EQ(real, 100.0f);
}

TEST_F(TweenTest, TagCallsReachEveryTweenOfTheirTagOnly) {
    float a = 0, b = 0, other = 0;
    Tween::value(object, 0, 10, 1.0f, [&](float v) { a = v; }).tag("out").keepWhenDone();
    Tween::value(object, 0, 10, 1.0f, [&](float v) { b = v; }).tag("out");
    Tween::value(object, 0, 10, 1.0f, [&](float v) { other = v; }).tag("other");
    pass(0.5);

    // The result is the number of tweens reached: a and b, but not the one tagged "other", which
    // runs on to its end during the next half second.
    EXPECT_EQ(tweens().rewind("out"), 2u);
    EXPECT_EQ(a, 0.0f);  // back at the start at once
    EXPECT_EQ(b, 0.0f);
    pass(0.5);
    EXPECT_EQ(a, 0.0f);  // and held there
    EXPECT_EQ(other, 10.0f);

    tweens().play("out");
    pass(0.5);
    EXPECT_FLOAT_EQ(a, 5.0f);

    tweens().restart("out");
    EXPECT_EQ(b, 0.0f);
    // Both tweens end here. The one without keepWhenDone leaves the system, which is why the later
    // kill finds a single tween.
    pass(1.0);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(tweens().count("out"), 1u);  // only the kept one outlives its end

    tweens().play("out");  // an ended tween plays again from the start
    pass(0.5);
    EXPECT_FLOAT_EQ(a, 5.0f);

    EXPECT_EQ(tweens().kill("out"), 1u);
    pass(0.5);
    // Killing writes nothing: the value stays where the last frame left it, neither rewound nor
    // completed.
    EXPECT_FLOAT_EQ(a, 5.0f);
    EXPECT_EQ(tweens().count("out"), 0u);
}

TEST_F(TweenTest, ATweenWhoseOwnerIsDestroyedStopsSilently) {
    struct Label : Component {};
    Label& label = object.addComponent<Label>();
    GameObject& other = engine->createObject("other");
    float byObject = 0, byComponent = 0;
    int completions = 0;
    Tween::value(object, 0, 1, 1.0f, [&](float v) { byObject = v; }).onComplete([&] { ++completions; });
    Tween::value(label, 0, 1, 1.0f, [&](float v) { byComponent = v; }).onComplete([&] { ++completions; });
    // Belongs to an object that is not destroyed, so it shows that dropping the other two leaves
    // the rest of the system running.
    TweenHandle survivor = Tween::moveX(other, 1.0f, 1.0f);
    engine->step(0.25);

    engine->destroy(label);
    engine->destroy(object);
    engine->step(0.25);  // marked for destruction: no more writes, even before they are gone
    EXPECT_FLOAT_EQ(byObject, 0.25f);
    EXPECT_FLOAT_EQ(byComponent, 0.25f);
    pass(1.0);
    EXPECT_FLOAT_EQ(byObject, 0.25f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(survivor.isAlive());  // ended normally
    EXPECT_FLOAT_EQ(other.transform().position().x, 1.0f);
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, PingPongGoesBackAndCompletesAfterItsLastPlay) {
    float v = -1;
    int completions = 0;
    Tween::value(object, 0, 10, 1.0f, [&](float x) { v = x; })
        .loops(2, TweenLoop::PingPong)
        .onComplete([&] { ++completions; });
    pass(1.25);
    EXPECT_FLOAT_EQ(v, 7.5f);
    EXPECT_EQ(completions, 0);
    pass(0.75);
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RotationTakesTheShortestArc) {
    object.transform().setLocalEulerAngles({0, 350, 0});
    Tween::rotateLocal(object, eulerToQuat({0, 10, 0}), 1.0f);
    pass(0.5);
    glm::vec3 euler = object.transform().localEulerAngles();
    // From 350 to 10 degrees the short way is 20 degrees through 0, so halfway lies at 0, while
    // the long way would pass 180. The angle may come back as just above 0 or just below 360, and
    // the min folds both to a small distance.
    EXPECT_NEAR(std::min(euler.y, 360.0f - euler.y), 0.0f, 1e-3f);
}

TEST_F(TweenTest, ACompletionCallbackCanChainTheNextTween) {
    object.transform().setLocalScale(glm::vec3(1));
    Tween::scale(object, 1.2f, 0.3f).onComplete([this] { Tween::scale(object, 1.0f, 0.2f); });
    // Ends the first tween in one frame, with 0.3 s still below the frame cap. The chained tween
    // starts from 1.2 and gets none of this frame's time, so 0.1 s of its 0.2 s then gives 1.1.
    engine->step(0.3);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 1.2f);  // the next one waits for the next frame
    engine->step(0.1);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 1.1f);
    engine->step(0.1);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 1.0f);
}

TEST_F(TweenTest, TweensOfPersistentObjectsRunOnAcrossSceneLoads) {
    engine->registerScene("next", [](Engine&, Scene&) {});
    // Has to come before the load, which the object must survive. Reaching 4 after two halves then
    // shows that the tween kept its progress as well.
    engine->dontDestroyOnLoad(object);
    Tween::moveY(object, 4.0f, 1.0f);
    pass(0.5);
    engine->loadSceneNow("next");
    pass(0.5);
    EXPECT_FLOAT_EQ(object.transform().position().y, 4.0f);
}

}  // namespace
