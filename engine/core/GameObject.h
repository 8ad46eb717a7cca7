#pragma once
// A named object in a scene with a transform, a tag, a layer, an active flag and components.
// Objects are made through the Engine, which owns them; destruction is deferred to the end of
// the frame.
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace tw {

class Component;
class Engine;
class Scene;

/// The per-frame hooks a component type may declare. A type that declares none of them is never
/// walked in the frame's steps and updates, so objects that only sit there cost nothing a frame.
enum FrameHook : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };

/// The FrameHook bits of T: a hook counts as declared unless T inherits Component's empty one
/// untouched (when in doubt, for instance an overloaded name, it counts as declared).
template <class T>
constexpr uint8_t frameHooksOf() {
    uint8_t hooks = 0;
    if constexpr (!requires { { &T::fixedUpdate } -> std::same_as<void (Component::*)()>; }) hooks |= kFixedUpdateHook;
    if constexpr (!requires { { &T::update } -> std::same_as<void (Component::*)()>; }) hooks |= kUpdateHook;
    if constexpr (!requires { { &T::lateUpdate } -> std::same_as<void (Component::*)()>; }) hooks |= kLateUpdateHook;
    return hooks;
}

class GameObject : public Object {
public:
    GameObject(Engine& engine, Scene* scene, std::string name);
    ~GameObject() override;

    Engine& engine() const { return engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    /// The scene of the root of this object's hierarchy.
    Scene* scene() const;

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself, all its parents active, and its scene loaded.
    bool activeInHierarchy() const;
    void setActive(bool active);
    /// Marked as never moving (scenery that may be merged into one mesh); moving parts must not be.
    bool isStatic() const { return static_; }
    void setStatic(bool isStatic) { static_ = isStatic; }

    /// Adds a component; on an active object it is woken and enabled at once.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component), frameHooksOf<T>());
        return ref;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isPending(*c)) return t;
        return nullptr;
    }
    /// As getComponent, for lookups made every frame: the answer is remembered (one type per
    /// object) until a component is added or removed.
    template <class T> T* findComponent() const {
        if (lookup_.type != &typeid(T) || lookup_.version != componentsVersion_) {
            lookup_ = {&typeid(T), componentsVersion_, nullptr, nullptr};
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    lookup_.component = c.get();
                    lookup_.found = t;
                    break;
                }
        }
        if (!lookup_.component) return nullptr;
        if (isPending(*lookup_.component)) return getComponent<T>();  // the first is going: look further
        return static_cast<T*>(lookup_.found);
    }
    /// Changes whenever a component is added or removed.
    uint32_t componentsVersion() const { return componentsVersion_; }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isPending(*c)) out.push_back(t);
        return out;
    }
    /// Depth first, this object included; inactive objects only with `includeInactive`.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit(includeInactive, [&](const GameObject& g) {
            if (!found) found = g.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(includeInactive, [&](const GameObject& g) {
            for (T* t : g.getComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    /// This object or the nearest parent that has one.
    template <class T> T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }

    bool isDestroyPending() const { return destroyPending_; }
    static bool isPending(const Component& c);

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    void attach(std::unique_ptr<Component> component, uint8_t frameHooks);
    template <class F> bool visit(bool includeInactive, F&& f) const {
        if (!includeInactive && !activeInHierarchy()) return true;
        if (!f(*this)) return false;
        for (Transform* child : transform_.children())
            if (!child->gameObject().visit(includeInactive, f)) return false;
        return true;
    }
    void propagateActivation(bool becameActive);

    Engine& engine_;
    Scene* scene_;  // meaningful on roots; children follow their root
    Transform transform_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool static_ = false;
    bool destroyPending_ = false;
    bool tornDown_ = false;  // its components are destroyed; freed at the end of the destruction pass
    uint64_t serial_ = 0;    // order of creation, across the engine
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t componentsVersion_ = 0;
    struct Lookup {
        const std::type_info* type = nullptr;
        uint32_t version = 0;
        Component* component = nullptr;
        void* found = nullptr;
    };
    mutable Lookup lookup_;
};

}  // namespace tw
