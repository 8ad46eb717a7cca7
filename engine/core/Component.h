#pragma once
// A behaviour attached to a scene object. The engine calls the lifecycle hooks below in a fixed
// order (docs/architecture.md); every hook has an empty default.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace tw {

class GameObject;
class Transform;
class Engine;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    /// Enabling an awake component on an active object calls onEnable; disabling calls onDisable.
    void setEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lifecycle hooks, in the order the engine calls them.
    virtual void awake() {}           // once, when first on an active object
    virtual void onEnable() {}        // each time it becomes active and enabled
    virtual void start() {}           // once, before its first update
    virtual void fixedUpdate() {}     // every physics step (0.02 s)
    virtual void update() {}          // every frame
    virtual void lateUpdate() {}      // every frame, after all updates and sequences
    virtual void onDisable() {}       // each time it stops being active and enabled
    virtual void onDestroy() {}       // once, when destroyed (only if it was awake)
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

    // Physics and rendering notifications.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onCollisionExit(const Collision& /*collision*/) {}
    virtual void onBecameVisible() {}
    virtual void onBecameInvisible() {}

    /// Starts a step sequence owned by this component: it runs at once until its first wait and
    /// stops when the object is deactivated or destroyed.
    SequenceHandle startSequence(Sequence sequence);
    void stopSequence(SequenceHandle handle);
    void stopAllSequences();

    /// Calls `call` after `delay` seconds of game time, once, under `name`.
    void invoke(std::string name, std::function<void()> call, float delay);
    /// Calls `call` after `delay` seconds and then every `rate` seconds, under `name`.
    void invokeRepeating(std::string name, std::function<void()> call, float delay, float rate);
    /// Cancels every timed call of this component under `name`.
    void cancelInvoke(std::string_view name);
    void cancelAllInvokes();
    bool isInvoking(std::string_view name) const;

    // Lookups on the owning object and its hierarchy.
    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable was called and onDisable not yet
    bool destroyPending_ = false;
    bool tornDown_ = false;        // onDestroy has run; freed at the end of the destruction pass
    bool queuedForStart_ = false;  // waits in the engine's start list
    uint8_t frameHooks_ = 0;       // FrameHook bits: the per-frame hooks its type declares
    uint64_t serial_ = 0;          // order of adding, across the engine
};

}  // namespace tw

#include "engine/core/GameObject.h"

namespace tw {
template <class T> T* Component::getComponent() const { return owner_->getComponent<T>(); }
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
    return owner_->getComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::getComponentInParent() const { return owner_->getComponentInParent<T>(); }
}  // namespace tw
