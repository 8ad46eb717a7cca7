/*
 * Drives tween components through engine frames and reads the results off the object's transform.
 * Each test gets its own engine and object; author() attaches a configured animation, pass() runs
 * frames, and y() and scale() read back what was written. A component starts on its first frame,
 * so its fields can still be changed after author() returns.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenSystem.h"
#include "support/TestEngine.h"

using namespace tw;

namespace {

class TweenAnimationTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine> engine = twtest::makeTestEngine();
    // Must stay declared after engine, since members are initialised in declaration order and this
    // one is created by it.
    GameObject& label = engine->createObject("label");

    TweenAnimation& author(TweenChannel channel, glm::vec4 from, glm::vec4 to, bool autoplay) {
        auto& a = label.addComponent<TweenAnimation>();
        a.channel = std::move(channel);
        a.from = from;
        a.to = to;
        a.duration = 1.0f;
        a.autoplay = autoplay;
        a.tag = "out";
        return a;
    }
    // Frames of 0.25 s: a frame advances game time by at most 1/3 s.
    void pass(double seconds) { engine->run(seconds, 0.25); }
    float y() const { return label.transform().localPosition().y; }
    float scale() const { return label.transform().localScale().x; }
};

TEST_F(TweenAnimationTest, PlayAllAndRewindAllDriveEveryAnimationOfTheObject) {
    author(TweenChannel::localPosition(), {0, 0, 0, 0}, {0, 10, 0, 0}, false);
    author(TweenChannel::localScale(), glm::vec4(1), glm::vec4(2), false);
    pass(0.5);
    EXPECT_EQ(y(), 0.0f);  // waits to be played

    TweenAnimation::playAll(label);
    pass(0.5);
    EXPECT_FLOAT_EQ(y(), 5.0f);
    EXPECT_FLOAT_EQ(scale(), 1.5f);

    TweenAnimation::rewindAll(label);
    // No frame runs between the rewind and this check: rewinding writes the start value itself and
    // leaves the animation paused.
    EXPECT_EQ(y(), 0.0f);
    EXPECT_EQ(scale(), 1.0f);
    pass(0.5);
    EXPECT_EQ(y(), 0.0f);

    TweenAnimation::playAll(label);
    pass(1.0);
    EXPECT_EQ(y(), 10.0f);
    TweenAnimation::playAll(label);  // played again once ended: from the start
    pass(0.5);
    EXPECT_FLOAT_EQ(y(), 5.0f);
}

TEST_F(TweenAnimationTest, TheTagReachesAnAnimationThatWaitsToBePlayed) {
    author(TweenChannel::localPosition(), {0, 0, 0, 0}, {0, 10, 0, 0}, false);
    engine->step(0.1);  // the component starts; its tween now exists, paused
    EXPECT_EQ(TweenSystem::of(*engine)->play("out"), 1u);
    // The 0.1 s before the play call does not count, so a quarter of the way to 10 is 2.5.
    engine->step(0.25);
    EXPECT_FLOAT_EQ(y(), 2.5f);
}

TEST_F(TweenAnimationTest, AutoplayStartsAtTheComponentsStartAndFromCurrentRewindsToWhereItBegan) {
    label.transform().setLocalPosition({0, 3, 0});
    TweenAnimation& a = author(TweenChannel::localPosition(), {}, {0, 0, 0, 0}, true);
    // Set before the first frame, in time for the start to read y = 3 as the beginning; halfway
    // from 3 to 0 is then 1.5.
    a.fromCurrent = true;
    engine->step(0.25);  // starts; it advances from the next frame on
    pass(0.5);
    EXPECT_FLOAT_EQ(y(), 1.5f);
    a.rewind();
    EXPECT_FLOAT_EQ(y(), 3.0f);
}

TEST_F(TweenAnimationTest, AnAnimationWithoutAChannelIsLoggedAndDoesNothing) {
    CapturingLogSink log;
    author(TweenChannel{}, {}, {}, true);
    pass(0.5);
    // Two frames have run, yet one warning is expected: the missing channel is reported once, not
    // per frame.
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_EQ(TweenSystem::of(*engine)->count(), 0u);
}

}  // namespace
