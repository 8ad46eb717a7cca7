/*
 * Turns a layout asset into a built screen whose buttons click and call the controller's answers.
 * Each button's action name is looked up in the given list; the built screen is returned for the
 * controller to wire further.
 */
#include "game/ui/ScreenLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/ButtonClickSounds.h"
#include "game/core/AssetRecords.h"
#include "game/ui/CanvasTable.h"

namespace tide {

tw::ui::BuiltScreen loadScreen(tw::Engine& engine, std::string_view path, tw::ui::RectTransform* parent,
                               const ScreenActions& actions) {
    const tw::ui::ScreenLayout& layout = AssetRecords::get().layout(path);
    tw::ui::BuiltScreen screen = tw::ui::buildScreen(engine, layout, parent);
    // A screen that is a canvas of its own is drawn where the canvas table puts it.
    if (layout.canvas && screen.root)
        if (auto* canvas = screen.root->gameObject().getComponent<tw::ui::Canvas>())
            canvas->sortOrder = canvasSortOrder(path, layout.canvas->sortOrder);
    // Counts the listeners added, giving each a different key.
    int key = 0;
    for (const auto& [button, action] : screen.buttons) {
        if (!button) continue;
        button->gameObject().addComponent<ButtonClickSounds>();
        const std::function<void()>* answer = nullptr;
        for (const auto& [name, call] : actions)
            if (name == action) answer = &call;
        if (!answer) {
            tw::Log::warning(std::string(path) + ": button '" + button->gameObject().name() + "' emits '" + action +
                             "', which the screen does not answer");
            continue;
        }
        // An empty function was found but adds no listener, unlike a missing name, which is logged
        // above.
        if (*answer) button->onClick.addSceneListener(tw::Handler<>::keyed(button.get(), key++, *answer));
    }
    return screen;
}

}  // namespace tide
