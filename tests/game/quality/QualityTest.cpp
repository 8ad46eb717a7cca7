/*
 * Checks how the game picks its quality level and how it saves work on things far away or out of
 * view. The quality tests hand a saved record to the game state, step the engine at a chosen frame
 * rate, and read the result from a probe, the saved settings and the log. The distance tests place
 * objects around a reference object and count the events sent when their form changes. The last
 * two tests drive visibility notices and the cheap form directly, checking that each switches only
 * what it should.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/persist/MemoryPreferenceStore.h"
#include "engine/persist/Preferences.h"
#include "game/core/GameState.h"
#include "game/core/PreferenceKeys.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VisibilityNotices.h"
#include "game/quality/CheapForm.h"
#include "game/quality/Optimizable.h"
#include "game/quality/ToggleComponentOnVisibility.h"
#include "game/ship/ExplosionEffect.h"
#include "game/quality/OptimizeManager.h"
#include "game/quality/QualityChangeable.h"
#include "game/quality/QualityManager.h"
#include "game/quality/RenderScaler.h"
#include "game/content/screens/SettingsMenu.h"
#include "support/TestEngine.h"

using namespace tide;

namespace {

/// Counts the quality changes it is told of.
class QualityProbe : public tw::Component, public QualityChangeable {
public:
    int increases = 0;
    int decreases = 0;
    void IncreaseQuality() override { ++increases; }
    void DecreaseQuality() override { ++decreases; }
};

// Runs the quality manager on an engine without the rest of the game. The store and the log sink
// are installed before start() creates the managers, since these read preferences and write log
// lines from their first step.
class QualityTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw::Preferences::install(&store);
        tw::Log::addSink(&log);
    }
    // The engine quits while the store and the sink are still installed, so whatever is saved or
    // logged on the way out still has somewhere to go.
    void TearDown() override {
        engine->quit();
        engine.reset();
        tw::Log::removeSink(&log);
        tw::Preferences::install(nullptr);
    }
    /// The managers as the game has them, with a probe listening for quality changes.
    void start(int storedWaterQuality = 1) {
        GameSaveData_v1 record;
        record.settings.waterQuality = storedWaterQuality;
        managers = &engine->createObject("Managers");
        auto& state = managers->addComponent<GameState>();
        state.saveVars = record;
        // The record is filled in by hand and marked as loaded, so the test decides which saved
        // quality the manager finds.
        state.loaded = true;
        quality = &managers->addComponent<QualityManager>();
        probe = &engine->createObject("Probe").addComponent<QualityProbe>();
        // The first step already applies the saved quality to the probe, so its counters may not
        // be zero when start() returns.
        engine->step(1.0 / 36.0);
    }
    // Compares only the beginning of each line, so the rest of a message is free to vary.
    bool logged(std::string_view start) const {
        for (const auto& line : log.lines)
            if (line.message.starts_with(start)) return true;
        return false;
    }
    int storedWaterQuality() { return GameState::instance()->GetSavedData().settings.waterQuality; }

    // Members are destroyed in reverse order, so the store and the log, declared before the
    // engine, outlive it.
    tw::MemoryPreferenceStore store;
    tw::CapturingLogSink log;
    std::unique_ptr<tw::Engine> engine = twtest::makeTestEngine();
    tw::GameObject* managers = nullptr;
    QualityManager* quality = nullptr;
    QualityProbe* probe = nullptr;
};

TEST(QualityChangeRequest, OnlyMoreThanFiveFramesFromThirtyAsksForAChange) {
    using R = QualityManager::QualityChangeRequest;
    const std::vector<std::pair<float, R>> cases = {
        {0.0f, R::Decrease},  {24.0f, R::Decrease}, {24.9f, R::Decrease}, {25.0f, R::None},
        {30.0f, R::None},     {35.0f, R::None},     {35.1f, R::Increase}, {36.0f, R::Increase},
        {120.0f, R::Increase}};
    for (auto [fps, expected] : cases) EXPECT_EQ(QualityManager::GetQualityChangeRequest(fps), expected) << fps;
}

TEST_F(QualityTest, FirstStartMeasuresAndStoresTheOutcome) {
    struct Case {
        double framesPerSecond;
        int storedBefore;
        int storedAfter;
        bool raised;
    };
    // Each case starts from the opposite of the quality it should end with, so the stored value
    // has to change: 36 frames a second turns 0 into 1, and 24 turns 1 into 0.
    for (const Case& c : {Case{36.0, 0, 1, true}, Case{24.0, 1, 0, false}}) {
        SCOPED_TRACE(c.framesPerSecond);
        // Each case needs a first start of its own, so the fixture is taken down and set up by
        // hand. TearDown() gives the engine up, so a new one must exist before start() uses it;
        // the framework's own TearDown() then closes the last round.
        TearDown();
        store = tw::MemoryPreferenceStore();
        engine = twtest::makeTestEngine();
        SetUp();
        start(c.storedBefore);
        // "Sampled" is stored as soon as the count begins: a quit now never repeats it.
        EXPECT_EQ(store.getInt(PreferenceKeys::sampled, 0), 1);
        // Applying the saved quality at the start has already been counted, so only what the
        // measurement adds is compared.
        const int increasesAtStart = probe->increases, decreasesAtStart = probe->decreases;
        // Runs through the settling time and the sampling time, with a tenth of a second to spare
        // so the result is in.
        engine->run(QualityManager::settleSeconds + QualityManager::sampleSeconds + 0.1, 1.0 / c.framesPerSecond);
        EXPECT_FALSE(quality->isSampling);
        EXPECT_EQ(storedWaterQuality(), c.storedAfter);
        EXPECT_EQ(probe->increases - increasesAtStart, c.raised ? 1 : 0);
        EXPECT_EQ(probe->decreases - decreasesAtStart, c.raised ? 0 : 1);
        EXPECT_TRUE(logged("Quality: measured"));
    }
}

TEST_F(QualityTest, ALaterStartAppliesTheSavedQualityWithoutMeasuring) {
    // Marks the measurement as already done on an earlier start.
    store.setInt(PreferenceKeys::sampled, 1);
    start(0);
    EXPECT_EQ(probe->decreases, 1);  // the saved low quality, applied at start
    // Sixty frames a second is well above 35, so a measurement would have raised the quality and
    // stored 1.
    engine->run(6.0, 1.0 / 60.0);
    EXPECT_EQ(probe->increases, 0);
    EXPECT_EQ(storedWaterQuality(), 0);
    EXPECT_FALSE(logged("Quality: measured"));
}

TEST_F(QualityTest, FrameRatePreferenceCapsAndIsSaved) {
    start();
    auto& settings = managers->addComponent<SettingsMenu>();
    // Headless, the screen's rate reads 60.
    for (auto [level, cap] : std::vector<std::pair<int, int>>{{0, 30}, {1, 60}, {7, 60}, {2, 60}, {-1, 60}}) {
        // Level 0 caps at 30 and every other level tried here at 60, including 7 and -1.
        settings.SetFPSPreference(level);
        EXPECT_EQ(quality->frameRateCap(), cap) << level;
        // The level is kept as given, even when it is an unusual number that merely gets the cap
        // of 60.
        EXPECT_EQ(GameState::instance()->GetSavedData().settings.fpsLevel, level);
        // Reads the stored text itself, which shows that the setting was written at once and not
        // just changed in memory.
        EXPECT_NE(store.getString(PreferenceKeys::saveRecordV1, "").find("\"fpsLevel\":" + std::to_string(level)),
                  std::string::npos);
    }
}

TEST_F(QualityTest, WaterQualityOneRaisesAnyOtherNumberLowersAndIsStoredAsGiven) {
    start();
    auto& settings = managers->addComponent<SettingsMenu>();
    for (auto [level, raises] : std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {2, false}}) {
        // Counted anew for each level, because start() and the levels before have already moved
        // the counters.
        const int up = probe->increases, down = probe->decreases;
        settings.SetWaterQuality(level);
        EXPECT_EQ(probe->increases - up, raises ? 1 : 0) << level;
        EXPECT_EQ(probe->decreases - down, raises ? 0 : 1) << level;
        EXPECT_EQ(storedWaterQuality(), level);
        EXPECT_EQ(quality->highQuality(), raises);
    }
}

TEST(RenderScaler, StepsWithinItsRange) {
    struct Case {
        float from;
        bool down;
        float to;
    };
    // A step is 0.1, held between 0.3 and 1.0. Thus 0.35 down would be 0.25 and stops at 0.3, 0.95
    // up would be 1.05 and stops at 1.0, and 0.3 down stays where it is.
    for (const Case& c : {Case{0.35f, true, 0.3f}, Case{1.0f, true, 0.9f}, Case{0.3f, true, 0.3f},
                          Case{0.95f, false, 1.0f}, Case{0.5f, false, 0.6f}}) {
        RenderScaler scaler;
        scaler.setRenderScale(c.from);
        if (c.down) {
            scaler.DownScale();
        } else {
            scaler.UpScale();
        }
        EXPECT_NEAR(scaler.renderScale(), c.to, 1e-6f) << c.from << (c.down ? " down" : " up");
    }
}

// Adds a manager that measures distances from a reference object left at its starting position, so
// the x given to add() is the distance in metres.
class OptimizeTest : public QualityTest {
protected:
    void SetUp() override {
        QualityTest::SetUp();
        reference = &engine->createObject("Ship");
        manager = &engine->createObject("Optimizer").addComponent<OptimizeManager>();
        manager->objectToOptimizeFromDistance = reference;
    }
    Optimizable& add(float metres) {
        tw::GameObject& o = engine->createObject("Far thing");
        o.transform().setPosition({metres, 0.0f, 0.0f});
        auto& optimizable = o.addComponent<Optimizable>();
        optimizable.ignoreVisible = true;
        optimizable.optimizeFromMeters = 500;
        // All objects made here share the two counters, so with several of them a test reads
        // totals.
        optimizable.doOptimize.add(tw::Handler<>::keyed(this, 0, [this] { ++optimizes; }));
        optimizable.doDeOptimize.add(tw::Handler<>::keyed(this, 1, [this] { ++deoptimizes; }));
        return optimizable;
    }
    tw::GameObject* reference = nullptr;
    OptimizeManager* manager = nullptr;
    int optimizes = 0;
    int deoptimizes = 0;
};

TEST_F(OptimizeTest, ChecksASliceOfThemEachFrame) {
    // The number of checks per frame is the count divided by 120, rounded up: 120 objects need one
    // check, 121 need two, and none need none.
    for (auto [count, checks] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {120, 1}, {121, 2}, {240, 2}}) {
        SCOPED_TRACE(count);
        std::vector<Optimizable*> added;
        for (int i = 0; i < count; ++i) added.push_back(&add(0.0f));
        engine->step(1.0 / 60.0);  // they register before their first frame
        for (Optimizable* o : added) o->visible = false;  // out of view: every check optimizes
        // Cleared after the registering step, so only the checks of the next frame are counted.
        optimizes = 0;
        engine->step(1.0 / 60.0);
        EXPECT_EQ(manager->checksPerFrame(), checks);
        // None of them is optimized yet, so each check brings exactly one event and the events
        // count the checks.
        EXPECT_EQ(optimizes, checks);
        // Everything made in this round goes again, so the next count starts from an empty list.
        for (Optimizable* o : added) engine->destroy(o->gameObject());
        engine->step(1.0 / 60.0);
        EXPECT_TRUE(manager->optimizables.empty());
    }
}

TEST_F(OptimizeTest, SwitchesFormOnlyBeyondOrInsideTheDistance) {
    Optimizable& o = add(0.0f);
    engine->step(1.0 / 60.0);
    struct Case {
        float metres;
        bool optimizedBefore;
        bool optimizedAfter;
        int optimizeEvents;
        int deoptimizeEvents;
    };
    // At exactly 500 m an object keeps whichever form it has. Half a metre beyond switches it and
    // half a metre inside switches it back, while one already optimized at 800 m sends no second
    // event.
    for (const Case& c : {Case{500.0f, false, false, 0, 0}, Case{500.0f, true, true, 0, 0},
                          Case{500.5f, false, true, 1, 0}, Case{499.5f, true, false, 0, 1},
                          Case{800.0f, true, true, 0, 0}}) {
        o.transform().setPosition({c.metres, 0.0f, 0.0f});
        // Setting the flag directly sends no event, so it prepares the starting form without
        // touching the counters.
        o.optimized = c.optimizedBefore;
        optimizes = deoptimizes = 0;
        o.TryOptimize();
        EXPECT_EQ(o.optimized, c.optimizedAfter) << c.metres;
        EXPECT_EQ(optimizes, c.optimizeEvents) << c.metres;
        EXPECT_EQ(deoptimizes, c.deoptimizeEvents) << c.metres;
    }
}

TEST_F(OptimizeTest, ComingIntoViewChecksAtOnceButNotBeforeItHasRegistered) {
    Optimizable& o = add(800.0f);
    tw::visibility::notify(o.gameObject(), true);  // shown in the frame it was made
    EXPECT_EQ(optimizes, 0);
    EXPECT_FALSE(logged("Target to compare position to is null"));
    engine->step(1.0 / 60.0);  // registered, and checked in the manager's round
    EXPECT_TRUE(o.optimized);
    o.transform().setPosition({100.0f, 0.0f, 0.0f});
    // Leaving the view first makes the next notice a real return. No frame is stepped between the
    // notices and the expectations, so the switch back at 100 m comes from the notice and not from
    // the manager's round.
    tw::visibility::notify(o.gameObject(), false);
    tw::visibility::notify(o.gameObject(), true);
    EXPECT_EQ(deoptimizes, 1);
    EXPECT_FALSE(o.optimized);
}

TEST(ToggleComponentOnVisibility, ABlastRunsOnlyInViewAndOneLeavingTheViewIsOver) {
    auto engine = twtest::makeTestEngine();
    tw::GameObject& blast = engine->createObject("Explosion");
    auto& effect = blast.addComponent<ExplosionEffect>();
    tw::GameObject& fireball = engine->createObject("Fireball", &blast.transform());
    effect.fireball = &fireball.addComponent<tw::MeshRenderer>();
    effect.fireball->setEnabled(false);
    auto& toggle = fireball.addComponent<ToggleComponentOnVisibility>();
    // The list must be filled before awake(), which switches off the behaviours it finds there.
    toggle.behaviours.emplace_back(&effect);
    toggle.awake();  // as when made in the scene: what it switches starts off
    EXPECT_FALSE(effect.enabled());

    effect.Play();  // heard of while out of view: shown, but it does not move
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_TRUE(effect.fireball->enabled());
    // The fireball's scale shows whether the blast is moving: it must stay the same over a step
    // out of view and grow over one in view.
    const glm::vec3 startScale = fireball.transform().localScale();
    engine->step(0.1);
    EXPECT_EQ(fireball.transform().localScale(), startScale);

    tw::visibility::notify(fireball, true);
    EXPECT_TRUE(effect.enabled());
    engine->step(0.1);
    EXPECT_GT(fireball.transform().localScale().x, startScale.x);

    tw::visibility::notify(fireball, false);  // out of view part way: over, its pieces hidden
    EXPECT_FALSE(effect.enabled());
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_FALSE(effect.fireball->enabled());

    // Coming back into view switches the effect on again, so the next notice has something it
    // could switch off.
    tw::visibility::notify(fireball, true);
    toggle.sceneIsBeingUnloaded = true;  // a scene going away leaves them as they are
    tw::visibility::notify(fireball, false);
    EXPECT_TRUE(effect.enabled());
    engine->quit();
}

TEST(CheapForm, HidesOnlyWhatWasShownIncludingPiecesThatArriveAndRestoresExactlyThose) {
    auto engine = twtest::makeTestEngine();
    tw::GameObject& port = engine->createObject("Port");
    auto& quay = engine->createObject("Model", &port.transform()).addComponent<tw::MeshRenderer>();
    tw::GameObject& crane = engine->createObject("Crane", &port.transform());
    auto& tower = crane.addComponent<tw::MeshRenderer>();
    auto& jib = engine->createObject("Jib", &crane.transform()).addComponent<tw::MeshRenderer>();
    // Hidden before the cheap form is used, so it must not count among the pieces the form hid
    // itself.
    auto& hiddenByTheGame = engine->createObject("Marker", &crane.transform()).addComponent<tw::MeshRenderer>();
    hiddenByTheGame.setEnabled(false);
    // The crates are not children of the port or the crane, so the form can reach them only
    // through morePieces.
    std::vector<tw::GameObject*> crates{&engine->createObject("Crate 0")};
    crates[0]->addComponent<tw::MeshRenderer>();
    auto& form = port.addComponent<CheapForm>();
    form.smallPieces.emplace_back(&crane);
    // Captures the list by reference, so a crate added later is handed over the next time the form
    // asks.
    form.morePieces = [&crates](std::vector<tw::GameObject*>& out) { out.insert(out.end(), crates.begin(), crates.end()); };

    form.Use();
    EXPECT_TRUE(quay.enabled());  // the merged mesh stays
    // Naming the crane is enough to hide the jib below it as well.
    for (tw::MeshRenderer* r : {&tower, &jib, &hiddenByTheGame, crates[0]->getComponent<tw::MeshRenderer>()})
        EXPECT_FALSE(r->enabled()) << r->gameObject().name();
    crates.push_back(&engine->createObject("Crate 1"));  // a crate set down on the far quay
    auto& late = crates[1]->addComponent<tw::MeshRenderer>();
    // New pieces are picked up by a repeated look and not at once; stepping refreshFrames frames
    // is long enough for one to take place.
    for (int i = 0; i < CheapForm::refreshFrames; ++i) engine->step(1.0 / 60.0);
    EXPECT_FALSE(late.enabled());

    form.Restore();
    // The crate that arrived while the form was in use is shown again too, since the form hid it.
    for (tw::MeshRenderer* r : {&tower, &jib, crates[0]->getComponent<tw::MeshRenderer>(), &late})
        EXPECT_TRUE(r->enabled()) << r->gameObject().name();
    EXPECT_FALSE(hiddenByTheGame.enabled());  // still the game's to show
    engine->quit();
}

}  // namespace
