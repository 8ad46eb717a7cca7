/*
 * Builds the default locator, which looks the object up afresh on each call and holds the engine
 * by reference, so the engine must outlive it.
 */
#include "engine/input/ScreenControl.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace tw {

ControlLocator objectLocator(Engine& engine) {
    return [&engine](std::string_view name) -> std::optional<ControlPlacement> {
        GameObject* object = engine.find(name);
        if (!object) return std::nullopt;
        const auto& components = object->components();
        for (auto it = components.rbegin(); it != components.rend(); ++it) {
            if (GameObject::isPending(**it) || !(*it)->enabled()) continue;
            // The search ends here even when this placement is empty.
            if (auto* placed = dynamic_cast<const ScreenPlaced*>(it->get())) return placed->screenPlacement();
        }
        return std::nullopt;
    };
}

}  // namespace tw
