/*
 * Loads the diamond layout under a given parent, gives it its icon, a running counter and the
 * handler that drives the counter, then switches it on. It also registers itself as the screen
 * "Diamonds", so opening the registered screens builds it.
 */
#include "game/content/DiamondDisplay.h"
#include "game/content/screens/ScreenRegistry.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/engagement/DiamondUIEventHandler.h"
#include "game/ui/IconSprites.h"
#include "game/ui/ScreenLoader.h"
#include "game/util/IncrementToNr.h"

namespace tide {

DiamondUIEventHandler* buildDiamondDisplay(tw::Engine& engine, tw::ui::RectTransform& parent) {
    tw::ui::BuiltScreen screen = loadScreen(engine, "ui/Diamonds", &parent, {});
    tw::ui::RectTransform* display = screen.find("DiamondDisplay");
    // Null tells the caller that the layout lacks its root or display; nothing has been switched
    // on by then.
    if (!screen.root || !display) return nullptr;
    if (auto* icon = componentAt<tw::ui::Image>(screen, "DiamondDisplay/Diamond Icon"))
        icon->sprite = icons::portSymbol("diamond");
    // The counter first: the handler counts on it as soon as it is enabled.
    IncrementToNr* counter = nullptr;
    // Without the label the counter stays null and is handed to the handler as such.
    if (auto* label = componentAt<tw::ui::Text>(screen, "DiamondDisplay/DiamondCounter")) {
        counter = &label->gameObject().addComponent<IncrementToNr>();
        counter->txt_el = label;
        counter->SetScore(0, "");
    }
    auto& handler = display->gameObject().addComponent<DiamondUIEventHandler>();
    handler.diamondScoreIncrementer = counter;
    screen.root->gameObject().setActive(true);
    return &handler;
}

namespace {

// Kept for its side effect: initialising the constant at program start registers the screen.
// Without a canvas nothing is built.
const bool registered = registerScreen("Diamonds", [](ScreenBuild& build, tw::GameObject* canvas) {
    if (canvas) buildDiamondDisplay(build.engine, tw::ui::RectTransform::of(*canvas));
});

}  // namespace
}  // namespace tide
