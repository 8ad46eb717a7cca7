#pragma once
// Advances every tween of one engine once per frame and acts on tweens by tag. It plugs into the
// frame loop at the start of each frame (systems' beginFrame, after time is read): values set by
// tweens are in place before any start, update or drawing of that frame. Game-time tweens
// advance by the frame's deltaTime (scaled, clamped, frozen while paused), real-time ones by its
// unscaledDeltaTime. A tween made during a frame first advances in the next one, so a tween of
// d seconds ends in the first frame by which d seconds have passed since it was made.
//
// The system installs itself on first use (TweenSystem::of) as a component of a hidden object
// that survives scene loads, so it lives exactly as long as the engine's objects do.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenRecord.h"

namespace tw {

class TweenSystem : public Component, public EngineSystem {
public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;

    /// The engine's tween system, installed on first use; none while the engine quits.
    static TweenSystem* of(Engine& engine);
    /// The system of the engine that `owner` (a component or an object) lives in, else of the
    /// current engine.
    static TweenSystem* of(const Object& owner);

    /// Starts a tween that writes through `track` and stops when `owner` (if given) is destroyed.
    TweenHandle add(const Object* owner, std::unique_ptr<TweenTrack> track, float duration);

    tw::SystemSlot slot() const override { return tw::SystemSlot::Tweens; }
    void beginFrame() override;
    /// Advances every tween: game-time ones by `gameSeconds`, real-time ones by `realSeconds`.
    /// Tweens that have ended (and are not kept), been killed or lost their owner are dropped.
    void advance(double gameSeconds, double realSeconds);

    // Calls on every tween of a tag; each returns how many tweens it reached.
    size_t play(std::string_view tag);
    size_t pause(std::string_view tag);
    size_t restart(std::string_view tag);
    size_t rewind(std::string_view tag);
    size_t complete(std::string_view tag);
    size_t kill(std::string_view tag);

    /// Kills every tween owned by `owner`.
    size_t killOwnedBy(const Object& owner);
    void killAll();

    /// Tweens that are alive (ended ones only when kept).
    size_t count() const;
    size_t count(std::string_view tag) const;

private:
    template <class F> size_t forTag(std::string_view tag, F&& f);
    void drop();

    Engine& engine_;
    std::vector<std::shared_ptr<TweenRecord>> tweens_;
    uint64_t nextId_ = 1;
};

}  // namespace tw
