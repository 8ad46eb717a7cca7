// The tutorial in the real game scene from a new player's save: it runs its steps in order,
// pays and stores its end once, never comes back for a player who finished it, and its timed
// lessons end once, a fixed time after the input they teach.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/port/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/PreferenceKeys.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/core/CanvasManager.h"
#include "game/port/CargoAreaTrigger.h"
#include "game/port/CargoSet.h"
#include "game/port/Container.h"
#include "game/util/CounterSeconds.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "game/map/Map.h"
#include "game/core/Destination.h"
#include "game/port/Port.h"
#include "game/port/SimpleDockingArea.h"
#include "game/tutorial/SailingTutorialSteps.h"
#include "game/tutorial/TutorialSettings.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "game/hold/Crane.h"
#include "game/hold/Voxel.h"
#include "game/camera/GameCamera.h"
#include "game/port/menu/PortMenuController.h"
#include "game/tutorial/GameEventTutorialSteps.h"
#include "game/tutorial/InputTutorialStep.h"
#include "game/tutorial/TutorialHints.h"
#include "game/tutorial/TutorialManager.h"
#include "support/GameFixture.h"

namespace {

using namespace tide;

// Fixture that starts each test with the tutorial switched on and leaves the call to startGame to
// the test, so saves, switches and player input can be prepared first. The tests then move time by
// hand in frames of a sixtieth of a second and push the tutorial along by raising its events, such
// as an axis input, a docking or a step's end, or by driving the on-screen controls. What they
// check is the manager's step index, the hint on screen and the stored save.
class TutorialTest : public twtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        playTutorial = true;
    }
    // Looked up on every call rather than kept, so it still finds the right manager after
    // restartEngine. The result is dereferenced unchecked: call it only once the scene holds a
    // TutorialManager.
    TutorialManager& tutorial() { return *engine->findObjectOfType<TutorialManager>(); }
    // Runs whole frames until the requested time is reached, so it can overshoot by about a frame:
    // wait(0.01) runs one full frame of 1/60 s. Tests of delays therefore keep a margin of a tenth
    // of a second or more on either side.
    void wait(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) engine->step(1.0 / 60.0);
    }
    // Null when the step at that index is of another type, which lets a test assert the order of
    // the steps. An index outside the list throws from at(), a negative one too, as it turns into
    // a huge size_t.
    template <class T>
    T* step(int index) {
        return dynamic_cast<T*>(tutorial().tutorialSteps.at(static_cast<size_t>(index)).get());
    }
    // Reads the record back from the store rather than from GameState, so a test sees what was
    // really saved. Text that is not valid JSON throws.
    nlohmann::json stored() { return nlohmann::json::parse(store.getString(PreferenceKeys::saveRecordV1)); }
};

TEST_F(TutorialTest, ANewPlayerRunsEveryStepInOrderAndIsPaidOnceAtTheEnd) {
    startGame();
    ASSERT_TRUE(tutorial().running());
    EXPECT_EQ(tutorial().currentStepIndex(), 0);
    std::vector<int32_t> completions;
    tutorial().onCompleteTutorial.add(tw::Handler<int32_t>::keyed(&completions, 0, [&](int32_t s) { completions.push_back(s); }));
    const int scoreBefore = GameState::instance()->data().score;
    const int steps = static_cast<int>(tutorial().tutorialSteps.size());
    ASSERT_GE(steps, 10);
    // The loop below runs no frames, so this wait sets the time the tutorial reports at its end.
    // Half a second past three leaves room for a stray frame and tells cutting off (3) from
    // rounding (4).
    wait(3.5);
    for (int i = 0; i < steps; ++i) {
        ASSERT_EQ(tutorial().currentStepIndex(), i);
        // Held across both ends below, so the second one goes to the step that is already over and
        // not to its successor.
        ITutorialStep* current = tutorial().currentStep();
        // A step's clean-up runs before the next step begins; a second end is not a second advance.
        bool nextBegan = false;
        // The last step has no successor to listen to, so nextBegan stays false for it.
        if (i + 1 < steps)
            tutorial().tutorialSteps[static_cast<size_t>(i + 1)]->BeginStep().addListener(
                tw::Handler<>::keyed(&nextBegan, i, [&] { nextBegan = true; }));
        bool cleanedUpFirst = false;
        // Stands in for a step's own clean-up and records whether the next step had begun by then.
        // The flag also stays false if this listener never runs, so a lost clean-up fails the
        // check as well.
        current->EndStep().addSceneListener(tw::Handler<>::keyed(&cleanedUpFirst, i, [&] { cleanedUpFirst = !nextBegan; }));
        current->EndStep().invoke();
        EXPECT_TRUE(cleanedUpFirst) << i;
        current->EndStep().invoke();
        if (i + 1 < steps) EXPECT_EQ(tutorial().currentStepIndex(), i + 1) << "a second end skipped a step";
    }
    EXPECT_FALSE(tutorial().running());
    // The last step was ended twice too, and the loop makes no index check for it. A second
    // payment would show here as 2000, and a second completion in the count below.
    EXPECT_EQ(GameState::instance()->data().score, scoreBefore + 1000);
    // The fallback is the opposite of the expected value, so a save without the key fails instead
    // of passing by default. The tests that expect false use true for the same reason.
    EXPECT_EQ(stored().value("hasFinishedTutorial", false), true);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0], 3);  // whole seconds since the start

    restartEngine();
    startGame();
    EXPECT_FALSE(tutorial().running()) << "a finished tutorial came back";
}

TEST_F(TutorialTest, ARunThatSkipsTheTutorialLeavesTheSaveUnfinished) {
    // Has to come before startGame, since the tutorial is already running when that returns.
    skipTutorialForThisRun(*engine);
    startGame();
    wait(0.1);
    EXPECT_FALSE(tutorial().running());
    auto* hints = engine->findObjectOfType<TutorialHints>();
    ASSERT_NE(hints, nullptr);
    EXPECT_TRUE(hints->shownText().empty());
    EXPECT_EQ(stored().value("hasFinishedTutorial", true), false);
}

TEST_F(TutorialTest, QuittingHalfWayStartsItFromTheTopNextTime) {
    startGame();
    tutorial().currentStep()->EndStep().invoke();
    EXPECT_EQ(tutorial().currentStepIndex(), 1);
    restartEngine();
    startGame();
    EXPECT_EQ(tutorial().currentStepIndex(), 0);
    EXPECT_EQ(stored().value("hasFinishedTutorial", true), false);
}

TEST_F(TutorialTest, TimedLessonsEndOnceTwoSecondsAfterTheFirstInputThatCounts) {
    startGame();
    auto* throttle = step<ShipThrottleTutorialStep>(0);
    ASSERT_NE(throttle, nullptr);
    // Full deflection followed by three seconds, longer than the lesson's delay, so a timer
    // wrongly started by this axis would have ended the step.
    throttle->inputComponent->OnAxisInput.raise("PrimaryHorizontal", 1.0f);  // not the lesson's axis
    wait(3.0);
    EXPECT_EQ(tutorial().currentStepIndex(), 0);
    // The two seconds count from here: 1.0 + 0.9 = 1.9 s is still too early, and another 0.2 makes
    // 2.1 s. Had letting go restarted the timer, the end would fall at 3.0 s and the last check
    // would fail.
    throttle->inputComponent->OnAxisInput.raise("PrimaryVertical", 0.2f);
    wait(1.0);
    throttle->inputComponent->OnAxisInput.raise("PrimaryVertical", 0.0f);  // let go: changes nothing
    wait(0.9);
    EXPECT_EQ(tutorial().currentStepIndex(), 0);
    wait(0.2);
    EXPECT_EQ(tutorial().currentStepIndex(), 1);
}

TEST_F(TutorialTest, TheCraneViewLessonWaitsForAFirmTurnEitherWay) {
    startGame();
    struct Case {
        const char* axis;
        float value;
        bool ends;
    };
    // The values sit close on both sides of the limit: 0.5 is not enough and 0.6 is, whatever the
    // sign. Full deflection on an axis that does not turn the crane's view counts for nothing.
    for (const Case& c : {Case{Crane::kHorizontalCamera, 0.5f, false}, Case{Crane::kVerticalCamera, -0.5f, false},
                          Case{"PrimaryHorizontal", 1.0f, false}, Case{Crane::kVerticalCamera, -0.6f, true},
                          Case{Crane::kHorizontalCamera, 0.8f, true}}) {
        SCOPED_TRACE(std::string(c.axis) + " " + std::to_string(c.value));
        // A lesson of its own for each case, begun by hand below, so no case depends on where the
        // running tutorial stands.
        auto& lesson = engine->createObject("Crane view lesson").addComponent<CraneCameraRotationTutorialStep>();
        engine->step(1.0 / 60.0);
        int ends = 0;
        lesson.OnEndStep.addListener(tw::Handler<>::keyed(&ends, 0, [&] { ++ends; }));
        lesson.OnBeginStep.invoke();
        lesson.inputComponent->OnAxisInput.raise(c.axis, c.value);
        lesson.inputComponent->OnAxisInput.raise(c.axis, c.value);  // a second turn starts no second end
        wait(2.1);
        EXPECT_EQ(ends, c.ends ? 1 : 0);
        // Removed, with a frame run, while the ends counter its listener refers to is still in
        // scope, so one case's lesson does not linger into the next.
        engine->destroy(lesson.gameObject());
        engine->step(1.0 / 60.0);
    }
}

TEST_F(TutorialTest, TheFirstHintShowsOverTheStickAndTheStickStillSteers) {
    addPlayerInput();
    startGame();
    wait(0.5);
    auto* hints = engine->findObjectOfType<TutorialHints>();
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(hints->shownStep(), 0);
    EXPECT_FALSE(hints->shownText().empty());
    Ship* ship = GameManager::instance()->GetActiveShip();
    // A copy, because the transform moves on with the boat.
    const glm::vec3 before = ship->cl_boatcontroller->transform().position();
    // Goes through the touch driver instead of raising the axis event, since the question is
    // whether the hint on top lets the touch through to the stick.
    driver->deflect("BoatJoystick", {0.0f, 1.0f});
    wait(4.0);
    driver->release("BoatJoystick");
    EXPECT_GT(glm::distance(ship->cl_boatcontroller->transform().position(), before), 5.0f)
        << "the hint over the stick took its touches";
    // The same push is the input the first lesson waits for, and four seconds cover its two-second
    // delay. Later steps may have ended as well, hence at least 1.
    EXPECT_GE(tutorial().currentStepIndex(), 1);
}

// A player who sails off or steps to another page in the middle of the port lessons is led
// back, and what they do away from the lesson's port does not count for it.
TEST_F(TutorialTest, APlayerWhoWandersOffIsLedBackAndTheLessonWaits) {
    // Loaded from the game's own settings, so the hints are compared with the configured texts and
    // the waits follow the configured delay.
    TutorialSettings settings;
    ASSERT_TRUE(tw::Resources::loadRecord(TutorialSettings::assetPath, settings));
    startGame();
    wait(0.1);
    GameManager& manager = *GameManager::instance();
    Ship* ship = manager.GetActiveShip();
    Port* pickup = manager.f_GetPortInfo(*parseDestination(settings.pickupPort));
    auto* hints = engine->findObjectOfType<TutorialHints>();
    // Invokes the button's handler directly, without a touch, then gives the page a tenth of a
    // second to change. That is shorter than the detour delay, which the check after Orders Exit
    // Button relies on.
    auto click = [&](const char* name) {
        engine->find(name)->getComponent<tw::ui::Button>()->onClick.invoke();
        wait(0.1);
    };
    // Reports the boat as docked without sailing it there.
    auto dock = [&] {
        pickup->cl_dockingArea->OnDock.raise(ship->cl_boatcontroller.get());
        wait(0.1);
    };
    // Past the sailing lessons, into the port.
    while (tutorial().currentStepIndex() >= 0 && !dynamic_cast<ViewOrdersTutorialStep*>(tutorial().currentStep())) {
        // This step is ended by docking and not by force, because docking is also what puts the
        // player into the port's menus. The other steps can simply be ended.
        if (dynamic_cast<ReachPickupDockTutorialStep*>(tutorial().currentStep())) dock();
        else tutorial().currentStep()->EndStep().invoke();
        wait(0.1);
    }
    const int viewOrders = tutorial().currentStepIndex();
    // Guards the lookup below, where the index is used on settings.steps; entries there stand in
    // the same order as the tutorial's steps.
    ASSERT_GE(viewOrders, 0);
    const std::string lesson = settings.steps[static_cast<size_t>(viewOrders)].hint;
    EXPECT_EQ(hints->shownText(), lesson);

    click("Overview Exit Button");
    ASSERT_FALSE(pickup->hasControl());
    std::string sailBack = settings.sailBackText;
    // 6 is the length of "{port}". A text without that placeholder makes replace throw, which
    // fails the test.
    sailBack.replace(sailBack.find("{port}"), 6, pickup->gameObject().name());
    EXPECT_EQ(hints->shownText(), sailBack);
    auto* map = engine->findObjectOfType<Map>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->destination(), pickup) << "the waypoint does not lead back";
    // Raised on the lesson's own input component, so it reaches the lesson even though the port's
    // page is closed. The step must ignore it while the player is away.
    static_cast<InputTutorialStep*>(tutorial().currentStep())->inputComponent->OnActionInput.raise("orders_pressed");
    EXPECT_EQ(tutorial().currentStepIndex(), viewOrders) << "an orders button away from the port counted";

    dock();
    EXPECT_EQ(hints->shownText(), lesson);
    click("Orders Button");
    EXPECT_EQ(tutorial().currentStepIndex(), viewOrders + 1);
    const std::string pickOrder = hints->shownText();
    click("Orders Exit Button");  // back to the overview instead of choosing the order
    EXPECT_EQ(hints->shownText(), pickOrder) << "the hint jumped while the page changed";
    // The way-back hint appears only after the player has stayed on the wrong page for the
    // configured delay, so a quick change of pages does not make the text flicker.
    wait(settings.detourDelaySeconds + 0.1);
    EXPECT_EQ(hints->shownText(), "Tap Orders to go on");
    click("Orders Button");
    EXPECT_EQ(hints->shownText(), pickOrder);
}

TEST_F(TutorialTest, EachVoyageOpensWithTenSecondsOfOverviewThenTheHelmComesBack) {
    startGame();
    wait(0.1);
    // Ends the steps before the voyage without running frames, so the overview begins at the
    // moment the waits below are measured from.
    while (!dynamic_cast<ReachPickupDockTutorialStep*>(tutorial().currentStep())) {
        ASSERT_TRUE(tutorial().running());
        tutorial().currentStep()->EndStep().invoke();
    }
    auto& voyage = *static_cast<ReachPickupDockTutorialStep*>(tutorial().currentStep());
    CanvasManager& canvases = *CanvasManager::instance();
    // The markers over the picture (plates, countdowns) are placed for the game's camera.
    auto platesShown = [] {
        // A plate counts as shown only if its object is active and its scale is above zero, so one
        // shrunk to nothing is hidden even while active.
        int n = 0;
        for (auto& port : GameManager::instance()->cl_allports)
            if (port->cl_destinationIndicator->activeInHierarchy() && port->cl_destinationIndicator->transform().localScale().x > 0.0f) ++n;
        return n;
    };
    // 9.8 s is just inside the ten seconds of overview, and the 0.4 s further down brings it to
    // 10.2, just past them.
    wait(9.8);
    EXPECT_EQ(platesShown(), 0) << "a plate over the overview";
    EXPECT_FALSE(canvases.globalCanvas->activeSelf());
    EXPECT_FALSE(canvases.scoreCanvas->activeSelf());
    EXPECT_FALSE(voyage.MainCamera->enabled());
    EXPECT_TRUE(voyage.FlyOverCamera->activeSelf());
    wait(0.4);
    EXPECT_TRUE(canvases.globalCanvas->activeSelf());
    EXPECT_TRUE(voyage.MainCamera->enabled());
    EXPECT_GT(platesShown(), 0);
    EXPECT_FALSE(voyage.FlyOverCamera->activeSelf());
    EXPECT_FALSE(canvases.scoreCanvas->activeSelf()) << "the money shows before the first port";
    // The tutorial's own order waits at the port.
    ASSERT_EQ(voyage.targetPort->list_orders.size(), 1u);
    EXPECT_EQ(voyage.targetPort->list_orders[0]->cargoDestination, *parseDestination(voyage.cargoSet.cargoDestination));
    // Docking does two things at once: it brings up the money and ends the voyage, so the orders
    // lesson is current without another frame.
    voyage.targetDockingArea->OnDock.raise(GameManager::instance()->GetActiveShip()->cl_boatcontroller.get());
    EXPECT_TRUE(canvases.scoreCanvas->activeSelf());
    EXPECT_TRUE(dynamic_cast<ViewOrdersTutorialStep*>(tutorial().currentStep()));
}

TEST_F(TutorialTest, OnTheVoyageToTheDestinationNoCargoIsLostAndTheRecoveryComesBackAsItWas) {
    startGame();
    wait(0.2);
    GameManager& manager = *GameManager::instance();
    Ship* ship = manager.GetActiveShip();
    Port* destination = manager.cl_allports[1].get();
    // Set up apart from the tutorial's own steps. Its port, docking area and recoverers have to be
    // filled in before OnBeginStep, which acts on them.
    auto& voyage = engine->createObject("Voyage").addComponent<ReachDropOffDockTutorialStep>();
    voyage.targetPort = destination;
    voyage.targetDockingArea = destination->cl_dockingArea;
    // No overview here, so the voyage's rules hold as soon as the step begins.
    voyage.flyOverSeconds = 0.0f;
    auto& onRecoverer = engine->createObject("Recovery on").addComponent<CounterSeconds>();
    // One recovery on and one off beforehand: switching everything on at the end would pass with
    // the first alone, and only the second shows that the earlier state is restored.
    auto& offRecoverer = engine->createObject("Recovery off").addComponent<CounterSeconds>();
    offRecoverer.setEnabled(false);
    voyage.overboardRecoverers = {&onRecoverer, &offRecoverer};
    engine->step(1.0 / 60.0);
    voyage.OnBeginStep.invoke();
    EXPECT_FALSE(onRecoverer.enabled());
    EXPECT_FALSE(offRecoverer.enabled());

    Container* container = manager.cl_allports[0]->list_containersInPickupArea.at(0).get();
    auto* hull = ship->gameObject().getComponentInChildren<tw::Rigidbody>();
    // A moving hull, so a container put back at rest would differ by 4 in velocity and be caught.
    hull->setVelocity({0.0f, 0.0f, 4.0f});
    ship->containerTrigger->OnContainerLeave.raise(container);
    // The offset is turned with the hull, so the container belongs above the deck even when the
    // ship is heeled or swung round.
    const glm::vec3 expected = hull->transform().position() + hull->transform().rotation() * glm::vec3(0, voyage.ContainerReplacementLocalHeightOffset, 0);
    EXPECT_LT(glm::distance(container->transform().position(), expected), 0.01f);
    EXPECT_LT(glm::distance(container->body->velocity(), hull->velocity()), 0.01f) << "it does not move with the ship";

    int ends = 0;
    voyage.OnEndStep.addListener(tw::Handler<>::keyed(&ends, 0, [&] { ++ends; }));
    destination->cl_dockingArea->OnDock.raise(ship->cl_boatcontroller.get());
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(onRecoverer.enabled());
    EXPECT_FALSE(offRecoverer.enabled()) << "a recovery that was off came back on";
    const glm::vec3 before = container->transform().position();
    // No frame runs between the two readings, so physics cannot move the container and an exact
    // comparison holds. A changed position could only come from the ended step still listening.
    ship->containerTrigger->OnContainerLeave.raise(container);  // no longer watched
    EXPECT_EQ(container->transform().position(), before);
}

// A player who sets the container down in the hold before the lessons on dragging and turning the
// view have ended has loaded it all the same: the tutorial catches up with the loaded ship and
// leads out of the port, never back to an order that is gone.
TEST_F(TutorialTest, SettingTheContainerDownAheadOfTheLessonsLeadsOnToLeavingPort) {
    TutorialSettings settings;
    ASSERT_TRUE(tw::Resources::loadRecord(TutorialSettings::assetPath, settings));
    addPlayerInput();
    startGame();
    wait(0.1);
    GameManager& manager = *GameManager::instance();
    Ship* ship = manager.GetActiveShip();
    Port* pickup = manager.f_GetPortInfo(*parseDestination(settings.pickupPort));
    Crane* crane = pickup->i_Crane.get();
    auto* hints = engine->findObjectOfType<TutorialHints>();
    // Real taps through the driver, which need the addPlayerInput call above.
    auto tap = [&](const char* control) {
        driver->tap(control);
        wait(0.2);
    };
    // The menu keeps its active state as an object, so the page's id is found by searching the
    // table. None means that no listed page is active.
    auto page = [&] {
        for (auto& [id, state] : pickup->menuController->portMenuStateObjects)
            if (state == pickup->menuController->activeState) return id;
        return PortMenuState::None;
    };
    // Finds a step by type, so the test does not depend on index numbers; -1 if there is none. The
    // plus sign before each lambda turns it into a plain function pointer, which the parameter
    // needs to deduce its type.
    auto indexOf = [&](auto* (*is)(ITutorialStep*)) {
        for (size_t i = 0; i < tutorial().tutorialSteps.size(); ++i)
            if (is(tutorial().tutorialSteps[i].get())) return static_cast<int>(i);
        return -1;
    };
    const int loadLesson = indexOf(+[](ITutorialStep* s) { return dynamic_cast<DetachOrderItemTutorialStep*>(s); });
    const int leavePort = indexOf(+[](ITutorialStep* s) { return dynamic_cast<LeavePortTutorialStep*>(s); });
    ASSERT_GT(leavePort, loadLesson);
    while (tutorial().running() && !dynamic_cast<ViewOrdersTutorialStep*>(tutorial().currentStep())) {
        if (dynamic_cast<ReachPickupDockTutorialStep*>(tutorial().currentStep()))
            pickup->cl_dockingArea->OnDock.raise(ship->cl_boatcontroller.get());
        else
            tutorial().currentStep()->EndStep().invoke();
        wait(0.1);
    }
    tap("Orders Button");
    tap("Order Button 0");
    ASSERT_EQ(page(), PortMenuState::OrderItemSelection);
    crane->Attach(pickup->list_containersInPickupArea.at(0).get(), nullptr);  // as a tap on it does
    // Polls frame by frame, at most 900 frames or 15 s, and goes on as soon as the placing page is
    // up.
    for (int i = 0; i < 900 && page() != PortMenuState::ItemPlacing; ++i) wait(1.0 / 60.0);
    wait(15.0);  // carried over the ship

    // Straight over the hold's middle and down, with the lessons still running.
    Voxel* hold = nullptr;
    for (Voxel* v : ship->gameObject().getComponentsInChildren<Voxel>())
        if (v->b_isVoxelPlacementArea) hold = v;
    ASSERT_TRUE(hold);
    // The driver drags in screen points, so the target cell is projected through the game camera.
    // The camera must have settled by now, which the long wait above allows for.
    const glm::vec2 at(GameCamera::instance()->GetCamera()->worldToScreenPoint(
        hold->f_CellIndexToWorldCoordinate({0, Voxel::rangeStart(hold->i_voxelSize.y), 0}).position));
    // Starts 40 away on both axes and ends on the target, so there is a real movement to follow.
    driver->drag(tw::ScriptTarget{"", at - glm::vec2(40.0f)}, tw::ScriptTarget{"", at}, 20);
    wait(0.5);
    // The crane must have found a valid place before Detach is tapped, or the rest of the test
    // would say nothing about loading early.
    ASSERT_TRUE(crane->lastSuccesfullSearchResult);
    ASSERT_LT(tutorial().currentStepIndex(), loadLesson) << "the player is not ahead of the lessons";
    tap("Detach Button");
    wait(4.0);
    ASSERT_FALSE(crane->IsCarryingContainer());
    ASSERT_FALSE(ship->loadedContainers.empty());

    // The index jumps over the unfinished lessons straight to leaving the port, because the ship
    // already carries the container.
    EXPECT_EQ(tutorial().currentStepIndex(), leavePort);
    wait(settings.detourDelaySeconds + 0.2);
    EXPECT_EQ(page(), PortMenuState::OrderSelection);
    // Gives the hint up to 5 s more to appear, and stops waiting as soon as there is text.
    for (int i = 0; i < 10 && hints->shownText().empty(); ++i) wait(0.5);
    EXPECT_EQ(hints->shownText(), "Tap Back, then Leave port");
    // One page back from the orders is the overview, where Leave port can be tapped. The detour
    // text then gives way to the lesson's own hint.
    tap("Orders Exit Button");
    EXPECT_EQ(hints->shownText(), settings.steps[static_cast<size_t>(leavePort)].hint);
    tap("Overview Exit Button");
    EXPECT_EQ(tutorial().currentStepIndex(), leavePort + 1);
}

}  // namespace
