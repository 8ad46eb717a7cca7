#include "engine/render/VisibilityNotices.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace tw::visibility {
namespace {

std::vector<Ref<GameObject>>& queued() {
    static std::vector<Ref<GameObject>> list;
    return list;
}

}  // namespace

void notify(GameObject& object, bool visible) {
    // By index over the components there were when it began: a handler may add components to
    // its own object (they are told next time), and no copy is made.
    const auto& components = object.components();
    const size_t count = components.size();
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (GameObject::isPending(*c)) continue;
        if (visible)
            c->onBecameVisible();
        else
            c->onBecameInvisible();
    }
}

void queueInvisible(GameObject& object) { queued().push_back(Ref<GameObject>(&object)); }

void deliverQueued(Engine& engine, std::vector<Ref<GameObject>>& scratch) {
    if (queued().empty()) return;
    scratch.clear();
    auto& list = queued();
    for (size_t i = 0; i < list.size();) {
        GameObject* o = list[i].get();
        if (!o) {
            list.erase(list.begin() + std::ptrdiff_t(i));
        } else if (&o->engine() == &engine) {
            scratch.push_back(list[i]);
            list.erase(list.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    for (auto& ref : scratch)
        if (GameObject* o = ref.get(); o && !o->isDestroyPending()) notify(*o, false);
}

}  // namespace tw::visibility
