/*
 * Loads one caption and gives its panel and label to the unlocker of every port that has one. It
 * runs over the manager's port list once, so the ports must be in that list before the screen is
 * built.
 */
#include "game/content/screens/UnlockCaptionScreen.h"
#include "game/content/screens/ScreenRegistry.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/port/GameManager.h"
#include "game/port/Port.h"
#include "game/progression/VisualElementUnlocker.h"
#include "game/ui/ScreenLoader.h"

namespace tide {

void buildUnlockCaption(tw::Engine& engine, GameManager& manager) {
    tw::ui::BuiltScreen screen = loadScreen(engine, "ui/UnlockCaption", nullptr, {});
    tw::ui::RectTransform* caption = screen.root ? screen.find("UnlockCaption") : nullptr;
    if (!caption) return;
    tw::ui::Text* text = componentAt<tw::ui::Text>(screen, "UnlockCaption/Label");
    for (auto& port : manager.cl_allports) {
        VisualElementUnlocker* unlocker = port ? port->visual3DElementUnlocker.get() : nullptr;
        if (!unlocker) continue;
        unlocker->captionPanel = &caption->gameObject();
        unlocker->captionText = text;
        // The label still holds the layout's wording here, so each unlocker keeps the same pattern
        // to fill in later.
        if (text) unlocker->captionPattern = text->text();
    }
    screen.root->gameObject().setActive(true);
}

namespace {

// Initialising this constant files the builder under its name before anything asks for it; the
// object argument is not used.
const bool registered = registerScreen("UnlockCaption", [](ScreenBuild& build, tw::GameObject*) {
    buildUnlockCaption(build.engine, build.manager);
});

}  // namespace
}  // namespace tide
