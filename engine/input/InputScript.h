#pragma once
// A recorded or written play session for the scripted input driver: one command a line,
//
//   <seconds> <command> <arguments...>      # a comment runs to the end of the line
//
// <seconds> is game time since the engine started; a command runs in the first frame at or after
// it, commands of one frame in the order written. A target is an on-screen control by the name of
// its object (quoted when it has spaces: "Orders Button") or a point in window pixels written
// x,y (640,360). A world target names an object in the game's world instead; it is tapped where
// the game's locator puts it on screen now (the main camera's projection of the object), so it
// follows the object as it moves. Commands:
//
//   press TARGET              a finger goes down on the target and stays
//   release TARGET            the finger held on the target lifts (after press or joystick)
//   tap TARGET                down, and up again in the next frame
//   drag FROM TO [FRAMES]     down at FROM, moves to TO over FRAMES frames (10), lifts there
//   joystick TARGET X Y       holds the joystick deflected: X right, Y up, -1 .. 1 of its reach
//   key NAME down|up|tap      a keyboard key ("R", "Space", "Left")
//   button NAME down|up|tap   a gamepad button ("south", "east", "start")
//   axis NAME VALUE           holds a gamepad axis ("leftx", "lefty": y positive downwards)
//   tap-world NAME            tap, press and drag on world objects by name: NAME is tapped where
//   press-world NAME          it shows on screen at that moment (x,y points are allowed too,
//   drag-world FROM TO [F]    and a drag follows neither end once it has started)
//   screenshot FILE           writes the last frame drawn to FILE (PNG), where a picture is taken
//   quit                      asks the game to stop
//   expect POINTER OP VALUE   checks a value of the game's state report (ScriptExpectation.h):
//                             `expect /dockedPort == Drimic`, `expect /ship/speed > 2`; a check
//                             that fails ends the run with a failure
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/ScriptExpectation.h"

namespace tw {

struct ScriptTarget {
    std::string control;      // object name; empty for a point
    glm::vec2 point{0.0f};    // px, when control is empty
    bool world = false;       // control names a world object, not an on-screen control
    bool isPoint() const { return control.empty(); }
    std::string describe() const;
};

struct InputCommand {
    enum class Kind { Press, Release, Tap, Drag, Joystick, Key, GamepadButton, GamepadAxis, Screenshot, Quit, Expect };
    enum class Change { Down, Up, Tap };

    double time = 0.0;  // s of game time
    int line = 0;       // in the script text, for messages; 0 when made in code
    Kind kind = Kind::Quit;
    ScriptTarget target;
    ScriptTarget to;           // drag
    int frames = 10;           // drag
    glm::vec2 deflection{0};   // joystick, x right, y up
    int code = 0;              // key code, gamepad button or axis
    Change change = Change::Tap;
    float value = 0.0f;        // gamepad axis
    ScriptExpectation expectation;  // expect
    std::string file;          // screenshot
};

class InputScript {
public:
    /// Parses the text; lines that cannot be understood are logged with their number and left out.
    static InputScript parse(std::string_view text, std::string_view source = "input script");
    /// False (logged, `error` set) when the file cannot be read.
    static bool loadFile(const std::string& path, InputScript& out, std::string* error = nullptr);

    /// Sorted by time; commands of equal time keep their written order.
    const std::vector<InputCommand>& commands() const { return commands_; }
    int skippedLines() const { return skipped_; }

private:
    std::vector<InputCommand> commands_;
    int skipped_ = 0;
};

}  // namespace tw
