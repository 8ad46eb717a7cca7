/*
 * Turns timed commands into the pointer samples, key states and gamepad values a player would
 * cause, frame by frame. Callers queue commands through add, which keeps the waiting ones sorted
 * by time; feed first moves the fingers already down by one step, then runs the commands that have
 * come due. Touch commands get a position from locate and a touch id from putDown, and the
 * resulting Finger stays in fingers_ until it is lifted and erased. A failed expectation asks the
 * engine to quit.
 */
#include "engine/input/ScriptedInputDriver.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/KeyNames.h"

namespace tw {
namespace {

using Kind = InputCommand::Kind;
using Phase = PointerSample::Phase;

InputCommand now(Kind kind) {
    InputCommand c;
    c.kind = kind;
    c.time = 0.0;  // already due: runs at the next frame
    return c;
}

ScriptTarget control(std::string_view name) {
    ScriptTarget t;
    t.control = std::string(name);
    return t;
}

}  // namespace

ScriptedInputDriver::ScriptedInputDriver(InputSystem& input, ControlLocator locator) : input_(input) {
    setLocator(std::move(locator));
    // Each finger holds a touch id, so with room for the whole pool the vector does not
    // reallocate, and a Finger pointer stays good until an erase.
    fingers_.reserve(TouchIds::kMaxTouches);
    input_.addFeed(this);
}

// Leaves the feed list first, then gives back the ids of fingers still down. No Up samples are
// pushed for them.
ScriptedInputDriver::~ScriptedInputDriver() {
    input_.removeFeed(this);
    for (Finger& f : fingers_) input_.releaseTouchId(f.pointerId);
    input_.releaseScripted();
}

void ScriptedInputDriver::setLocator(ControlLocator locator) {
    // locate calls locator_ without testing it, so an empty function is replaced here by the
    // search by object name.
    locator_ = locator ? std::move(locator) : objectLocator(input_.engine());
}

void ScriptedInputDriver::play(const InputScript& script) {
    for (const InputCommand& c : script.commands()) add(c);
}

void ScriptedInputDriver::add(InputCommand command) {
    // After every waiting command of the same time, so commands keep the order they were given in.
    auto at = std::upper_bound(commands_.begin() + static_cast<std::ptrdiff_t>(next_), commands_.end(), command.time,
                               [](double t, const InputCommand& c) { return t < c.time; });
    // The search starts at next_, so a late command never lands among those already run. With 1, 2
    // and 5 waiting, another 2 goes in just before the 5.
    commands_.insert(at, std::move(command));
}

void ScriptedInputDriver::press(std::string_view name) {
    InputCommand c = now(Kind::Press);
    c.target = control(name);
    add(std::move(c));
}

void ScriptedInputDriver::release(std::string_view name) {
    InputCommand c = now(Kind::Release);
    c.target = control(name);
    add(std::move(c));
}

void ScriptedInputDriver::tap(std::string_view name) {
    InputCommand c = now(Kind::Tap);
    c.target = control(name);
    add(std::move(c));
}

void ScriptedInputDriver::tap(const ScriptTarget& target) {
    InputCommand c = now(Kind::Tap);
    c.target = target;
    add(std::move(c));
}

void ScriptedInputDriver::drag(const ScriptTarget& from, const ScriptTarget& to, int frames) {
    InputCommand c = now(Kind::Drag);
    c.target = from;
    c.to = to;
    // advanceFingers divides by this count, so it must be at least 1; run applies the same floor
    // for commands that come through add directly.
    c.frames = std::max(1, frames);
    add(std::move(c));
}

void ScriptedInputDriver::deflect(std::string_view joystick, glm::vec2 deflection) {
    InputCommand c = now(Kind::Joystick);
    c.target = control(joystick);
    // Clamps x and y separately, so a full diagonal (1, 1) passes unchanged.
    c.deflection = glm::clamp(deflection, glm::vec2(-1.0f), glm::vec2(1.0f));
    add(std::move(c));
}

void ScriptedInputDriver::key(std::string_view name, InputCommand::Change change) {
    // The name is resolved when the command is queued, so an unknown one is logged at once and
    // nothing is added.
    auto code = keyFromName(name);
    if (!code) {
        Log::warning("Scripted input: there is no key named '" + std::string(name) + "'");
        return;
    }
    InputCommand c = now(Kind::Key);
    c.code = *code;
    c.change = change;
    add(std::move(c));
}

void ScriptedInputDriver::gamepadButton(std::string_view name, InputCommand::Change change) {
    auto code = gamepadButtonFromName(name);
    if (!code) {
        Log::warning("Scripted input: there is no gamepad button named '" + std::string(name) + "'");
        return;
    }
    InputCommand c = now(Kind::GamepadButton);
    c.code = *code;
    c.change = change;
    add(std::move(c));
}

void ScriptedInputDriver::gamepadAxis(std::string_view name, float value) {
    auto code = gamepadAxisFromName(name);
    if (!code) {
        Log::warning("Scripted input: there is no gamepad axis named '" + std::string(name) + "'");
        return;
    }
    InputCommand c = now(Kind::GamepadAxis);
    c.code = *code;
    c.value = std::clamp(value, -1.0f, 1.0f);
    add(std::move(c));
}

// --- The frame ---

void ScriptedInputDriver::feed(InputSystem& /*input*/, double gameTime) {
    now_ = gameTime;
    // Must come before the due commands run: a tap put down in this frame would otherwise be
    // lifted in the same frame.
    advanceFingers();
    // Commands that come due may add none; a time step of 1e-9 s forgives the clock's rounding.
    while (next_ < commands_.size() && commands_[next_].time <= gameTime + 1e-9) run(commands_[next_++]);
    // Commands already run stay in front of next_ until the queue is used up; only then are they
    // dropped and the index reset together.
    if (next_ == commands_.size() && next_ > 0) {
        commands_.clear();
        next_ = 0;
    }
}

// Taps lift, drags take their next step, joysticks that went down last frame move out.
void ScriptedInputDriver::advanceFingers() {
    // The index moves on only when the finger stays, because an erase shifts the next finger into
    // the same slot.
    for (size_t i = 0; i < fingers_.size();) {
        Finger& f = fingers_[i];
        bool done = false;
        switch (f.kind) {
            case Finger::Kind::Tap: done = true; break;
            case Finger::Kind::Drag:
                // A drag from x = 0 to 100 over 4 frames moves to 25, 50, 75 and 100; the fifth
                // call finds frame 5 above 4 and lifts.
                if (++f.frame <= f.frames)
                    moveTo(f, glm::mix(f.from, f.to, static_cast<float>(f.frame) / static_cast<float>(f.frames)));
                else
                    done = true;
                break;
            case Finger::Kind::Held:
                if (f.moveNextFrame) {
                    f.moveNextFrame = false;
                    moveTo(f, f.moveTo);
                }
                break;
        }
        if (done) {
            lift(f);
            fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// `c` refers into commands_, so nothing called from here may add a command: the insert could move
// the element being read.
void ScriptedInputDriver::run(const InputCommand& c) {
    ControlPlacement place;
    switch (c.kind) {
        case Kind::Press:
        case Kind::Tap: {
            // Held fingers are found again by this description, so a second one on the same target
            // would leave release unable to tell them apart. Taps lift by themselves and are not
            // checked.
            if (c.kind == Kind::Press && heldOn(c.target.describe())) {
                warn(c, "a finger already holds " + c.target.describe());
                return;
            }
            if (!locate(c.target, c, place)) return;
            putDown(c.kind == Kind::Tap ? Finger::Kind::Tap : Finger::Kind::Held, c.target.describe(), place.centre);
            return;
        }
        case Kind::Release: {
            // `release NAME` lifts the finger that press-world put on the object of that name too.
            ScriptTarget onWorld = c.target;
            onWorld.world = true;
            Finger* f = heldOn(c.target.describe());
            // The plain name is tried first, so a finger on the control is preferred when the
            // world object of that name is held too.
            if (!f && !c.target.isPoint()) f = heldOn(onWorld.describe());
            if (!f) {
                warn(c, "no finger holds " + c.target.describe());
                return;
            }
            // lift reads the finger, so it comes before the erase, after which `f` no longer
            // refers to it.
            lift(*f);
            fingers_.erase(fingers_.begin() + (f - fingers_.data()));
            return;
        }
        case Kind::Drag: {
            ControlPlacement to;
            // Both ends are located before the finger goes down, so a missing destination leaves
            // no touch behind.
            if (!locate(c.target, c, place) || !locate(c.to, c, to)) return;
            Finger* f = putDown(Finger::Kind::Drag, c.target.describe(), place.centre);
            if (!f) return;
            f->from = place.centre;
            f->to = to.centre;
            f->frames = std::max(1, c.frames);
            return;
        }
        // For a joystick centred at (200, 600) with a reach of 50, a deflection of (0.5, 1) aims
        // at (225, 550).
        case Kind::Joystick: {
            Finger* f = heldOn(c.target.describe());
            if (f) {
                place = f->held;
            } else if (!locate(c.target, c, place)) {
                return;
            }
            // Screen y runs down, the joystick's y up.
            glm::vec2 at = place.centre + glm::vec2(c.deflection.x, -c.deflection.y) * place.fullDeflection();
            // A finger still waiting for its first move only has its destination replaced, so the
            // last of several deflections in one frame counts.
            if (f && !f->moveNextFrame) {
                moveTo(*f, at);
            } else {
                if (!f) f = putDown(Finger::Kind::Held, c.target.describe(), place.centre);
                if (!f) return;
                f->held = place;
                f->moveNextFrame = true;  // the press first, the deflection a frame later
                f->moveTo = at;
            }
            return;
        }
        case Kind::Key:
            // A change that is neither Up nor Down passes both tests, so the key is set down and
            // then up in the same frame.
            if (c.change != InputCommand::Change::Up) input_.setScriptedKey(c.code, true);
            if (c.change != InputCommand::Change::Down) input_.setScriptedKey(c.code, false);
            return;
        case Kind::GamepadButton:
            if (c.change != InputCommand::Change::Up) input_.setScriptedGamepadButton(c.code, true);
            if (c.change != InputCommand::Change::Down) input_.setScriptedGamepadButton(c.code, false);
            return;
        case Kind::GamepadAxis: input_.setScriptedGamepadAxis(c.code, c.value); return;
        case Kind::Screenshot:
            if (screenshotTaker_)
                screenshotTaker_(c.file);
            else
                warn(c, "no picture is taken in this run: screenshot " + c.file + " skipped");
            return;
        case Kind::Quit:
            Log::log("Input script: quit at " + std::to_string(now_) + " s");
            // The loop in feed does not stop here; other commands already due in this frame still
            // run.
            input_.engine().requestQuit();
            return;
        case Kind::Expect: checkExpectation(c); return;
    }
}

void ScriptedInputDriver::checkExpectation(const InputCommand& c) {
    // Having no state report counts as a failure too, so a script with checks cannot pass
    // unchecked.
    std::optional<std::string> fault;
    if (stateReport_)
        fault = c.expectation.check(stateReport_());
    else
        fault = "no state report to check " + c.expectation.describe() + " against";
    if (!fault) {
        ++metExpectations_;
        return;
    }
    // One failed check ends the run: what follows was written for the state that did not come.
    failedExpectations_.push_back("line " + std::to_string(c.line) + " at " + std::to_string(now_) + " s: " + *fault);
    Log::error("Input script: expectation failed, " + failedExpectations_.back());
    input_.engine().requestQuit();
}

// Writes `out` only on success. On false the warning has already been logged, so callers just
// return.
bool ScriptedInputDriver::locate(const ScriptTarget& target, const InputCommand& c, ControlPlacement& out) {
    if (target.isPoint()) {
        // A bare point has no extent, so its fullDeflection() is 0.
        out = ControlPlacement{target.point, glm::vec2(0.0f), 0.0f};
        return true;
    }
    if (target.world && !worldLocator_) {
        warn(c, "world targets cannot be found here: " + target.describe());
        return false;
    }
    auto found = target.world ? worldLocator_(target.control) : locator_(target.control);
    if (!found) {
        warn(c, target.world ? "no " + target.describe() + " is in view"
                             : "no on-screen control named " + target.describe() + " is showing");
        return false;
    }
    out = *found;
    return true;
}

// Matches held fingers only: release cannot lift a tap or a drag, which end in advanceFingers.
ScriptedInputDriver::Finger* ScriptedInputDriver::heldOn(std::string_view name) {
    for (Finger& f : fingers_)
        if (f.kind == Finger::Kind::Held && f.control == name) return &f;
    return nullptr;
}

// Returns null, with no sample pushed, when no touch id is free. Use the returned pointer at once,
// before any finger is erased.
ScriptedInputDriver::Finger* ScriptedInputDriver::putDown(Finger::Kind kind, std::string name, glm::vec2 at) {
    int id = input_.acquireTouchId();
    if (id == TouchIds::kNone) {
        Log::warning("Scripted input: every finger is down already");
        return nullptr;
    }
    Finger f;
    f.kind = kind;
    f.control = std::move(name);
    f.pointerId = id;
    f.position = at;
    input_.pushPointer(PointerSample{id, Phase::Down, at, glm::vec2(0.0f)});
    fingers_.push_back(std::move(f));
    return &fingers_.back();
}

void ScriptedInputDriver::moveTo(Finger& f, glm::vec2 at) {
    // The delta is taken before the position is updated: from (10, 10) to (13, 14) it is (3, 4).
    input_.pushPointer(PointerSample{f.pointerId, Phase::Move, at, at - f.position});
    f.position = at;
}

// Leaves the finger in fingers_, so the caller must erase it. The Up sample goes out before the id
// is freed, ahead of any Down that reuses that id.
void ScriptedInputDriver::lift(Finger& f) {
    input_.pushPointer(PointerSample{f.pointerId, Phase::Up, f.position, glm::vec2(0.0f)});
    input_.releaseTouchId(f.pointerId);
}

// A held finger with its deflection still pending counts as well, so finished() stays false until
// that move has been sent.
bool ScriptedInputDriver::gestureUnderway() const {
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [](const Finger& f) { return f.kind != Finger::Kind::Held || f.moveNextFrame; });
}

void ScriptedInputDriver::warn(const InputCommand& c, const std::string& message) const {
    std::string where = c.line > 0 ? "Input script line " + std::to_string(c.line) : std::string("Scripted input");
    Log::warning(where + ": " + message + "; the command is skipped");
}

// The driver registers itself with `input` and keeps a reference to it, so `input` must outlive
// the driver. Playback lasts only while the caller keeps the returned pointer, since destroying
// the driver unregisters it.
std::unique_ptr<ScriptedInputDriver> startScriptFile(InputSystem& input, const std::string& path,
                                                     ControlLocator locator, ControlLocator worldLocator) {
    InputScript script;
    if (!InputScript::loadFile(path, script)) return nullptr;
    auto driver = std::make_unique<ScriptedInputDriver>(input, std::move(locator));
    driver->setWorldLocator(std::move(worldLocator));
    driver->play(script);
    Log::log("Input script '" + path + "': " + std::to_string(script.commands().size()) + " commands");
    return driver;
}

}  // namespace tw
