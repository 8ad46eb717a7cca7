/*
 * Records the hooks a component receives and compares them with expected lists, so a wrong order
 * or a surplus call shows up. Activation, enabling, quit and loadSceneNow act at once, while
 * destroy and loadScene wait for the end of a frame run by step. Object lookups, weak references
 * and background loading are checked on the same fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "support/TestEngine.h"

using namespace tw;

namespace {

// Shared by the recorders of a test; SetUp empties it, since leftovers from an earlier test would
// break the exact comparisons.
std::vector<std::string> g_calls;

struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    void awake() override { g_calls.push_back(tag + ".awake"); }
    void onEnable() override { g_calls.push_back(tag + ".onEnable"); }
    void start() override { g_calls.push_back(tag + ".start"); }
    void fixedUpdate() override { g_calls.push_back(tag + ".fixedUpdate"); }
    void update() override { g_calls.push_back(tag + ".update"); }
    void lateUpdate() override { g_calls.push_back(tag + ".lateUpdate"); }
    void onDisable() override { g_calls.push_back(tag + ".onDisable"); }
    void onDestroy() override { g_calls.push_back(tag + ".onDestroy"); }
    void onApplicationQuit() override { g_calls.push_back(tag + ".onApplicationQuit"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    std::unique_ptr<Engine> engine = twtest::makeTestEngine();
};

TEST_F(LifecycleTest, HooksRunInTheFrameOrder) {
    GameObject& o = engine->createObject("a");
    o.addComponent<Recorder>("a");
    engine->step(0.02);  // exactly one physics step
    engine->destroy(o);  // marked objects get no more updates and go at the frame's end
    // A zero-length frame adds no game time, so no second physics step runs, yet it still reaches
    // the frame's end and removes the object.
    engine->step(0.0);
    std::vector<std::string> expected = {"a.awake",      "a.onEnable",  "a.start",    "a.fixedUpdate",
                                         "a.update",     "a.lateUpdate", "a.onDisable", "a.onDestroy"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    GameObject& o = engine->createObject("a");
    o.setActive(false);
    auto& r = o.addComponent<Recorder>("a");
    engine->step(0.01);
    EXPECT_TRUE(g_calls.empty());
    o.setActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.awake", "a.onEnable"}));
    r.setEnabled(false);
    r.setEnabled(true);
    EXPECT_EQ(g_calls.back(), "a.onEnable");
    // Entries 0 and 1 are the awake and onEnable checked above, so the disabling must come right
    // after them, without waiting for a frame.
    EXPECT_EQ(g_calls[2], "a.onDisable");
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndReactivationDoesNotWakeTwice) {
    GameObject& parent = engine->createObject("p");
    GameObject& child = engine->createObject("c", &parent.transform());
    parent.addComponent<Recorder>("p");
    child.addComponent<Recorder>("c");
    g_calls.clear();
    parent.setActive(false);
    // The parent's hook comes before the child's. The list after reactivation holds no awake,
    // because both components woke when they were added.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.onDisable", "c.onDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    g_calls.clear();
    parent.setActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.onEnable", "c.onEnable"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredAndReferencesReadAsNoneAfterwards) {
    GameObject& o = engine->createObject("a");
    auto& r = o.addComponent<Recorder>("a");
    Ref<Recorder> ref(&r);
    Ref<GameObject> objRef(&o);
    engine->destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    engine->step(0.01);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    EXPECT_EQ(ref.get(), nullptr);
    // A new object may reuse the slot; the old reference must stay dead.
    GameObject& other = engine->createObject("b");
    other.addComponent<Recorder>("b");
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, QuitCallsApplicationQuitThenTearsDown) {
    engine->createObject("a").addComponent<Recorder>("a");
    engine->step(0.01);
    g_calls.clear();
    engine->quit();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.onApplicationQuit", "a.onDisable", "a.onDestroy"}));
}

TEST_F(LifecycleTest, PhysicsStepsFollowAccumulatedGameTime) {
    engine->createObject("a").addComponent<Recorder>("a");
    // Counts over the whole test, so the figures below are running totals.
    auto fixedCount = [] { return std::count(g_calls.begin(), g_calls.end(), "a.fixedUpdate"); };
    // Physics steps are 0.02 s long: the first 0.01 s waits, the next completes one step, and 0.05
    // s gives two more with 0.01 s left over, making 3.
    engine->step(0.01);
    EXPECT_EQ(fixedCount(), 0);
    engine->step(0.01);
    EXPECT_EQ(fixedCount(), 1);
    engine->step(0.05);
    EXPECT_EQ(fixedCount(), 3);
    engine->setTimeScale(0.0);
    engine->step(0.1);
    EXPECT_EQ(fixedCount(), 3);
    engine->setTimeScale(1.0);
    // The frame's game time is capped at 1/3 s, so with the 0.01 s left over at most (0.3333 +
    // 0.01) / 0.02 = 17 whole steps run. The unscaled delta still reports the full 5 s.
    engine->step(5.0);  // a long stall catches up only a bounded amount
    EXPECT_LE(fixedCount(), 3 + 17);
    EXPECT_NEAR(engine->time().deltaTime, Time::maximumDeltaTime, 1e-9);
    EXPECT_NEAR(engine->time().unscaledDeltaTime, 5.0, 1e-9);
}

TEST_F(LifecycleTest, LookupsFindComponentsInHierarchyAndScene) {
    GameObject& root = engine->createObject("root");
    GameObject& child = engine->createObject("child", &root.transform());
    auto& rc = child.addComponent<Recorder>("c");
    EXPECT_EQ(root.getComponentInChildren<Recorder>(), &rc);
    // The upward search starts at the object itself, so child finds its own component.
    EXPECT_EQ(child.getComponentInParent<Recorder>(), &rc);
    child.setActive(false);
    // Inactive objects are passed over by default; the true argument below includes them.
    EXPECT_EQ(root.getComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<Recorder>(true), &rc);
    EXPECT_EQ(engine->findObjectOfType<Recorder>(), nullptr);
    child.setActive(true);
    EXPECT_EQ(engine->findObjectOfType<Recorder>(), &rc);
}

TEST_F(LifecycleTest, SceneLoadReplacesObjectsButKeepsSurvivors) {
    engine->registerScene("one", [](Engine& e, Scene&) { e.createObject("fromOne").addComponent<Recorder>("one"); });
    engine->registerScene("two", [](Engine& e, Scene&) { e.createObject("fromTwo").addComponent<Recorder>("two"); });
    engine->loadSceneNow("one");
    GameObject& keeper = engine->createObject("keeper");
    engine->dontDestroyOnLoad(keeper);
    engine->step(0.01);
    g_calls.clear();
    // Only asks for the scene: the old one finishes its frame and is torn down, then the new one
    // wakes, with start left for the next frame. The 0.01 s waiting from the earlier step brings
    // the total to 0.02 s, hence one.fixedUpdate.
    engine->loadScene("two");
    engine->step(0.01);
    EXPECT_EQ(engine->find("fromOne"), nullptr);
    EXPECT_NE(engine->find("fromTwo"), nullptr);
    EXPECT_NE(engine->find("keeper"), nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"one.fixedUpdate", "one.update", "one.lateUpdate", "one.onDisable", "one.onDestroy",
                                                 "two.awake", "two.onEnable"}));
}

TEST_F(LifecycleTest, BackgroundLoadHoldsActivationUntilAllowed) {
    engine->registerScene("game", [](Engine& e, Scene&) { e.createObject("g").addComponent<Recorder>("g"); });
    auto load = engine->loadSceneAsync("game");
    // Cleared before the first step, so no frame can activate the scene before the hold is in
    // place.
    load->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) engine->step(0.1);
    EXPECT_FALSE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_TRUE(g_calls.empty());  // built but dormant
    load->allowSceneActivation = true;
    engine->step(0.1);
    EXPECT_TRUE(load->isDone());
    EXPECT_NE(engine->find("g"), nullptr);
    // Waking is the first call recorded, as the held scene ran no hooks.
    EXPECT_EQ(g_calls.front(), "g.awake");
}

}  // namespace
