#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Log.h"

namespace tw {
namespace {

// Lets of() find the system of an engine. The constructor adds the entry and the destructor takes
// it out, so no pointer here outlives its system. No lock guards the list, so these calls must not
// overlap on different threads.
std::vector<std::pair<const Engine*, InputSystem*>> g_systems;

// The scripted pad is always there, under an instance id no real pad has.
constexpr int kScriptedPadId = -2;

// Starting capacity of the event queue, not a limit: a busier frame makes it grow.
constexpr size_t kQueueReserve = 256;

// SDL's axis values run from -32768 to 32767, so the negative end divides to just below -1 and
// needs the clamp.
float stickValue(int16_t raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// Rest inside the dead zone, then the remaining travel rescaled so full deflection still reads 1.
float withDeadZone(float value, float deadZone) {
    float magnitude = std::fabs(value);
    if (magnitude <= deadZone) return 0.0f;
    // With a dead zone of 0.2, a value of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and -0.6 gives -0.5
    // once copysign restores the sign. Output starts from 0 at the edge of the zone, so leaving it
    // causes no jump.
    return std::copysign(std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone)), value);
}

// Any source bit counts, so a key held by the script alone moves an axis just as a real one does.
bool anyHeld(const std::vector<KeyCode>& keys, const std::vector<uint8_t>& sources) {
    for (KeyCode k : keys)
        if (sources[static_cast<size_t>(k)] != 0) return true;
    return false;
}

}  // namespace

// Loops and range checks below run to these SDL constants, so a different SDL layout stops the
// build here until Pad has been adapted.
static_assert(SDL_CONTROLLER_AXIS_MAX == 6 && SDL_CONTROLLER_BUTTON_MAX == 21,
              "Pad's state arrays follow the platform's controller layout");

InputSystem::InputSystem(Engine& engine, InputMap map)
    : engine_(engine),
      keys_(static_cast<size_t>(keyCodeCount())),
      keySources_(static_cast<size_t>(keyCodeCount()), 0) {
    // Goes in first and is never erased, since closePad refuses its id; this is why pads_.front()
    // can stand for the scripted pad below. It must also precede setMap, which walks the pads.
    pads_.push_back(Pad{kScriptedPadId, nullptr, {}, {}});
    pads_.reserve(8);
    fingers_.reserve(TouchIds::kMaxTouches);
    queued_.reserve(kQueueReserve);
    setMap(std::move(map));
    g_systems.emplace_back(&engine_, this);
    engine_.addSystem(this);
}

// Cuts the ways by which others reach this object before it frees anything. Pads are closed before
// the subsystem they belong to, and that subsystem is given back only if this object started it.
InputSystem::~InputSystem() {
    stopListening();
    engine_.removeSystem(this);
    g_systems.erase(std::remove_if(g_systems.begin(), g_systems.end(), [&](auto& p) { return p.second == this; }),
                    g_systems.end());
    for (Pad& pad : pads_)
        if (pad.handle) SDL_GameControllerClose(pad.handle);
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

InputSystem* InputSystem::of(const Engine& engine) {
    for (auto& [e, system] : g_systems)
        if (e == &engine) return system;
    return nullptr;
}

// Axis values and button latches are found by the position of their binding in the map, so both
// must be resized with it. Key and pad state is kept, so controls held during the change count
// under the new map at once.
void InputSystem::setMap(InputMap map) {
    map_ = std::move(map);
    axisValues_.assign(map_.axes.size(), 0.0f);
    rebuildButtonLatches();
    computeAxes();
}

// The named buttons start again from what is held now, so a new map never sees a phantom edge.
void InputSystem::rebuildButtonLatches() {
    buttonLatches_.assign(map_.buttons.size(), ButtonLatch{});
    for (size_t b = 0; b < map_.buttons.size(); ++b) {
        ButtonLatch& latch = buttonLatches_[b];
        // Counts one press for each source held, the same count that keyChanged and
        // padButtonChanged would have reached, so later releases balance. A key held by both
        // keyboard and script gives two presses and needs two releases.
        for (KeyCode k : map_.buttons[b].keys)
            for (uint8_t bit : {kRealKey, kScriptedKey})
                if (keySources_[static_cast<size_t>(k)] & bit) latch.press();
        for (const Pad& pad : pads_)
            for (int button : map_.buttons[b].gamepadButtons)
                if (pad.buttons[static_cast<size_t>(button)]) latch.press();
        latch.beginFrame();
        latch.endPhysicsStep();
    }
}

// --- The frame ---

void InputSystem::beginFrame() {
    for (ButtonLatch& latch : keys_) latch.beginFrame();
    for (ButtonLatch& latch : buttonLatches_) latch.beginFrame();
    pointers_.clear();

    pollPlatform();
    // Handlers may queue more while we walk; index so that they are taken too.
    for (size_t i = 0; i < queued_.size(); ++i) process(queued_[i]);
    queued_.clear();

    double now = engine_.time().playTime;
    for (size_t i = 0; i < feeds_.size(); ++i) feeds_[i]->feed(*this, now);
    computeAxes();
}

void InputSystem::physicsStep(double /*dt*/) {
    // Every reader of this step has polled (fixedUpdate runs before the systems' step).
    for (ButtonLatch& latch : keys_) latch.endPhysicsStep();
    for (ButtonLatch& latch : buttonLatches_) latch.endPhysicsStep();
}

void InputSystem::dropPendingStepEdges() {
    for (ButtonLatch& latch : keys_) latch.endPhysicsStep();
    for (ButtonLatch& latch : buttonLatches_) latch.endPhysicsStep();
}

void InputSystem::pollPlatform() {
    bool video = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    // Tried at most once, and only when video is up and nobody else has started the controller
    // subsystem. After a failure the flag stays set, so the warning is not repeated each frame.
    if (video && !controllersTried_ && !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        controllersTried_ = true;
        // Pads already connected announce themselves as added, so they open like hot-plugged
        // ones; with a window feed their events arrive through it.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
            controllersStarted_ = true;
        else
            Log::warning(std::string("Game controllers are not available: ") + SDL_GetError());
    }
    if (feed_) return;                                      // the window polls and hands events over
    if (!video && !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;  // headless: feeds only
    SDL_Event e;
    while (SDL_PollEvent(&e)) queued_.push_back(e);
}

// Only queues the event: state changes at the next beginFrame, so queries do not shift in the
// middle of a frame.
void InputSystem::handleEvent(const SDL_Event& event) { queued_.push_back(event); }

// Leaves any earlier feed first, so events come from one feed at a time. While one is set,
// pollPlatform does not drain SDL's queue, which would take events away from the window.
void InputSystem::listenTo(Event<const SDL_Event&>& feed) {
    stopListening();
    feed_ = &feed;
    feed_->add(this, &InputSystem::handleEvent);
}

// Calls into the feed, so the Event given to listenTo must stay alive until this has run, at the
// latest from the destructor.
void InputSystem::stopListening() {
    if (feed_) feed_->remove(this, &InputSystem::handleEvent);
    feed_ = nullptr;
}

// The pointer is kept but not owned: the feed must live until removeFeed or until this system is
// gone. Adding it twice keeps one entry, so it is not fed twice a frame.
void InputSystem::addFeed(InputFeed* feed) {
    assert(feed);
    if (std::find(feeds_.begin(), feeds_.end(), feed) == feeds_.end()) feeds_.push_back(feed);
}

void InputSystem::removeFeed(InputFeed* feed) { feeds_.erase(std::remove(feeds_.begin(), feeds_.end(), feed), feeds_.end()); }

// --- Platform events ---

void InputSystem::process(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is not a new press. The scancode used below names a key by its place on
            // the keyboard, whatever the layout prints on it.
            if (e.key.repeat) break;
            keyChanged(static_cast<KeyCode>(e.key.keysym.scancode), e.type == SDL_KEYDOWN, kRealKey);
            break;
        // Here `which` is a device index, while in the other controller events it is an instance
        // id; openPad finds the id that belongs to the index.
        case SDL_CONTROLLERDEVICEADDED: openPad(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: closePad(e.cdevice.which); break;
        case SDL_CONTROLLERAXISMOTION:
            padAxisChanged(padFor(e.caxis.which), e.caxis.axis, stickValue(e.caxis.value));
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            padButtonChanged(padFor(e.cbutton.which), e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: pointerFromMouse(e); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: pointerFromTouch(e); break;
        default: break;
    }
}

void InputSystem::keyChanged(KeyCode key, bool down, KeySource source) {
    // Code 0 is SDL's unknown scancode. The check also keeps the array indexes below in range.
    if (key <= 0 || key >= keyCodeCount()) return;
    uint8_t& held = keySources_[static_cast<size_t>(key)];
    if (((held & source) != 0) == down) return;  // no change: a second down without an up
    // Flips only this source's bit and leaves the other source's hold as it is.
    held ^= source;
    ButtonLatch& latch = keys_[static_cast<size_t>(key)];
    down ? latch.press() : latch.release();
    // The named buttons count each bound key by itself: with Space and Return both held,
    // PrimaryAction has two presses and goes up only when the second key is let go.
    for (size_t b = 0; b < map_.buttons.size(); ++b)
        for (KeyCode bound : map_.buttons[b].keys)
            if (bound == key) down ? buttonLatches_[b].press() : buttonLatches_[b].release();
}

void InputSystem::padButtonChanged(Pad& pad, int button, bool down) {
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return;
    bool& held = pad.buttons[static_cast<size_t>(button)];
    // Drops reports that change nothing, which keeps presses and releases paired. closePad and
    // releaseScripted depend on it when they send false for every button, held or not.
    if (held == down) return;
    held = down;
    for (size_t b = 0; b < map_.buttons.size(); ++b)
        for (int bound : map_.buttons[b].gamepadButtons)
            if (bound == button) down ? buttonLatches_[b].press() : buttonLatches_[b].release();
}

void InputSystem::padAxisChanged(Pad& pad, int axis, float value) {
    if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return;
    // Stored without dead zone or inversion; computeAxes applies those from the current map, so a
    // new map also works on a stick that is already deflected.
    pad.axes[static_cast<size_t>(axis)] = std::clamp(value, -1.0f, 1.0f);
}

InputSystem::Pad* InputSystem::findPad(int instanceId) {
    for (Pad& pad : pads_)
        if (pad.instanceId == instanceId) return &pad;
    return nullptr;
}

// A pad that reports before its arrival was seen (opened by someone else) is taken as it is.
InputSystem::Pad& InputSystem::padFor(int instanceId) {
    if (Pad* pad = findPad(instanceId)) return *pad;
    // Growing the vector can move every Pad, so a reference or pointer obtained before this call
    // must not be used after it.
    pads_.push_back(Pad{instanceId, nullptr, {}, {}});
    return pads_.back();
}

void InputSystem::openPad(int deviceIndex) {
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        Log::warning(std::string("A game controller was plugged in but cannot be opened: ") + SDL_GetError());
        return;
    }
    int instanceId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    // The entry may already exist from an earlier event; it then gains the handle and keeps its
    // button and axis state. SDL counts openings of a device, so the close in the branch below
    // gives back only the second one.
    Pad& pad = padFor(instanceId);
    if (pad.handle) {
        SDL_GameControllerClose(handle);  // announced twice; the first opening stands
        return;
    }
    pad.handle = handle;
    const char* name = SDL_GameControllerName(handle);
    Log::log(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

void InputSystem::closePad(int instanceId) {
    if (instanceId == kScriptedPadId) return;
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instanceId == instanceId; });
    if (it == pads_.end()) return;
    // The named buttons have counted this pad's presses. Erasing the pad without these releases
    // would leave a button held at that moment down for good.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) padButtonChanged(*it, b, false);
    if (it->handle) SDL_GameControllerClose(it->handle);
    pads_.erase(it);
    Log::log("Game controller disconnected");
}

// Real pads have instance ids from 0 up, so the test leaves out the scripted one at -2.
int InputSystem::gamepadCount() const {
    return static_cast<int>(std::count_if(pads_.begin(), pads_.end(), [](const Pad& p) { return p.instanceId >= 0; }));
}

// --- Pointers ---

glm::vec2 InputSystem::windowPixels(uint32_t windowId) const {
    // SDL gives finger positions as fractions of the window, and this size turns them into pixels.
    // SDL is asked for the window only while video is up; otherwise screenSize_ is used.
    SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window) return glm::vec2(screenSize_);
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Mouse positions come in window points; a HiDPI window has more pixels than points.
glm::vec2 InputSystem::windowScale(uint32_t windowId) const {
    SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window) return glm::vec2(1.0f);
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    // A window 1280 points and 2560 pixels wide gives a factor of 2, so a mouse at x = 100 lands
    // on pixel 200. A size of zero would divide by zero, so the scale is then left at 1.
    if (w <= 0 || h <= 0) return glm::vec2(1.0f);
    return {static_cast<float>(pw) / static_cast<float>(w), static_cast<float>(ph) / static_cast<float>(h)};
}

void InputSystem::pointerFromMouse(const SDL_Event& e) {
    PointerSample sample;
    sample.pointerId = kMousePointerId;
    // Motion is passed on with or without a button held, while only the left button gives Down and
    // Up.
    if (e.type == SDL_MOUSEMOTION) {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // the touch itself reports
        glm::vec2 scale = windowScale(e.motion.windowID);
        sample.phase = PointerSample::Phase::Move;
        sample.position = glm::vec2(e.motion.x, e.motion.y) * scale;
        sample.delta = glm::vec2(e.motion.xrel, e.motion.yrel) * scale;
    } else {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
        glm::vec2 scale = windowScale(e.button.windowID);
        sample.phase = e.type == SDL_MOUSEBUTTONDOWN ? PointerSample::Phase::Down : PointerSample::Phase::Up;
        sample.position = glm::vec2(e.button.x, e.button.y) * scale;
    }
    pointers_.push(sample);
}

void InputSystem::pointerFromTouch(const SDL_Event& e) {
    const SDL_TouchFingerEvent& f = e.tfinger;
    if (f.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse itself reports
    glm::vec2 pixels = windowPixels(f.windowID);
    // A finger id is meaningful only within its touch device, so both ids must match.
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [&](const Finger& g) { return g.touchId == f.touchId && g.fingerId == f.fingerId; });
    PointerSample sample;
    sample.position = glm::vec2(f.x, f.y) * pixels;
    if (e.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) return;  // already down
        // When no id is left, the finger is ignored for its whole stay: it never enters fingers_,
        // so its moves and its lift find no entry and are dropped too.
        int id = touchIds_.acquire();
        if (id == TouchIds::kNone) return;
        fingers_.push_back(Finger{f.touchId, f.fingerId, id});
        sample.pointerId = id;
        sample.phase = PointerSample::Phase::Down;
    } else {
        if (it == fingers_.end()) return;  // a finger we never saw go down
        // Copied now because the erase below invalidates `it`. The id is released at the lift and
        // may go to a finger that lands later in the same frame, whose Down is pushed after this
        // Up.
        sample.pointerId = it->pointerId;
        sample.delta = glm::vec2(f.dx, f.dy) * pixels;
        if (e.type == SDL_FINGERUP) {
            sample.phase = PointerSample::Phase::Up;
            touchIds_.release(it->pointerId);
            fingers_.erase(it);
        } else {
            sample.phase = PointerSample::Phase::Move;
        }
    }
    pointers_.push(sample);
}

// --- Scripted devices ---

void InputSystem::setScriptedKey(KeyCode key, bool held) { keyChanged(key, held, kScriptedKey); }

void InputSystem::setScriptedGamepadAxis(int axis, float value) {
    padAxisChanged(pads_.front(), axis, value);
    // Makes the new value visible to axis() at once. A scripted key instead reaches the axes at
    // the next computeAxes, which beginFrame runs after the feeds.
    computeAxes();
}

void InputSystem::setScriptedGamepadButton(int button, bool held) { padButtonChanged(pads_.front(), button, held); }

void InputSystem::releaseScripted() {
    // Starts at 1 because keyChanged refuses code 0. Only the scripted bit is dropped, so a key
    // also held on the real keyboard stays down.
    for (int k = 1; k < keyCodeCount(); ++k)
        if (keySources_[static_cast<size_t>(k)] & kScriptedKey) keyChanged(k, false, kScriptedKey);
    Pad& pad = pads_.front();
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) padButtonChanged(pad, b, false);
    pad.axes.fill(0.0f);
    computeAxes();
}

// --- Named axes and buttons ---

void InputSystem::computeAxes() {
    for (size_t a = 0; a < map_.axes.size(); ++a) {
        const AxisBinding& binding = map_.axes[a];
        // Opposite keys cancel, 1 - 1 = 0, and several keys on one side still give 1.
        float value = (anyHeld(binding.positiveKeys, keySources_) ? 1.0f : 0.0f) -
                      (anyHeld(binding.negativeKeys, keySources_) ? 1.0f : 0.0f);
        // The value serves as an index into each pad's axes, so a map may hold only a negative
        // number for none or a valid axis code.
        if (binding.gamepadAxis >= 0) {
            for (const Pad& pad : pads_) {
                float v = withDeadZone(pad.axes[static_cast<size_t>(binding.gamepadAxis)], map_.gamepadDeadZone);
                if (binding.invertGamepad) v = -v;
                // The strongest deflection wins, and a tie keeps the keys or the earlier pad. With
                // a positive key held, a stick at -0.4 changes nothing; with opposite keys
                // cancelled to 0, it gets through.
                if (std::fabs(v) > std::fabs(value)) value = v;
            }
        }
        axisValues_[a] = value;
    }
}

// Queries may run every frame, so a name is logged only the first time. `kind` is not remembered:
// a name unknown both as an axis and as a button gives one line.
void InputSystem::warnUnknown(std::string_view kind, std::string_view name) const {
    for (const std::string& n : warnedNames_)
        if (n == name) return;
    warnedNames_.emplace_back(name);
    Log::warning("Input: no " + std::string(kind) + " named '" + std::string(name) + "'; it reads as at rest");
}

// Decides which edges the Down and Up queries read, so the same call works in per-frame code and
// in fixed-step code.
bool InputSystem::inPhysicsStep() const { return engine_.time().inFixedStep; }

float InputSystem::axis(std::string_view name) const {
    for (size_t a = 0; a < map_.axes.size(); ++a)
        if (map_.axes[a].name == name) return axisValues_[a];
    warnUnknown("axis", name);
    return 0.0f;
}

// The pointer leads into buttonLatches_, which setMap refills, so it must be used at once and not
// stored.
const ButtonLatch* InputSystem::namedButton(std::string_view name) const {
    for (size_t b = 0; b < map_.buttons.size(); ++b)
        if (map_.buttons[b].name == name) return &buttonLatches_[b];
    warnUnknown("button", name);
    return nullptr;
}

bool InputSystem::button(std::string_view name) const {
    const ButtonLatch* latch = namedButton(name);
    return latch && latch->held();
}

// A press and release within one frame leave held() false but both edges set, so a quick tap still
// shows here and in buttonUp.
bool InputSystem::buttonDown(std::string_view name) const {
    const ButtonLatch* latch = namedButton(name);
    return latch && (inPhysicsStep() ? latch->wentDownSinceLastStep() : latch->wentDownThisFrame());
}

bool InputSystem::buttonUp(std::string_view name) const {
    const ButtonLatch* latch = namedButton(name);
    return latch && (inPhysicsStep() ? latch->wentUpSinceLastStep() : latch->wentUpThisFrame());
}

// A code out of range gives null, which the queries read as at rest, without the warning an
// unknown name gets.
const ButtonLatch* InputSystem::keyLatch(KeyCode key) const {
    if (key <= 0 || key >= keyCodeCount()) return nullptr;
    return &keys_[static_cast<size_t>(key)];
}

const ButtonLatch* InputSystem::keyLatch(std::string_view name) const {
    auto code = keyFromName(name);
    if (!code) {
        warnUnknown("key", name);
        return nullptr;
    }
    return keyLatch(*code);
}

bool InputSystem::key(std::string_view name) const {
    const ButtonLatch* latch = keyLatch(name);
    return latch && latch->held();
}
bool InputSystem::keyDown(std::string_view name) const {
    const ButtonLatch* latch = keyLatch(name);
    return latch && (inPhysicsStep() ? latch->wentDownSinceLastStep() : latch->wentDownThisFrame());
}
bool InputSystem::keyUp(std::string_view name) const {
    const ButtonLatch* latch = keyLatch(name);
    return latch && (inPhysicsStep() ? latch->wentUpSinceLastStep() : latch->wentUpThisFrame());
}
bool InputSystem::key(KeyCode key) const {
    const ButtonLatch* latch = keyLatch(key);
    return latch && latch->held();
}
// Picks the edges as the overload by name does, but skips the name lookup.
bool InputSystem::keyDown(KeyCode key) const {
    const ButtonLatch* latch = keyLatch(key);
    return latch && (inPhysicsStep() ? latch->wentDownSinceLastStep() : latch->wentDownThisFrame());
}
bool InputSystem::keyUp(KeyCode key) const {
    const ButtonLatch* latch = keyLatch(key);
    return latch && (inPhysicsStep() ? latch->wentUpSinceLastStep() : latch->wentUpThisFrame());
}

}  // namespace tw
