/*
 * Feeds hand-made SDL events to an InputSystem, steps the engine and checks the buttons, axes,
 * keys and pointer samples that game code then reads. Events take effect through the next step, so
 * each test sends its events first, steps, and then asks. Further tests load input maps from JSON
 * and count the log messages for bad entries. The last one attaches a virtual SDL gamepad and lets
 * the engine step pick up its events instead of calling handleEvent.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "support/TestEngine.h"

using namespace tw;

namespace {

// Zeroing the event first leaves the fields not set here at 0 instead of stack garbage. The key is
// given by scancode, its place on the keyboard, and the keycode stays unset.
SDL_Event keyEvent(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = code;
    return e;
}

// The value is SDL's raw signed 16-bit reading, where 32767 is full travel, and `pad` stands for
// the instance id of the gamepad.
SDL_Event padAxisEvent(int pad, SDL_GameControllerAxis axis, int16_t value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<uint8_t>(axis);
    e.caxis.value = value;
    return e;
}

// Press and release differ in the event type alone; the state field stays 0 in both.
SDL_Event padButtonEvent(int pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<uint8_t>(button);
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in pixels. The device id
// has a default so that all fingers of a test belong to one touch device.
SDL_Event fingerEvent(uint32_t type, int64_t finger, float x, float y, int64_t device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Records what the physics steps and the frames see of "PrimaryAction".
struct Probe : Component {
    // Must be set before the first step, since both updates use it without a check.
    InputSystem* input = nullptr;
    std::vector<std::pair<bool, bool>> steps;   // went down, went up, per physics step
    std::vector<std::pair<bool, bool>> frames;  // the same, per frame
    void fixedUpdate() override { steps.emplace_back(input->buttonDown("PrimaryAction"), input->buttonUp("PrimaryAction")); }
    void update() override { frames.emplace_back(input->buttonDown("PrimaryAction"), input->buttonUp("PrimaryAction")); }
};

class InputSystemTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine> engine = twtest::makeTestEngine();
    // Holds on to the engine, so it is declared after it and destroyed before it.
    InputSystem input{*engine};
    CapturingLogSink log;
};

// A press is seen by exactly one physics step, whatever number of steps the frames have.
TEST_F(InputSystemTest, EachEdgeIsSeenByExactlyOnePhysicsStep) {
    // Each row pairs a list of frame lengths with what the physics steps should record. With a
    // physics step of 0.02 s, a frame of 0.06 s holds three steps. Two frames of 0.01 s share one
    // step, which falls in the second, so a press before the first frame has to be kept until
    // then.
    struct Case {
        const char* name;
        std::vector<double> frames;  // s
        size_t pressBefore, releaseBefore;  // frame indices
        std::vector<std::pair<bool, bool>> steps;
    };
    const Case cases[] = {
        {"a step a frame", {0.02, 0.02, 0.02}, 0, 1, {{true, false}, {false, true}, {false, false}}},
        {"no step in the press frame carries it on", {0.01, 0.01, 0.02}, 0, 2, {{true, false}, {false, true}}},
        {"several steps show it to the first only", {0.06, 0.06}, 0, 1,
         {{true, false}, {false, false}, {false, false}, {false, true}, {false, false}, {false, false}}},
        {"press and release in one frame", {0.04}, 0, 0, {{true, true}, {false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row, so that neither held keys nor time left over towards the next
        // physics step reach the following row.
        auto e = twtest::makeTestEngine();
        InputSystem in(*e);
        Probe& probe = e->createObject("probe").addComponent<Probe>();
        probe.input = &in;
        for (size_t f = 0; f < c.frames.size(); ++f) {
            // The press is sent ahead of the release, so a row with equal indices puts both edges,
            // in that order, into one frame.
            if (f == c.pressBefore) in.handleEvent(keyEvent(SDL_SCANCODE_SPACE, true));
            if (f == c.releaseBefore) in.handleEvent(keyEvent(SDL_SCANCODE_SPACE, false));
            e->step(c.frames[f]);
        }
        EXPECT_EQ(probe.steps, c.steps);
        // Frame code sees each edge in the frame whose input brought it.
        EXPECT_EQ(probe.frames[c.pressBefore].first, true);
        EXPECT_EQ(probe.frames[c.releaseBefore].second, true);
        // With a single frame the last frame is also the press frame, where the edge is rightly
        // seen.
        if (c.frames.size() > 1) {
            EXPECT_FALSE(probe.frames.back().first);
        }
    }
}

TEST_F(InputSystemTest, ButtonIsHeldWhileAnyOfItsControlsIs) {
    input.handleEvent(keyEvent(SDL_SCANCODE_SPACE, true));
    input.handleEvent(keyEvent(SDL_SCANCODE_SPACE, true, /*repeat*/ true));
    engine->step(0.02);
    EXPECT_TRUE(input.buttonDown("PrimaryAction"));
    input.handleEvent(padButtonEvent(3, SDL_CONTROLLER_BUTTON_A, true));  // south on a pad
    // The pad button went down before the key came up, so the action was held throughout: the
    // change of control must give neither a down nor an up edge.
    input.handleEvent(keyEvent(SDL_SCANCODE_SPACE, false));
    engine->step(0.02);
    EXPECT_TRUE(input.button("PrimaryAction"));
    EXPECT_FALSE(input.buttonDown("PrimaryAction"));
    EXPECT_FALSE(input.buttonUp("PrimaryAction"));
    // This was the last control held, so here the action does end and its up edge appears.
    input.handleEvent(padButtonEvent(3, SDL_CONTROLLER_BUTTON_A, false));
    engine->step(0.02);
    EXPECT_FALSE(input.button("PrimaryAction"));
    EXPECT_TRUE(input.buttonUp("PrimaryAction"));
    // Escape is the other action, not this one.
    input.handleEvent(keyEvent(SDL_SCANCODE_ESCAPE, true));
    engine->step(0.02);
    EXPECT_TRUE(input.buttonDown("SecondaryAction"));
    EXPECT_FALSE(input.buttonDown("PrimaryAction"));
}

TEST_F(InputSystemTest, AxesTakeTheStrongestOfKeyboardAndPads) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        float primaryHorizontal, primaryVertical, secondaryVertical;
    };
    // Stick values are divided by 32767. 6000 gives about 0.18, inside the 0.2 dead zone, so it
    // reads 0. 16000 gives about 0.49, which rescales to about 0.36 and loses to the key's -1. SDL
    // counts stick y downwards, so the vertical rows expect the opposite sign of the raw value.
    const Case cases[] = {
        {"arrow right", {keyEvent(SDL_SCANCODE_RIGHT, true)}, 1, 0, 0},
        {"A and D cancel", {keyEvent(SDL_SCANCODE_A, true), keyEvent(SDL_SCANCODE_D, true)}, 0, 0, 0},
        {"W is up", {keyEvent(SDL_SCANCODE_W, true)}, 0, 1, 0},
        {"keypad 2 is down on the second set", {keyEvent(SDL_SCANCODE_KP_2, true)}, 0, 0, -1},
        {"stick inside the dead zone rests", {padAxisEvent(0, SDL_CONTROLLER_AXIS_LEFTX, 6000)}, 0, 0, 0},
        {"stick beyond the dead zone is rescaled", {padAxisEvent(0, SDL_CONTROLLER_AXIS_LEFTX, -32767)}, -1, 0, 0},
        {"stick pushed up reads positive", {padAxisEvent(0, SDL_CONTROLLER_AXIS_LEFTY, -32767)}, 0, 1, 0},
        {"right stick is the second set", {padAxisEvent(0, SDL_CONTROLLER_AXIS_RIGHTY, 32767)}, 0, 0, -1},
        {"key beats a weak stick", {padAxisEvent(0, SDL_CONTROLLER_AXIS_LEFTX, 16000), keyEvent(SDL_SCANCODE_LEFT, true)},
         -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = twtest::makeTestEngine();
        InputSystem in(*e);
        for (const SDL_Event& ev : c.events) in.handleEvent(ev);
        e->step(0.02);
        EXPECT_FLOAT_EQ(in.axis("PrimaryHorizontal"), c.primaryHorizontal);
        EXPECT_FLOAT_EQ(in.axis("PrimaryVertical"), c.primaryVertical);
        EXPECT_FLOAT_EQ(in.axis("SecondaryVertical"), c.secondaryVertical);
    }
    // Half of the travel past a 0.2 dead zone reads 0.375.
    input.handleEvent(padAxisEvent(0, SDL_CONTROLLER_AXIS_RIGHTX, 16384));
    engine->step(0.02);
    // 16384 is slightly more than half of 32767, and the result differs from 0.375 by about
    // 0.00002. That is more than the tolerance, hence the full formula.
    EXPECT_NEAR(input.axis("SecondaryHorizontal"), (16384.0f / 32767.0f - 0.2f) / 0.8f, 1e-5f);
}

TEST_F(InputSystemTest, KeysByNameAndUnknownNamesWarnOnce) {
    input.handleEvent(keyEvent(SDL_SCANCODE_R, true));
    engine->step(0.02);
    EXPECT_TRUE(input.keyDown("R"));
    // Key names match in either case, unlike the axis names below.
    EXPECT_TRUE(input.key("r"));
    EXPECT_FALSE(input.keyDown("T"));
    EXPECT_FALSE(input.key("NoSuchKey"));
    EXPECT_FALSE(input.key("NoSuchKey"));
    EXPECT_EQ(input.axis("primaryhorizontal"), 0.0f);  // names of axes are case-sensitive
    // One warning for "NoSuchKey", although it was asked for twice, and one for the misspelt axis.
    // "T" is a known key that is merely up, so it adds none.
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
}

TEST_F(InputSystemTest, AGamepadLeavingLetsGoOfItsButtons) {
    // No device-added event comes first: a button event from an unknown pad is enough for it to
    // count as a gamepad.
    input.handleEvent(padButtonEvent(7, SDL_CONTROLLER_BUTTON_B, true));
    engine->step(0.02);
    EXPECT_TRUE(input.button("SecondaryAction"));
    EXPECT_EQ(input.gamepadCount(), 1);
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL puts the instance id here, the same number the button event carried.
    removed.cdevice.which = 7;
    input.handleEvent(removed);
    engine->step(0.02);
    EXPECT_EQ(input.gamepadCount(), 0);
    EXPECT_FALSE(input.button("SecondaryAction"));
    // The pad sent no button release, so the up edge has to come from the removal itself.
    EXPECT_TRUE(input.buttonUp("SecondaryAction"));
}

TEST_F(InputSystemTest, TouchesBecomePointerSamplesWithSmallIds) {
    // Finger positions are scaled by this size: (0.5, 0.5) becomes (500, 250).
    input.setScreenSize({1000, 500});
    input.handleEvent(fingerEvent(SDL_FINGERDOWN, 900, 0.5f, 0.5f));
    input.handleEvent(fingerEvent(SDL_FINGERDOWN, 901, 0.1f, 0.2f));
    SDL_Event synthetic{};  // the platform's mouse copy of a touch
    synthetic.type = SDL_MOUSEBUTTONDOWN;
    // This id marks a mouse event that SDL made from a touch. Taking it as a real mouse would
    // report the same finger twice, and the count of 2 below would become 3.
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    synthetic.button.button = SDL_BUTTON_LEFT;
    input.handleEvent(synthetic);
    engine->step(0.02);
    ASSERT_EQ(input.pointers().samples().size(), 2u);
    EXPECT_EQ(input.pointers().samples()[0].pointerId, 0);
    EXPECT_EQ(input.pointers().samples()[0].position, glm::vec2(500, 250));
    EXPECT_EQ(input.pointers().samples()[1].pointerId, 1);
    EXPECT_EQ(input.pointers().samples()[1].phase, PointerSample::Phase::Down);

    // The first finger lifts; the next finger down takes its id.
    input.handleEvent(fingerEvent(SDL_FINGERUP, 900, 0.5f, 0.5f));
    input.handleEvent(fingerEvent(SDL_FINGERDOWN, 902, 0.9f, 0.9f));
    SDL_Event mouse{};
    // The mouse id stays 0, so this counts as a real mouse. Its position is already in pixels and
    // is not scaled.
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 10;
    mouse.button.y = 20;
    input.handleEvent(mouse);
    engine->step(0.02);
    const auto& s = input.pointers().samples();
    // The lift, the new finger and the mouse. The finger with id 1 is still down but did not move,
    // so it adds no sample.
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].phase, PointerSample::Phase::Up);
    EXPECT_EQ(s[0].pointerId, 0);
    // Id 0 occurs twice in this frame, so readers must take the samples in order: the up ends the
    // old touch before the down begins the new one.
    EXPECT_EQ(s[1].pointerId, 0);
    EXPECT_EQ(s[2].pointerId, kMousePointerId);
    EXPECT_EQ(s[2].position, glm::vec2(10, 20));
    engine->step(0.02);
    // Samples last for one frame, even while two fingers and the mouse button remain down.
    EXPECT_TRUE(input.pointers().samples().empty());
}

TEST(InputMapTest, ShippedMapIsTheStandardOne) {
    CapturingLogSink log;
    InputMap shipped = InputMap::loadFile(TIDEWRIGHT_ASSET_DIR "/input/InputMap.json");
    EXPECT_TRUE(log.lines.empty());
    // The map in code and the JSON file must be changed together, or this fails.
    EXPECT_EQ(shipped, InputMap::standard());
    // Equality alone would also hold if both maps lacked a name, so each one is looked up as well.
    for (const char* axis : {"PrimaryHorizontal", "PrimaryVertical", "SecondaryHorizontal", "SecondaryVertical"})
        EXPECT_NE(shipped.findAxis(axis), nullptr) << axis;
    for (const char* button : {"PrimaryAction", "SecondaryAction"}) EXPECT_NE(shipped.findButton(button), nullptr);
}

TEST(InputMapTest, BadEntriesAreLeftOutAndABadFileGivesTheStandardMap) {
    CapturingLogSink log;
    InputMap map;
    ASSERT_TRUE(InputMap::fromJsonText(R"({
        "gamepadDeadZone": 2,
        "axes": [ { "name": "Turn", "negative": ["Q", "NoSuchKey"], "positive": ["E"], "gamepadAxis": "sideways" },
                  { "negative": ["Z"] },
                  { "name": "Turn", "positive": ["X"] } ],
        "buttons": [ { "name": "Fire", "keys": ["F"], "gamepad": ["south", "nosuchbutton"] }, 7 ] })",
                                       map));
    // Of the three axis entries the nameless one and the second "Turn" are dropped. The first
    // "Turn" stays, as its Q key shows, and loses just the parts that were not understood.
    ASSERT_EQ(map.axes.size(), 1u);
    EXPECT_EQ(map.axes[0].negativeKeys, std::vector<KeyCode>{*keyFromName("Q")});
    // -1 means that no gamepad axis is bound.
    EXPECT_EQ(map.axes[0].gamepadAxis, -1);
    EXPECT_FLOAT_EQ(map.gamepadDeadZone, 0.2f);
    ASSERT_EQ(map.buttons.size(), 1u);
    EXPECT_EQ(map.buttons[0].gamepadButtons, std::vector<int>{SDL_CONTROLLER_BUTTON_A});
    EXPECT_EQ(log.count(LogLevel::Error), 1u);  // the entry without a name
    // The dead zone of 2, "NoSuchKey", "sideways", the repeated "Turn", "nosuchbutton" and the
    // bare 7 give one warning each.
    EXPECT_EQ(log.count(LogLevel::Warning), 6u);

    log.clear();
    EXPECT_EQ(InputMap::loadFile("/nonexistent/InputMap.json"), InputMap::standard());
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

TEST(InputMapTest, ABrokenFileIsReportedWhereItBreaks) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // The second line of the first text has 29 characters, so the parser meets the end of the
    // input at column 30.
    const Case cases[] = {
        {"{\n  \"axes\": [ { \"name\": \"Turn\",", "broken (parse error at line 2, column 30: syntax error"},
        {"[1, 2]", "not a JSON object but array"},
        {"{\"gamepadDeadZone\": 1e400}", ""},  // out of range: the default dead zone, with a warning
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CapturingLogSink log;
        InputMap map;
        std::string fault;
        // An empty fault in the row means that parsing should succeed. The prefix check below then
        // holds for any text, so this return value is what decides such a row.
        EXPECT_EQ(InputMap::fromJsonText(c.text, map, &fault), *c.fault == '\0');
        EXPECT_TRUE(fault.starts_with(c.fault)) << fault;
    }
}

// A pad plugged in while the game runs works in the frame after it arrives.
TEST(InputSystemHotPlugTest, AGamepadPluggedInWhileRunningWorksAtOnce) {
    // Machines without a usable controller layer skip the test instead of failing it.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "no controller layer: " << SDL_GetError();
    {
        CapturingLogSink log;
        auto engine = twtest::makeTestEngine();
        InputSystem input(*engine);
        engine->step(0.02);
        // Real gamepads may be connected to the machine, so later counts are compared with this
        // one.
        int before = input.gamepadCount();

        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // With the full set of axes and buttons, SDL's controller enum values can serve as the
        // joystick's axis and button indices below.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        // Returns a device index, negative on failure. It is not the instance id, which is looked
        // up from it below.
        int device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        engine->step(0.02);
        EXPECT_EQ(input.gamepadCount(), before + 1);

        // SDL finds a joystick by instance id just while it is open, so a non-null result also
        // shows that the input system opened the new pad.
        SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(stick, nullptr);
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
        engine->step(0.02);
        EXPECT_FLOAT_EQ(input.axis("PrimaryHorizontal"), 1.0f);
        EXPECT_TRUE(input.button("PrimaryAction"));

        // Button A is still pressed here, so the check below also covers letting go of it.
        SDL_JoystickDetachVirtual(device);
        engine->step(0.02);
        EXPECT_EQ(input.gamepadCount(), before);
        EXPECT_FALSE(input.button("PrimaryAction"));
    }
    // Comes after the inner block, so that the input system and the engine are destroyed before
    // the controller layer shuts down.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
