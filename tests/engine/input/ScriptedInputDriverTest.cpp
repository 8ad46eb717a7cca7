/*
 * Feeds taps, drags, joystick moves, keys and screenshot commands through a ScriptedInputDriver
 * and checks what the input system shows frame by frame. Commands come from direct calls on the
 * driver or from script text that InputScript parses and play() queues. The fixture steps the
 * engine at 60 frames a second while a recorder component stores the pointer samples of each
 * update, and describe() turns a frame into short text to compare. Targets are found by object
 * name, as a point, or through a world locator the game supplies. Log counts show which lines or
 * commands were refused.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInputDriver.h"
#include "support/TestEngine.h"

using namespace tw;

namespace {

using Phase = PointerSample::Phase;

// An on-screen control at a fixed place.
struct Placed : Component, ScreenPlaced {
    ControlPlacement placement;
    std::optional<ControlPlacement> screenPlacement() const override { return placement; }
};

// Keeps every frame's pointer samples.
struct Recorder : Component {
    // Set in SetUp; update() dereferences it, so it must be set before the engine's first step.
    InputSystem* input = nullptr;
    // One entry per update, empty when no pointer did anything, so an index here is a frame
    // number.
    std::vector<std::vector<PointerSample>> frames;
    void update() override { frames.push_back(input->pointers().samples()); }
};

// Writes a frame as "down#0@100,200 up#1@350,575": phase, pointer id and position, in sample
// order. Coordinates are cut to whole numbers, and a frame without samples gives an empty string.
std::string describe(const std::vector<PointerSample>& samples) {
    std::string out;
    for (const PointerSample& s : samples) {
        const char* phase = s.phase == Phase::Down ? "down" : s.phase == Phase::Up ? "up" : s.phase == Phase::Move ? "move" : "cancel";
        out += std::string(out.empty() ? "" : " ") + phase + "#" + std::to_string(s.pointerId) + "@" +
               std::to_string(static_cast<int>(s.position.x)) + "," + std::to_string(static_cast<int>(s.position.y));
    }
    return out;
}

class ScriptedInputDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Placed& button = engine->createObject("Orders Button").addComponent<Placed>();
        button.placement = {{100, 200}, {40, 20}, 0};
        Placed& stick = engine->createObject("Joystick").addComponent<Placed>();
        // The last number is how far a full deflection moves the finger: {1, 0.5} takes it from
        // 300,600 to 300 + 50, 600 - 25 = 350,575. Up on the stick is a smaller screen y.
        stick.placement = {{300, 600}, {150, 150}, 50};
        recorder.input = &input;
    }
    // Steps the engine count times and returns what the recorder saw in each step. It relies on
    // the recorder updating once per step; otherwise back() would repeat an old frame.
    std::vector<std::string> runFrames(int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) {
            engine->step(1.0 / 60.0);
            out.push_back(describe(recorder.frames.back()));
        }
        return out;
    }

    // Declaration order matters from here down: input is built from the engine and the driver from
    // input, and members are destroyed in reverse, so the engine outlives both.
    CapturingLogSink log;
    std::unique_ptr<Engine> engine = twtest::makeTestEngine();
    InputSystem input{*engine};
    ScriptedInputDriver driver{input};
    Recorder& recorder = engine->createObject("recorder").addComponent<Recorder>();
};

TEST_F(ScriptedInputDriverTest, FingersTapDragAndHoldJoysticksFrameByFrame) {
    driver.tap("Orders Button");
    driver.deflect("Joystick", {1.0f, 0.5f});
    // Both fingers go down in the same frame with ids 0 and 1. The tap lifts a frame later, while
    // the joystick finger moves and stays down.
    EXPECT_EQ(runFrames(2), (std::vector<std::string>{"down#0@100,200 down#1@300,600", "up#0@100,200 move#1@350,575"}));
    EXPECT_EQ(driver.fingersDown(), 1);

    // The tap's finger has lifted, so the drag takes id 0 again. Three frames over 30,60 make
    // steps of 10,20, and with the down and the up on frames of their own the drag lasts five.
    driver.drag(ScriptTarget{"", {0, 0}}, ScriptTarget{"", {30, 60}}, 3);
    driver.release("Joystick");
    EXPECT_EQ(runFrames(5), (std::vector<std::string>{"down#0@0,0 up#1@350,575", "move#0@10,20", "move#0@20,40",
                                                      "move#0@30,60", "up#0@30,60"}));
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(driver.fingersDown(), 0);
    // Two frames ran before the drag, so index 3 is its first move.
    ASSERT_EQ(recorder.frames[3].size(), 1u);
    EXPECT_EQ(recorder.frames[3][0].delta, glm::vec2(10, 20));
}

TEST_F(ScriptedInputDriverTest, AScriptRunsItsCommandsAtTheirGameTimes) {
    // The press at 0.05 is written after the key at 0.10, so the script must run by time, not by
    // line order. Blank and comment lines count neither as commands nor as skipped.
    InputScript script = InputScript::parse(R"(
        # a short session
        0.10 key R down
        0.05 press "Orders Button"      # the button goes down first
        0.20 release "Orders Button"
        0.20 axis lefty -1
        0.30 button south tap
        0.50 quit
    )");
    ASSERT_EQ(script.commands().size(), 6u);
    EXPECT_EQ(script.skippedLines(), 0);
    driver.play(script);

    std::vector<int> downFrames, upFrames;
    bool sawR = false, sawSouth = false;
    float vertical = 0.0f;
    // The limit of 60 frames ends the loop if quit never comes; the script asks for it at 0.5 s,
    // about frame 29.
    for (int frame = 0; frame < 60 && !engine->quitRequested(); ++frame) {
        engine->step(1.0 / 60.0);
        for (const PointerSample& s : recorder.frames.back()) {
            if (s.phase == Phase::Down) downFrames.push_back(frame);
            if (s.phase == Phase::Up) upFrames.push_back(frame);
        }
        // keyDown() marks the press itself, so it is gathered over the frames.
        sawR = sawR || input.keyDown("R");
        // A button tap goes down and up within one frame, so both must be seen together.
        sawSouth = sawSouth || (input.buttonDown("PrimaryAction") && input.buttonUp("PrimaryAction"));
        vertical = input.axis("PrimaryVertical");
    }
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_NEAR(engine->time().time, 0.5, 1.0 / 60.0 + 1e-9);
    // Frame n runs at (n + 1) / 60 s: 0.05 s is frame 2, 0.2 s frame 11.
    EXPECT_EQ(downFrames, std::vector<int>{2});
    EXPECT_EQ(upFrames, std::vector<int>{11});
    EXPECT_TRUE(sawR);
    // The script never releases R, so it is still held at the end.
    EXPECT_TRUE(input.key("R"));
    EXPECT_TRUE(sawSouth);
    EXPECT_FLOAT_EQ(vertical, 1.0f);  // a stick pushed up
}

TEST_F(ScriptedInputDriverTest, LinesThatCannotBeUnderstoodAreSkippedWithTheirNumber) {
    const char* bad[] = {
        "soon tap X",          // no time
        "1.0 jump",            // unknown command
        "1.0 tap",             // target missing
        "1.0 drag 0,0 1,1 0",  // no frames
        "1.0 key NoSuchKey down",
        "1.0 key R sideways",
        "1.0 joystick J left up",
        "1.0 axis leftx much",
        "1.0 tap \"unclosed",
        "1.0 tap-world",              // name missing
        "1.0 drag-world \"Crate\"",   // no end
        "1.0 tap-world A B",
        "1.0 screenshot",             // file missing
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        log.clear();
        InputScript script = InputScript::parse(std::string("0.0 tap A\n") + line, "session.txt");
        EXPECT_EQ(script.commands().size(), 1u);
        EXPECT_EQ(script.skippedLines(), 1);
        ASSERT_EQ(log.count(LogLevel::Error), 1u);
        EXPECT_EQ(log.lines[0].message.rfind("session.txt:2: ", 0), 0u) << log.lines[0].message;
    }
}

TEST_F(ScriptedInputDriverTest, ScreenshotCommandsGoToTheTakerAtTheirTimesAndAreSkippedWithoutOne) {
    driver.play(InputScript::parse("0.2 screenshot late.png\n0.05 screenshot \"early shot.png\""));
    std::vector<std::pair<std::string, int>> taken;
    int frame = 0;
    // Captures frame by reference, and the loop below advances that same variable, so each file is
    // stored with the frame it was taken in. 0.05 s is 3/60, frame 2; 0.2 s is 12/60, frame 11.
    driver.setScreenshotTaker([&](const std::string& file) { taken.emplace_back(file, frame); });
    for (; frame < 20; ++frame) engine->step(1.0 / 60.0);
    EXPECT_EQ(taken, (std::vector<std::pair<std::string, int>>{{"early shot.png", 2}, {"late.png", 11}}));

    log.clear();
    // An empty function takes the taker away again; the command then gives a warning.
    driver.setScreenshotTaker({});
    driver.play(InputScript::parse("0 screenshot none.png"));
    engine->step(1.0 / 60.0);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

TEST_F(ScriptedInputDriverTest, CommandsReadTheirTargetsAsControlsPointsOrWorldObjects) {
    using Kind = InputCommand::Kind;
    struct Row {
        const char* line;
        Kind kind;
        const char* from;  // name, or "" for a point
        bool world;
        const char* to;    // drags
        // 10 is what a drag gets when the line names no count.
        int frames;
    };
    const Row rows[] = {
        {"1 tap \"Orders Button\"", Kind::Tap, "Orders Button", false, "", 10},
        {"1 tap-world \"Container 3\"", Kind::Tap, "Container 3", true, "", 10},
        {"1 press-world Crate", Kind::Press, "Crate", true, "", 10},
        {"1 tap-world 20,30", Kind::Tap, "", false, "", 10},
        {"1 drag-world \"Container 3\" Hold 4", Kind::Drag, "Container 3", true, "Hold", 4},
        {"1 drag-world Crate 5,6", Kind::Drag, "Crate", true, "", 10},
        {"1 drag Crate Hold", Kind::Drag, "Crate", false, "Hold", 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        InputScript script = InputScript::parse(row.line);
        ASSERT_EQ(script.commands().size(), 1u);
        const InputCommand& c = script.commands()[0];
        EXPECT_EQ(c.kind, row.kind);
        EXPECT_EQ(c.target.control, row.from);
        // A point has no world object behind it, so the world flag stays off for points even in a
        // -world command. In "drag-world Crate 5,6" the start is a world target and the end is
        // not.
        EXPECT_EQ(c.target.world, row.world && !c.target.isPoint());
        // The end and the frame count are compared for drags alone.
        if (row.kind != Kind::Drag) continue;
        EXPECT_EQ(c.to.control, row.to);
        EXPECT_EQ(c.to.world, row.world && !c.to.isPoint());
        EXPECT_EQ(c.frames, row.frames);
    }
}

TEST_F(ScriptedInputDriverTest, WorldTargetsAreTappedWhereTheGamesLocatorShowsThemNow) {
    glm::vec2 crateOnScreen{500, 400};
    // Uses the name of a control that does exist, to show that a world target does not fall back
    // to it.
    driver.play(InputScript::parse("0 tap-world \"Orders Button\"\n0 press-world \"Orders Button\""));
    runFrames(1);
    EXPECT_TRUE(recorder.frames.back().empty());  // no world locator yet: warned, not the control of that name
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);

    driver.setWorldLocator([&](std::string_view name) -> std::optional<ControlPlacement> {
        if (name != "Crate") return std::nullopt;
        return ControlPlacement{crateOnScreen, glm::vec2(0.0f), 0.0f};
    });
    driver.play(InputScript::parse("0 press-world Crate\n0 tap-world Elsewhere"));
    runFrames(1);
    EXPECT_EQ(describe(recorder.frames.back()), "down#0@500,400");
    EXPECT_EQ(log.count(LogLevel::Warning), 3u);  // Elsewhere is not in view
    // The crate moves while finger 0 still holds it. The new tap must land at 10,20, but the
    // release lifts finger 0 at 500,400, where it went down. Finger 0 is still in use when the tap
    // starts, so the tap gets id 1.
    crateOnScreen = {10, 20};
    driver.play(InputScript::parse("0 tap-world Crate\n0 release Crate"));
    EXPECT_EQ(runFrames(2), (std::vector<std::string>{"down#1@10,20 up#0@500,400", "up#1@10,20"}));
    EXPECT_TRUE(driver.finished());
}

// A thumb on a joystick that hides under it (the ship docks) still moves and lifts: nothing is skipped.
TEST_F(ScriptedInputDriverTest, AFingerOnAJoystickThatHidesMovesFromWhereItWentDown) {
    driver.deflect("Joystick", {0.0f, 1.0f});
    runFrames(2);
    // From here the joystick's place can no longer be looked up, so the driver has to work from
    // what it kept at the press.
    engine->find("Joystick")->setActive(false);
    driver.deflect("Joystick", {-1.0f, 0.0f});
    driver.release("Joystick");
    // Full left is counted from the press point, not from the last position: 300 - 50 = 250, with
    // y back at 600. The move and the lift share a frame.
    EXPECT_EQ(runFrames(1), (std::vector<std::string>{"move#0@250,600 up#0@250,600"}));
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(ScriptedInputDriverTest, MissingControlsAreWarnedAndSkipped) {
    driver.tap("Nowhere");
    // The button exists but no finger is on it, so this release is the second warning.
    driver.release("Orders Button");
    runFrames(2);
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
    EXPECT_TRUE(recorder.frames.back().empty());
    EXPECT_TRUE(driver.finished());
}

TEST_F(ScriptedInputDriverTest, ScriptFileIsReadForTheExecutable) {
    std::string path = ::testing::TempDir() + "/tidewright_input_script.txt";
    {
        // The inner scope closes the stream, so the text is on disk before the script is read.
        std::ofstream out(path);
        out << "0 tap \"Orders Button\"\n0.1 quit\n";
    }
    auto fromFile = startScriptFile(input, path);
    ASSERT_NE(fromFile, nullptr);
    runFrames(1);
    EXPECT_EQ(describe(recorder.frames.back()), "down#0@100,200");
    engine->run(0.2);
    EXPECT_TRUE(engine->quitRequested());
    std::remove(path.c_str());
    // With the file removed there is no driver to return, so the result is null.
    EXPECT_EQ(startScriptFile(input, path), nullptr);
}

}  // namespace
