#pragma once
// Plays input into an input system as a player would make it: fingers that press, tap, drag and
// hold joysticks on the on-screen controls (found by their objects' names, see ScreenControl.h),
// keys, gamepad buttons and axes. It runs at the start of every frame, after the platform's
// events, so what it does goes through exactly the paths real input takes: pointer samples into
// the interface toolkit's routing, keys and pad controls into the named axes and buttons.
// World targets (tap-world) are found by a second locator that the game supplies, which says
// where a world object shows on screen now; without one they are skipped with a warning.
// Tests call its commands directly; the executable plays a script file (InputScript.h) with
// startScriptFile. Fingers move one step per frame, so a tap is down in one frame and up in the
// next, and a drag over N frames lifts in the frame after its last move.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScreenControl.h"

namespace tw {

class ScriptedInputDriver : public InputFeed {
public:
    /// Without a locator it finds controls with objectLocator(input.engine()).
    explicit ScriptedInputDriver(InputSystem& input, ControlLocator locator = {});
    ~ScriptedInputDriver() override;
    ScriptedInputDriver(const ScriptedInputDriver&) = delete;
    ScriptedInputDriver& operator=(const ScriptedInputDriver&) = delete;

    void setLocator(ControlLocator locator);
    /// Finds world targets by name: where the object shows on screen now.
    void setWorldLocator(ControlLocator locator) { worldLocator_ = std::move(locator); }
    /// Takes a script's screenshot command (the file named); without one they are skipped.
    void setScreenshotTaker(std::function<void(const std::string&)> taker) { screenshotTaker_ = std::move(taker); }

    /// What `expect` lines check: the game's state report at that moment.
    void setStateReport(std::function<nlohmann::ordered_json()> report) { stateReport_ = std::move(report); }
    /// The expectations that failed, each naming its line, the pointer, the value and the one
    /// expected; the first one also asked the engine to quit.
    const std::vector<std::string>& failedExpectations() const { return failedExpectations_; }
    int metExpectations() const { return metExpectations_; }

    /// Adds every command of the script at the time it gives.
    void play(const InputScript& script);
    /// Adds one command; one whose time has passed runs at the next frame.
    void add(InputCommand command);

    // Commands for the next frame.
    void press(std::string_view control);
    void release(std::string_view control);
    void tap(std::string_view control);
    /// A tap at a point in window pixels, or on a control or world object.
    void tap(const ScriptTarget& target);
    void drag(const ScriptTarget& from, const ScriptTarget& to, int frames = 10);
    /// x right, y up, -1 .. 1 of the joystick's reach; the finger stays until release(joystick).
    /// A finger already on the joystick moves from where it went down, also when the joystick has
    /// gone from the screen under it since (as a player's thumb does).
    void deflect(std::string_view joystick, glm::vec2 deflection);
    void key(std::string_view name, InputCommand::Change change);
    void gamepadButton(std::string_view name, InputCommand::Change change);
    void gamepadAxis(std::string_view name, float value);

    /// No command waits and no tap or drag is under way (held fingers may stay down).
    bool finished() const { return next_ >= commands_.size() && !gestureUnderway(); }
    int fingersDown() const { return static_cast<int>(fingers_.size()); }

    void feed(InputSystem& input, double gameTime) override;

private:
    struct Finger {
        enum class Kind { Held, Tap, Drag };
        Kind kind = Kind::Held;
        std::string control;  // what it holds, for release
        ControlPlacement held;  // where that control was when the finger went down on it
        int pointerId = 0;
        glm::vec2 position{0.0f};
        glm::vec2 from{0.0f}, to{0.0f};
        int frames = 1;
        int frame = 0;
        bool moveNextFrame = false;
        glm::vec2 moveTo{0.0f};
    };

    void advanceFingers();
    void run(const InputCommand& c);
    bool locate(const ScriptTarget& target, const InputCommand& c, ControlPlacement& out);
    Finger* heldOn(std::string_view control);
    Finger* putDown(Finger::Kind kind, std::string control, glm::vec2 at);
    void moveTo(Finger& finger, glm::vec2 at);
    void lift(Finger& finger);
    bool gestureUnderway() const;
    void warn(const InputCommand& c, const std::string& message) const;
    void checkExpectation(const InputCommand& c);

    InputSystem& input_;
    ControlLocator locator_;
    ControlLocator worldLocator_;
    std::function<void(const std::string&)> screenshotTaker_;
    std::vector<InputCommand> commands_;  // sorted by time
    size_t next_ = 0;
    std::vector<Finger> fingers_;
    double now_ = 0.0;
    std::function<nlohmann::ordered_json()> stateReport_;
    std::vector<std::string> failedExpectations_;
    int metExpectations_ = 0;
};

/// For the executable's --script FILE: a driver that plays the file into `input`, finding controls
/// with `locator` (objectLocator without one) and world targets with `worldLocator`. None, with
/// the reason logged, when the file cannot be read; lines it cannot understand are logged and skipped.
std::unique_ptr<ScriptedInputDriver> startScriptFile(InputSystem& input, const std::string& path,
                                                     ControlLocator locator = {}, ControlLocator worldLocator = {});

}  // namespace tw
