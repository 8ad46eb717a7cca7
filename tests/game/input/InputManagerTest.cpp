/*
 * Checks how InputManager polls named getters during a physics step and passes what they report to
 * the registered receivers. A Source plays the controls, and a Receiver writes what it hears into
 * the shared `events` list, which stepAndTake empties and returns. Requests to add or remove
 * getters and receivers are carried out at the end of a step, so a newly added getter is first
 * polled, and a new receiver first hears something, in the step after that.
 */
#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "game/input/InputComponent.h"
#include "game/input/InputManager.h"
#include "InputProbes.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

using Getters = InputManager;

PointerEvent eventAt(int pointerId, float x) {
    PointerEvent e;
    e.pointerId = pointerId;
    // Only x varies, since it is the coordinate that Receiver writes down.
    e.position = {x, 0.0f};
    return e;
}

// A source that reports what the test sets, consuming actions and pointer events as sources do.
struct Source {
    float axisValue = 0.0f;
    bool pressed = false;
    std::optional<PointerEvent> event;
    // Counts polls that find nothing as well, which lets a test tell an unpolled source from an
    // idle one.
    int actionPolls = 0;

    float Axis() { return axisValue; }
    bool Action() {
        ++actionPolls;
        // Reading clears the latch, so one press reaches only the first getter that polls it.
        return std::exchange(pressed, false);
    }
    // Shares the latch and the count with Action but is a different method, so its getter counts
    // as a separate one.
    bool OtherAction() { return Action(); }
    std::optional<PointerEvent> Pointer() { return std::exchange(event, std::nullopt); }

    // Each call binds afresh. Removal with a new binding works because getters match by object and
    // method.
    Getters::AxisGetter axis() { return Getters::AxisGetter::bind(this, &Source::Axis); }
    Getters::ActionGetter action() { return Getters::ActionGetter::bind(this, &Source::Action); }
    Getters::ActionGetter otherAction() { return Getters::ActionGetter::bind(this, &Source::OtherAction); }
    Getters::PointerGetter pointer() { return Getters::PointerGetter::bind(this, &Source::Pointer); }
};

using inputtest::Receiver;

class InputManagerTest : public twtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        router = &engine->createObject("Managers").addComponent<InputManager>();
    }
    // One frame of exactly one physics step.
    void step() { engine->step(0.02); }
    // Drops anything left from earlier steps first, so the result holds only this step's events.
    std::vector<std::string> stepAndTake() {
        events.clear();
        step();
        return std::exchange(events, {});
    }
    template <class Map>
    static std::vector<std::string> names(const Map& map) {
        std::vector<std::string> out;
        for (auto& [name, list] : map) out.push_back(name);
        return out;
    }

    InputManager* router = nullptr;
    std::vector<std::string> events;
};

TEST_F(InputManagerTest, RegistersThePlatformControlsAtTheEndOfTheFirstStep) {
    EXPECT_TRUE(router->AxisInputGetters.empty());
    step();
    EXPECT_EQ(names(router->AxisInputGetters), (std::vector<std::string>{"PrimaryHorizontal", "PrimaryVertical",
                                                                         "SecondaryHorizontal", "SecondaryVertical"}));
    EXPECT_EQ(names(router->ActionInputGetters),
              (std::vector<std::string>{"PrimaryActionPressed", "PrimaryActionReleased", "SecondaryActionPressed",
                                        "SecondaryActionReleased"}));
    EXPECT_EQ(router->PreviousAxisInputGetterState.size(), 4u);

    // They read the platform's named controls when a physics step polls them.
    tw::InputSystem platform(*engine);
    Receiver r("r", events);
    router->f_AddInputComponent(&r.input);
    step();
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.scancode = SDL_SCANCODE_SPACE;
    platform.handleEvent(down);
    SDL_Event right = down;
    right.key.keysym.scancode = SDL_SCANCODE_RIGHT;
    platform.handleEvent(right);
    EXPECT_EQ(stepAndTake(), (std::vector<std::string>{"r axis PrimaryHorizontal=1.000000", "r action PrimaryActionPressed"}));
    // No key-up was sent: the press was consumed by the last poll and the held axis is still 1, so
    // neither reports again.
    EXPECT_TRUE(stepAndTake().empty());
}

// Axes, drags, pointers, actions; names in first-registration order; getters in registration
// order; for each getter that fires, every receiver in registration order.
TEST_F(InputManagerTest, DispatchOrder) {
    Source a, b, c;
    router->f_AddActionInputGetter("jump", a.action());
    router->f_AddPointerInputGetter("tap", a.pointer());
    router->f_AddDragInputGetter("pan", b.pointer());
    router->f_AddAxisInputGetter("turn", a.axis());
    router->f_AddActionInputGetter("fire", b.action());
    // Joins the list already kept for "jump", so c's event comes out ahead of "fire", which was
    // registered earlier.
    router->f_AddActionInputGetter("jump", c.action());
    router->f_AddAxisInputGetter("lift", b.axis());
    Receiver first("R1", events), second("R2", events);
    router->f_AddInputComponent(&first.input);
    router->f_AddInputComponent(&second.input);
    step();

    a.pressed = b.pressed = c.pressed = true;
    a.axisValue = 0.25f;
    b.axisValue = -1.0f;
    a.event = eventAt(0, 10);
    b.event = eventAt(1, 20);
    EXPECT_EQ(stepAndTake(), (std::vector<std::string>{
                                 "R1 axis turn=0.250000", "R2 axis turn=0.250000",
                                 "R1 axis lift=-1.000000", "R2 axis lift=-1.000000",
                                 "R1 drag pan@20", "R2 drag pan@20",
                                 "R1 pointer tap@10", "R2 pointer tap@10",
                                 "R1 action jump", "R2 action jump",  // a's getter
                                 "R1 action jump", "R2 action jump",  // c's getter, same name
                                 "R1 action fire", "R2 action fire",
                             }));
    EXPECT_TRUE(stepAndTake().empty());  // consumed; axes unchanged
}

TEST_F(InputManagerTest, ChangesWaitForTheEndOfThePhysicsStep) {
    Source s;
    Receiver first("R1", events), late("late", events), leaving("leaving", events);
    router->f_AddActionInputGetter("go", s.action());
    // Registered ahead of R1, so its removal in mid-dispatch could make R1 miss the event if the
    // list changed at once.
    router->f_AddInputComponent(&leaving.input);
    router->f_AddInputComponent(&first.input);
    step();

    // R1 brings in `late` while the dispatch runs; `leaving` removes itself from its own handler.
    bool broughtIn = false;
    first.input.OnActionInput.add(tw::Handler<const std::string&>::keyed(this, 1, [&](const std::string&) {
        // The exchange lets this happen only once; a second request would register `late` twice
        // and it would hear each event twice.
        if (!std::exchange(broughtIn, true)) router->f_AddInputComponent(&late.input);
    }));
    leaving.input.OnActionInput.add(tw::Handler<const std::string&>::keyed(this, 2, [&](const std::string&) {
        router->f_RemoveInputComponent(&leaving.input);
    }));
    Source other;
    other.pressed = true;
    router->f_AddActionInputGetter("later", other.action());  // asked before the step: polled after it
    router->f_AddActionInputGetter("go", s.otherAction());
    s.pressed = true;
    EXPECT_EQ(stepAndTake(), (std::vector<std::string>{"leaving action go", "R1 action go"}));
    EXPECT_EQ(other.actionPolls, 0);
    EXPECT_EQ(router->inputComponentsAboutToBeRemoved.size(), 0u);
    EXPECT_EQ(router->inputComponents, (std::vector<InputComponent*>{&first.input, &late.input}));

    s.pressed = true;
    // Both "go" getters read the same latch and the first one empties it, so each receiver hears
    // "go" once. The press on `other` was set before the previous step and waited there unpolled.
    EXPECT_EQ(stepAndTake(), (std::vector<std::string>{"R1 action go", "late action go", "R1 action later",
                                                       "late action later"}));

    // Removing what was never added changes nothing.
    Source stranger;
    router->f_RemoveActionInputGetter("go", stranger.action());
    router->f_RemoveActionInputGetter("nosuchname", s.action());
    step();
    ASSERT_EQ(names(router->ActionInputGetters).size(), 6u);  // the platform's four, then these
    // The platform's names hold places 0 to 3, although "go" was requested before the first step.
    EXPECT_EQ(router->ActionInputGetters[4].first, "go");
    // The stranger's getter binds the same method on another object, so it matched neither entry.
    EXPECT_EQ(router->ActionInputGetters[4].second.size(), 2u);
    EXPECT_EQ(router->ActionInputGetters[5].first, "later");
}

TEST_F(InputManagerTest, ADuplicateReceiverHearsTwiceAndOneRemovalSilencesBothUntilCarriedOut) {
    Source s;
    Receiver r("r", events);
    router->f_AddActionInputGetter("go", s.action());
    router->f_AddInputComponent(&r.input);
    router->f_AddInputComponent(&r.input);
    step();
    s.pressed = true;
    EXPECT_EQ(stepAndTake(), (std::vector<std::string>{"r action go", "r action go"}));

    // The two effects differ in reach: the silence covers the receiver, while carrying the request
    // out takes out one entry. The copy left in the list hears the next press.
    router->f_RemoveInputComponent(&r.input);
    s.pressed = true;
    EXPECT_TRUE(stepAndTake().empty());  // silent at once, also the copy
    s.pressed = true;
    EXPECT_EQ(stepAndTake(), (std::vector<std::string>{"r action go"}));
}

TEST_F(InputManagerTest, AnAxisReportsOnlyExactChanges) {
    Source s;
    Receiver r("r", events);
    router->f_AddAxisInputGetter("turn", s.axis());
    router->f_AddInputComponent(&r.input);
    step();
    struct Frame {
        float value;
        std::vector<std::string> expected;
    };
    // 0.5000001f is stored as a float just above 0.5. It prints the same with six decimals, so
    // that row expects a report for a difference the text can't show.
    const Frame frames[] = {
        {0.0f, {}},  // starts at 0: nothing to report
        {0.5f, {"r axis turn=0.500000"}},
        {0.5f, {}},
        {0.5000001f, {"r axis turn=0.500000"}},  // compared exactly
        {0.0f, {"r axis turn=0.000000"}},
        {0.0f, {}},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE(i);
        s.axisValue = frames[i].value;
        EXPECT_EQ(stepAndTake(), frames[i].expected);
    }

    // Removed and added again, it starts from 0: a deflected axis reports at its first poll.
    s.axisValue = 0.75f;
    router->f_RemoveAxisInputGetter("turn", s.axis());
    router->f_AddAxisInputGetter("turn", s.axis());
    EXPECT_EQ(stepAndTake(), (std::vector<std::string>{"r axis turn=0.750000"}));
    // A value left behind by the removed getter would make this 6.
    EXPECT_EQ(router->PreviousAxisInputGetterState.size(), 5u);  // the platform's four and this one
}

TEST_F(InputManagerTest, LatchesSurviveWhileNoReceiverIsRegistered) {
    Source s;
    router->f_AddActionInputGetter("go", s.action());
    router->f_AddPointerInputGetter("tap", s.pointer());
    step();
    s.pressed = true;
    s.event = eventAt(0, 42);
    for (int i = 0; i < 5; ++i) step();
    EXPECT_EQ(s.actionPolls, 0);  // nobody listens: nothing is polled, nothing consumed

    Receiver r("r", events);
    router->f_AddInputComponent(&r.input);
    EXPECT_TRUE(stepAndTake().empty());  // the receiver joins at the end of this step
    EXPECT_EQ(stepAndTake(), (std::vector<std::string>{"r pointer tap@42", "r action go"}));
    // The step in which r joined dispatched with an empty receiver list and polled nothing, so the
    // latch was read just once.
    EXPECT_EQ(s.actionPolls, 1);
}

TEST_F(InputManagerTest, GoneReceiversAndSourcesAreSafe) {
    Source s;
    router->f_AddActionInputGetter("go", s.action());
    {
        Receiver brief("brief", events);
        router->f_AddInputComponent(&brief.input);
        step();
    }  // destroyed while registered
    // No step has run since the receiver died: destruction takes it out at once, unlike a removal
    // request.
    EXPECT_TRUE(log.contains(tw::LogLevel::Warning,
                             "An input receiver was destroyed while registered with the input router; it is taken out"));
    EXPECT_TRUE(router->inputComponents.empty());
    {
        Receiver asked("asked", events);
        router->f_AddInputComponent(&asked.input);
        // Both requests are still pending when the receiver dies; acting on them in the next step
        // would touch a destroyed component.
        router->f_RemoveInputComponent(&asked.input);
    }  // gone before either request is carried out
    Receiver r("r", events);
    router->f_AddInputComponent(&r.input);
    step();
    EXPECT_EQ(router->inputComponents, std::vector<InputComponent*>{&r.input});
    s.pressed = true;
    EXPECT_EQ(stepAndTake(), (std::vector<std::string>{"r action go"}));
}

}  // namespace
