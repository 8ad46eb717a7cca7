/*
 * Turns collider contacts into one enter and one leave event per container by counting its boxes
 * in inside_. A container has an entry there only while at least one box is in.
 */
#include "game/port/CargoAreaTrigger.h"

#include "engine/physics/Collider.h"
#include "game/port/Container.h"
#include "game/core/PortLayers.h"

namespace tide {

void CargoAreaTrigger::onTriggerEnter(tw::Collider& other) {
    Container* c = other.gameObject().getComponent<Container>();
    if (!c) return;
    // Entries whose reference has gone empty are dropped at the next entry.
    std::erase_if(inside_, [](const auto& entry) { return !entry.first; });
    for (auto& [container, boxes] : inside_)
        if (container.get() == c) {
            ++boxes;
            return;
        }
    inside_.emplace_back(c, 1);
    OnContainerEnter.raise(c);
}

void CargoAreaTrigger::onTriggerExit(tw::Collider& other) {
    Container* c = other.gameObject().getComponent<Container>();
    if (!c) return;
    for (auto it = inside_.begin(); it != inside_.end(); ++it)
        if (it->first.get() == c) {
            // Three boxes count 1, 2, 3 coming in and 2, 1, 0 going out; only the 0 reports the
            // leaving.
            if (--it->second > 0) return;
            inside_.erase(it);
            OnContainerLeave.raise(c);
            return;
        }
}

CargoAreaTrigger& makeCargoArea(tw::GameObject& object) {
    object.setLayer(PortLayers::CargoArea);
    if (auto* existing = object.getComponent<CargoAreaTrigger>()) return *existing;
    return object.addComponent<CargoAreaTrigger>();
}

}  // namespace tide
