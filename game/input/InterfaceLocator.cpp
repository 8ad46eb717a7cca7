/*
 * Builds a locator that asks tw::objectLocator first and falls back to the object's screen
 * rectangle; the engine is captured by reference and must outlive it.
 */
#include "game/input/InterfaceLocator.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace tide {

tw::ControlLocator interfaceLocator(tw::Engine& engine) {
    tw::ControlLocator byObject = tw::objectLocator(engine);
    return [&engine, byObject](std::string_view name) -> std::optional<tw::ControlPlacement> {
        if (auto placed = byObject(name)) return placed;
        tw::GameObject* object = engine.find(name);
        auto* rect = object ? object->getComponent<tw::ui::RectTransform>() : nullptr;
        // Without a canvas there is no placement to give, so the name counts as not found.
        if (!rect || !rect->canvas()) return std::nullopt;
        tw::ui::Rect r = rect->screenRect();
        return tw::ControlPlacement{r.center(), r.size() * 0.5f, 0.0f};
    };
}

}  // namespace tide
