/*
 * Exercises the sequences and timed calls of a component by stepping an engine by hand. Sequences
 * append to a log on their host when they resume, and the tests compare or count its entries,
 * while timed calls raise local counters. Time moves only through step() and run(), so a wait ends
 * after a known amount of game or real time. Compile-time checks also pin down which conditions
 * waitUntil may take.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "support/TestEngine.h"

using namespace tw;

namespace {

// update() writes to the same log as the sequences, so the log also shows on which side of the
// frame's update a sequence resumed.
struct Host : Component {
    std::vector<std::string> log;
    int ticks = 0;

    Sequence child() {
        log.push_back("child begins");
        co_await nextFrame();
        log.push_back("child ends");
    }
    Sequence parentSequence() {
        log.push_back("parent begins");
        co_await child();
        log.push_back("parent resumes");
    }
    Sequence waitGame(double s) {
        co_await waitSeconds(s);
        log.push_back("game");
    }
    Sequence waitReal(double s) {
        co_await waitRealSeconds(s);
        log.push_back("real");
    }
    Sequence waitFlag(bool* flag) {
        // Captures the pointer, not the value, so the flag must outlive the wait.
        co_await waitUntil([flag] { return *flag; });
        log.push_back("flag");
    }
    Sequence moments() {
        co_await endOfPhysicsStep();
        log.push_back("physics");
        co_await endOfFrame();
        log.push_back("endOfFrame");
    }
    void update() override { log.push_back("update"); }
};

// A wait's condition owns nothing: it reads what the sequence's owner holds.
struct Owner {
    bool flag = false;
};
// The lambdas are called only inside decltype, so nothing runs and the null pointer is never
// followed. A raw pointer or a Ref may be captured; a shared_ptr, a std::function or a string,
// which manage storage of their own, are refused.
static_assert(WaitCondition<decltype([](Owner* o) { return [o] { return o->flag; }; }(nullptr))>);
static_assert(WaitCondition<decltype([](Ref<Component> c) { return [c] { return !c; }; }({}))>);
static_assert(!WaitCondition<decltype([](std::shared_ptr<bool> p) { return [p] { return *p; }; }({}))>);
static_assert(!WaitCondition<std::function<bool()>>);
static_assert(!WaitCondition<decltype([](std::string s) { return [s] { return s.empty(); }; }({}))>);

class SequenceTest : public ::testing::Test {
protected:
    // Must stay above host, whose initialiser uses it: members are initialised in declaration
    // order.
    std::unique_ptr<Engine> engine = twtest::makeTestEngine();
    Host& host = engine->createObject("host").addComponent<Host>();
};

TEST_F(SequenceTest, NestedSequenceRunsAtOnceAndResumesItsCaller) {
    host.startSequence(host.parentSequence());
    EXPECT_EQ(host.log, (std::vector<std::string>{"parent begins", "child begins"}));
    host.log.clear();
    engine->step(0.01);
    EXPECT_EQ(host.log, (std::vector<std::string>{"update", "child ends", "parent resumes"}));
}

TEST_F(SequenceTest, GameTimeStopsWithTimeScaleButRealTimeDoesNot) {
    engine->setTimeScale(0.0);
    host.startSequence(host.waitGame(0.5));
    host.startSequence(host.waitReal(0.5));
    // Six steps make 0.6 s of real time, past the 0.5 s wait, while scaled game time stays at 0.
    for (int i = 0; i < 6; ++i) engine->step(0.1);
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "real"), 1);
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "game"), 0);
    engine->setTimeScale(1.0);
    for (int i = 0; i < 6; ++i) engine->step(0.1);
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "game"), 1);
}

TEST_F(SequenceTest, WaitUntilAndFrameMoments) {
    bool flag = false;
    host.startSequence(host.waitFlag(&flag));
    host.startSequence(host.moments());
    // Long enough for a physics step, so both waits of moments() end within this one frame.
    engine->step(0.02);
    // After the physics step, before the frame's updates; end of frame after them.
    EXPECT_EQ(host.log, (std::vector<std::string>{"physics", "update", "endOfFrame"}));
    flag = true;
    engine->step(0.001);
    EXPECT_EQ(host.log.back(), "flag");
}

TEST_F(SequenceTest, SequencesStopWithTheirObjectAndOnRequest) {
    auto h = host.startSequence(host.waitGame(0.1));
    EXPECT_TRUE(engine->scheduler().running(h));
    host.gameObject().setActive(false);
    EXPECT_FALSE(engine->scheduler().running(h));
    // Reactivating does not revive the first sequence: it would log "game", which is counted as 0
    // below.
    host.gameObject().setActive(true);
    auto a = host.startSequence(host.waitGame(0.1));
    auto b = host.startSequence(host.waitReal(0.1));
    host.stopSequence(a);
    engine->run(0.5, 0.05);
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "game"), 0);
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "real"), 1);
    (void)b;
    host.startSequence(host.waitGame(0.1));
    host.stopAllSequences();
    EXPECT_EQ(engine->scheduler().count(), 0u);
}

TEST_F(SequenceTest, InactiveObjectCannotStartSequences) {
    host.gameObject().setActive(false);
    EXPECT_FALSE(host.startSequence(host.waitGame(0.1)));
}

TEST_F(SequenceTest, RepeatingCallCancelledByNameNeverDoubles) {
    int calls = 0;
    auto startCounter = [&] {
        host.cancelInvoke("Tick");
        host.invokeRepeating("Tick", [&] { ++calls; }, 1.0f, 1.0f);
    };
    startCounter();
    startCounter();  // cancel, then start: still one counter
    // Calls fall due at 1, 2 and 3 s; a second counter left running would make six.
    engine->run(3.0, 0.05);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(host.isInvoking("Tick"));
    host.cancelInvoke("Tick");
    engine->run(2.0, 0.05);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(host.isInvoking("Tick"));
}

TEST_F(SequenceTest, TimedCallOnceRunsOnGameTime) {
    int calls = 0;
    host.invoke("Once", [&] { ++calls; }, 0.5f);
    engine->setTimeScale(0.5);
    // At half speed 0.9 s is 0.45 s of game time, short of 0.5; the next 0.2 s brings it to 0.55.
    engine->run(0.9, 0.1);
    EXPECT_EQ(calls, 0);
    engine->run(0.2, 0.1);
    EXPECT_EQ(calls, 1);
    engine->run(1.0, 0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(host.isInvoking("Once"));
}

TEST_F(SequenceTest, DestroyedOwnerCancelsTimedCalls) {
    int calls = 0;
    host.invokeRepeating("Tick", [&] { ++calls; }, 0.1f, 0.1f);
    engine->destroy(host.gameObject());
    // The object goes at the end of the first frame, at 0.05 s, before the first call is due at
    // 0.1 s.
    engine->run(1.0, 0.05);
    EXPECT_EQ(calls, 0);
}

}  // namespace
