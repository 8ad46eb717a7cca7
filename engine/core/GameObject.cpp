/*
 * Turns changes of an object's own flag into wake and disable hooks down its hierarchy. The
 * effective state combines the flags of the whole parent chain with the root's scene being loaded,
 * and is computed on demand, not stored. Only a change of that result starts a walk, own
 * components first, then children.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace tw {

GameObject::GameObject(Engine& engine, Scene* scene, std::string name)
    : engine_(engine), scene_(scene), transform_(*this) {
    setName(std::move(name));
}

GameObject::~GameObject() = default;

bool GameObject::isPending(const Component& c) { return c.destroyPending_; }

Scene* GameObject::scene() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().scene_;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const GameObject& g = t->gameObject();
        if (!g.activeSelf_) return false;
        if (!t->parent()) return g.scene_ && g.scene_->isLoaded();
    }
    return false;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    // Under an inactive parent both readings are false, so flipping the flag runs no hooks.
    bool now = activeInHierarchy();
    if (was != now) propagateActivation(now);
}

void GameObject::attach(std::unique_ptr<Component> component, uint8_t frameHooks) {
    component->owner_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    // Makes findComponent drop its remembered answer, even a remembered null.
    ++componentsVersion_;
    engine_.enlist(c, frameHooks);
    if (activeInHierarchy()) engine_.wake(c);
}

void GameObject::propagateActivation(bool becameActive) {
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyPending_) continue;
        if (becameActive) {
            // That nested setActive(false) has already walked the components and children, so
            // going on would wake them wrongly.
            if (!activeInHierarchy()) return;  // a hook switched us off again
            engine_.wake(c);
        } else {
            if (c.enabledCalled_) {
                // Cleared before the hook, so a nested deactivation inside onDisable cannot call
                // it twice.
                c.enabledCalled_ = false;
                c.onDisable();
            }
            engine_.scheduler().stopOwnedBy(c.id());  // sequences stop with their object
        }
    }
    for (size_t i = 0; i < transform_.children().size(); ++i) {
        GameObject& child = transform_.children()[i]->gameObject();
        if (child.activeSelf_) child.propagateActivation(becameActive);
    }
}

}  // namespace tw
