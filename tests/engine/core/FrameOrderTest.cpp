// The whole order of a few frames: component hooks, system phases, timed calls and sequence
// moments, recorded into one list and compared at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "support/TestEngine.h"

using namespace tw;

namespace {

std::vector<std::string> g_log;

struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    void log(const std::string& what) const { g_log.push_back(tag + "." + what); }
    void awake() override { log("awake"); }
    void onEnable() override { log("onEnable"); }
    void start() override { log("start"); }
    void fixedUpdate() override { log("fixedUpdate"); }
    void update() override { log("update"); }
    void lateUpdate() override { log("lateUpdate"); }
    void onDisable() override { log("onDisable"); }
    void onDestroy() override { log("onDestroy"); }
};

// Inherits every hook: it must still be walked like its base.
struct InheritingRecorder : Recorder {
    using Recorder::Recorder;
};

// Starts one sequence of each kind and a repeating timed call, and destroys its object in frame 3.
struct Driver : Recorder {
    using Recorder::Recorder;
    Sequence waitFor(WaitAwaiter wait, std::string name) {
        co_await wait;
        log(name);
    }
    void start() override {
        Recorder::start();
        startSequence(waitFor(nextFrame(), "nextFrame"));
        startSequence(waitFor(waitSeconds(0.01), "seconds"));
        startSequence(waitFor(endOfPhysicsStep(), "endOfPhysicsStep"));
        startSequence(waitFor(endOfFrame(), "endOfFrame"));
        invokeRepeating("timed", [this] { log("timedCall"); }, 0.0f, 0.01f);
    }
    void update() override {
        Recorder::update();
        if (engine().time().frameCount == 3) engine().destroy(gameObject());
    }
};

struct SlotRecorder : EngineSystem {
    Engine& engine;
    SystemSlot slot_;
    std::string tag;
    SlotRecorder(Engine& e, SystemSlot s, std::string t) : engine(e), slot_(s), tag(std::move(t)) {
        engine.addSystem(this);
    }
    ~SlotRecorder() override { engine.removeSystem(this); }
    SystemSlot slot() const override { return slot_; }
    void beginFrame() override { g_log.push_back(tag + ".beginFrame"); }
    void physicsStep(double) override { g_log.push_back(tag + ".physicsStep"); }
    void render() override { g_log.push_back(tag + ".render"); }
    void endFrame() override { g_log.push_back(tag + ".endFrame"); }
};

using Lines = std::vector<std::string>;

Lines concat(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// One line per call, so a failure shows the difference line by line.
std::string joined(const Lines& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

class FrameOrderTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    std::unique_ptr<Engine> engine = twtest::makeTestEngine();
};

TEST_F(FrameOrderTest, HooksSystemsTimedCallsAndSequencesOverThreeFrames) {
    // Made against the frame's order, so only the engine's table can put them right.
    std::vector<std::unique_ptr<SlotRecorder>> systems;
    for (auto [slot, tag] : {std::pair{SystemSlot::Other, "Other"}, {SystemSlot::Ui, "Ui"},
                             {SystemSlot::Tweens, "Tweens"}, {SystemSlot::Physics, "Physics"},
                             {SystemSlot::Audio, "Audio"}, {SystemSlot::Input, "Input"},
                             {SystemSlot::Render, "Render"}}) {
        systems.push_back(std::make_unique<SlotRecorder>(*engine, slot, tag));
    }
    engine->onPhysicsStepEnd.add(Handler<>::keyed(this, 0, [] { g_log.push_back("onPhysicsStepEnd"); }));
    GameObject& a = engine->createObject("a");
    GameObject& c = engine->createObject("c");
    a.addComponent<Driver>("a");
    c.addComponent<Recorder>("c");
    a.addComponent<InheritingRecorder>("a2");  // added later, walked with its older object

    engine->step(0.02);  // one physics step
    engine->step(0.01);  // none: 0.01 s waits in the accumulator
    engine->step(0.01);  // one again; the driver destroys its object in this frame's update

    const Lines begin = {"Render.beginFrame", "Input.beginFrame", "Audio.beginFrame",
                         "Tweens.beginFrame", "Ui.beginFrame",    "Other.beginFrame"};
    const Lines physicsStep = {"a.fixedUpdate",      "a2.fixedUpdate",      "c.fixedUpdate",
                               "Physics.physicsStep", "Input.physicsStep",  "Other.physicsStep",
                               "onPhysicsStepEnd"};
    const Lines draw = {"Render.render", "Ui.render", "Other.render"};
    const Lines end = {"Render.endFrame", "Audio.endFrame", "Other.endFrame"};
    const Lines expected = concat({
        {"a.awake", "a.onEnable", "c.awake", "c.onEnable", "a2.awake", "a2.onEnable"},
        // Frame 1 (t = 0.02): sequences started in start() wait for their first moment.
        begin, {"a.start", "c.start", "a2.start"}, physicsStep, {"a.endOfPhysicsStep"},
        {"a.update", "a2.update", "c.update", "a.timedCall", "a.lateUpdate", "a2.lateUpdate", "c.lateUpdate"},
        draw, {"a.endOfFrame"}, end,
        // Frame 2 (t = 0.03): no step; a timed call runs before the sequences of the same moment.
        begin, {"a.update", "a2.update", "c.update", "a.timedCall", "a.nextFrame", "a.seconds"},
        {"a.lateUpdate", "a2.lateUpdate", "c.lateUpdate"}, draw, end,
        // Frame 3 (t = 0.04): from the moment its object is marked (in a.update) a2 gets no more
        // updates; timed calls still due run; the object goes at the frame's end.
        begin, physicsStep, {"a.update", "c.update", "a.timedCall", "c.lateUpdate"}, draw, end,
        {"a.onDisable", "a2.onDisable", "a.onDestroy", "a2.onDestroy"},
    });
    EXPECT_EQ(joined(g_log), joined(expected));
}

struct StepCounter : Component {
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

// At time scale 4 the clamp holds the game time a frame may advance to 1/3 s, and a stall
// catches up at most 17 steps, dropping what is left over.
TEST_F(FrameOrderTest, AStallAtTimeScaleFourCatchesUpSeventeenStepsAndDropsTheRest) {
    auto& counter = engine->createObject("counter").addComponent<StepCounter>();
    engine->setTimeScale(4.0);
    engine->step(0.0);  // start
    struct Frame {
        double real;        // s
        double gameDelta;   // s
        int steps;
    };
    const Frame frames[] = {
        {0.019 / 4, 0.019, 0},       // 0.019 s of game time waits
        {0.02, 0.08, 4},             // four steps, 0.019 s still waiting
        {10.0, 1.0 / 3.0, 17},       // a stall: 0.3523 s is owed, 17 steps run, 0.0123 s dropped
        {0.008 / 4, 0.008, 0},       // nothing left over to add to
        {0.012 / 4, 0.012, 1},
    };
    for (const Frame& f : frames) {
        const int before = counter.steps;
        const double timeBefore = engine->time().time;
        engine->step(f.real);
        EXPECT_NEAR(engine->time().deltaTime, f.gameDelta, 1e-12) << "real " << f.real;
        EXPECT_NEAR(engine->time().time - timeBefore, f.gameDelta, 1e-12) << "real " << f.real;
        EXPECT_EQ(counter.steps - before, f.steps) << "real " << f.real;
    }
}

// A frame that destroys an object and asks for another scene: the destroyed object goes first,
// then the old scene, then the new scene wakes; it starts at the next frame.
TEST_F(FrameOrderTest, DestructionComesBeforeTheSceneItsFrameAskedFor) {
    engine->registerScene("one", [](Engine& e, Scene&) {
        e.createObject("old").addComponent<Recorder>("old");
        e.createObject("gone").addComponent<Recorder>("gone");
    });
    engine->registerScene("two", [](Engine& e, Scene&) { e.createObject("new").addComponent<Recorder>("new"); });
    engine->loadSceneNow("one");
    GameObject& keeper = engine->createObject("keeper");
    keeper.addComponent<Recorder>("keeper");
    engine->dontDestroyOnLoad(keeper);
    engine->step(0.005);  // no physics step
    g_log.clear();

    engine->loadScene("two");
    engine->destroy(*engine->find("gone"));
    engine->step(0.005);  // no physics step
    engine->step(0.005);  // no physics step
    const Lines expected = {
        "old.update",     "keeper.update",   "old.lateUpdate", "keeper.lateUpdate",
        "gone.onDisable", "gone.onDestroy",  "old.onDisable",  "old.onDestroy",
        "new.awake",      "new.onEnable",    "new.start",      "keeper.update",
        "new.update",     "keeper.lateUpdate", "new.lateUpdate",
    };
    EXPECT_EQ(joined(g_log), joined(expected));
}

}  // namespace
