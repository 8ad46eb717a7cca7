#pragma once
// The input devices of one engine in its frame loop. At the start of every frame it takes the
// platform's pending events (keyboard, mouse, touch, game controllers, also those plugged in
// while the game runs), then lets its feeds (the scripted input driver) add theirs, and works out
// the named axes and buttons of its input map. Mouse and touch contacts become this frame's
// pointer samples for the interface toolkit.
//
// Where events come from: when it listens to a window's event feed (listenTo), from there;
// otherwise, once the platform's video or controller layer is up, it polls them itself; without
// either (headless) only the feeds and handleEvent give it input.
//
// "Went down" and "went up" answer for the moment they are asked: inside a physics step, whether
// it happened since the previous physics step, so each press is seen by exactly one step however
// many steps a frame has (none carries it on, several show it to the first); elsewhere, whether
// it happened in this frame's input.
//
// Make it after the engine and destroy it before; it adds itself to the engine's systems. Make it
// after the render system (whose window polls first and, with listenTo, hands this frame's events
// over in time) and before the interface toolkit's system, so that the pointer samples are in
// place when that routes them.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/input/ButtonLatch.h"
#include "engine/input/InputMap.h"
#include "engine/input/PointerInput.h"
#include "engine/input/TouchIds.h"

union SDL_Event;
struct _SDL_GameController;

namespace tw {

class InputSystem;

/// Adds input at the start of every frame, after the platform's events (the scripted driver).
class InputFeed {
public:
    virtual ~InputFeed() = default;
    /// `gameTime`: seconds of play time at this frame (Time::playTime: game time, going on under a
    /// menu that holds the game still).
    virtual void feed(InputSystem& input, double gameTime) = 0;
};

class InputSystem : public EngineSystem {
public:
    explicit InputSystem(Engine& engine, InputMap map = InputMap::standard());
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The input system of this engine, or none.
    static InputSystem* of(const Engine& engine);
    Engine& engine() const { return engine_; }

    void setMap(InputMap map);
    const InputMap& map() const { return map_; }

    // --- Named axes and buttons of the map. Unknown names read 0 / false (warned once). ---
    /// -1 .. 1: the strongest of the keyboard, the pads and the scripted pad.
    float axis(std::string_view name) const;
    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;

    // --- Keyboard keys by name (KeyNames.h) or code. Unknown names read false (warned once). ---
    bool key(std::string_view name) const;
    bool keyDown(std::string_view name) const;
    bool keyUp(std::string_view name) const;
    bool key(KeyCode key) const;
    bool keyDown(KeyCode key) const;
    bool keyUp(KeyCode key) const;

    // --- Pointers ---
    /// This frame's mouse and touch samples, in window pixels.
    const PointerInput& pointers() const { return pointers_; }
    /// For the interface toolkit's routing (UiSystem), which reads them after this system's turn.
    PointerInput& pointers() { return pointers_; }
    /// Adds a sample to this frame (scripted contacts).
    void pushPointer(const PointerSample& sample) { pointers_.push(sample); }
    /// A touch id for a scripted contact, from the pool real touches use; release it on lifting.
    int acquireTouchId() { return touchIds_.acquire(); }
    void releaseTouchId(int id) { touchIds_.release(id); }
    /// Pixels of the screen, for touch positions of events that name no window (1280 x 720).
    void setScreenSize(glm::ivec2 pixels) { screenSize_ = pixels; }
    glm::ivec2 screenSize() const { return screenSize_; }

    // --- Platform events ---
    /// Takes one platform event; it counts from the next start of a frame.
    void handleEvent(const SDL_Event& event);
    /// Takes every event of `feed` (a window's platform events) and stops polling on its own.
    /// The feed must outlive this system or be let go with stopListening.
    void listenTo(Event<const SDL_Event&>& feed);
    void stopListening();
    /// Game controllers connected now (the scripted pad not counted).
    int gamepadCount() const;

    // --- The scripted keyboard and pad, held alongside the real devices ---
    void setScriptedKey(KeyCode key, bool held);
    /// `value` -1 .. 1 as a pad reports it (stick y positive downwards).
    void setScriptedGamepadAxis(int axis, float value);
    void setScriptedGamepadButton(int button, bool held);
    /// Lets go of every scripted key, axis and button.
    void releaseScripted();

    void addFeed(InputFeed* feed);
    void removeFeed(InputFeed* feed);

    tw::SystemSlot slot() const override { return tw::SystemSlot::Input; }
    void beginFrame() override;
    void physicsStep(double dt) override;
    /// Forgets the presses and releases the next physics step would still report: those made
    /// while no step ran (the game held still under a menu) were meant for that menu.
    void dropPendingStepEdges();

private:
    struct Pad {
        int instanceId = -1;
        _SDL_GameController* handle = nullptr;
        std::array<float, 6> axes{};     // -1 .. 1 as reported
        std::array<bool, 21> buttons{};  // SDL's full button set
    };
    enum KeySource : uint8_t { kRealKey = 1, kScriptedKey = 2 };

    void process(const SDL_Event& event);
    void pollPlatform();
    void keyChanged(KeyCode key, bool down, KeySource source);
    void padButtonChanged(Pad& pad, int button, bool down);
    void padAxisChanged(Pad& pad, int axis, float value);
    Pad* findPad(int instanceId);
    Pad& padFor(int instanceId);
    void openPad(int deviceIndex);
    void closePad(int instanceId);
    void computeAxes();
    void rebuildButtonLatches();
    void pointerFromMouse(const SDL_Event& event);
    void pointerFromTouch(const SDL_Event& event);
    glm::vec2 windowScale(uint32_t windowId) const;
    glm::vec2 windowPixels(uint32_t windowId) const;
    const ButtonLatch* namedButton(std::string_view name) const;
    const ButtonLatch* keyLatch(std::string_view name) const;
    const ButtonLatch* keyLatch(KeyCode key) const;
    void warnUnknown(std::string_view kind, std::string_view name) const;
    bool inPhysicsStep() const;

    Engine& engine_;
    InputMap map_;
    std::vector<float> axisValues_;           // per map axis, this frame
    std::vector<ButtonLatch> buttonLatches_;  // per map button
    std::vector<ButtonLatch> keys_;           // per key code
    std::vector<uint8_t> keySources_;         // per key code: KeySource bits held
    std::vector<Pad> pads_;                   // the scripted pad first, then the real ones
    PointerInput pointers_;
    TouchIds touchIds_;
    struct Finger {
        int64_t touchId = 0;
        int64_t fingerId = 0;
        int pointerId = 0;
    };
    std::vector<Finger> fingers_;
    glm::ivec2 screenSize_{1280, 720};
    std::vector<SDL_Event> queued_;
    std::vector<InputFeed*> feeds_;
    Event<const SDL_Event&>* feed_ = nullptr;
    bool controllersTried_ = false;
    bool controllersStarted_ = false;  // this system started the platform's controller layer
    mutable std::vector<std::string> warnedNames_;
};

}  // namespace tw
