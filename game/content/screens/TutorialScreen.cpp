/*
 * Turns the tutorial layout into live objects and hands back a TutorialScreen of raw pointers to
 * them. The builder attaches the hint, hand and gesture components, and gesture() later picks one
 * of the three gesture objects by name. A part missing from the layout leaves its pointer null, so
 * callers check before use.
 */
#include "game/content/screens/TutorialScreen.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/OffOnScreenIndicator.h"
#include "game/tutorial/GestureAnimation.h"
#include "game/tutorial/TutorialHints.h"
#include "game/ui/ScreenLoader.h"
#include "game/ui/OutlineFrame.h"

namespace tide {
namespace {

// The dot is looked up as a child of the same path, so "TutorialGestures/GestureUp" uses
// "TutorialGestures/GestureUp/Dot". The result is null when the layout has no such gesture.
tw::GameObject* addGesture(const tw::ui::BuiltScreen& screen, const char* path, glm::vec2 direction, bool bothWays) {
    tw::ui::RectTransform* rect = screen.find(path);
    if (!rect) return nullptr;
    auto& gesture = rect->gameObject().addComponent<GestureAnimation>();
    gesture.dot = screen.find(std::string(path) + "/Dot");
    gesture.direction = direction;
    gesture.bothWays = bothWays;
    return &rect->gameObject();
}

}  // namespace

// Compares the text exactly, case included, so "Up" gives null. A known name also gives null if
// its gesture was not in the layout; kind itself must not be null.
tw::GameObject* TutorialScreen::gesture(const char* kind) const {
    if (std::strcmp(kind, "up") == 0) return up;
    if (std::strcmp(kind, "sideways") == 0) return sideways;
    if (std::strcmp(kind, "drag") == 0) return drag;
    return nullptr;
}

TutorialScreen buildTutorialScreen(tw::Engine& engine) {
    TutorialScreen built;
    tw::ui::BuiltScreen screen = loadScreen(engine, "ui/Tutorial", nullptr, {});
    if (!screen.root) return built;
    auto& hints = screen.root->gameObject().addComponent<TutorialHints>();
    if (tw::ui::RectTransform* panel = screen.find("TutorialHint")) {
        hints.panel = &panel->gameObject();
        hints.label = componentAt<tw::ui::Text>(screen, "TutorialHint/Label");
    }
    hints.pointer = screen.find("TutorialPointer");
    // The outline takes its colour from the ring's own image, so a pointer without an image gets
    // none.
    if (hints.pointer)
        if (auto* ring = hints.pointer->gameObject().getComponent<tw::ui::Image>())
            buildOutlineFrame(*hints.pointer, ring->color, TutorialHints::kPointerStroke);
    if (tw::ui::RectTransform* gestures = screen.find("TutorialGestures")) hints.gestures = &gestures->gameObject();
    if (tw::ui::RectTransform* hand = screen.find("TutorialHand")) {
        built.hand = &hand->gameObject().addComponent<OffOnScreenIndicator>();
        // On the container itself, so a tap in the ring lifts it.
        built.hand->offset = {0.0f, 0.0f, 0.0f};
        built.hand->clampBorderSize = {60.0f, 60.0f};
    }
    built.up = addGesture(screen, "TutorialGestures/GestureUp", {0.0f, 1.0f}, false);
    // The only gesture that runs both ways; the drag below goes one way, rising 0.3 for every 1 to
    // the right.
    built.sideways = addGesture(screen, "TutorialGestures/GestureSideways", {1.0f, 0.0f}, true);
    built.drag = addGesture(screen, "TutorialGestures/GestureDrag", {1.0f, 0.3f}, false);
    built.hints = &hints;
    screen.root->gameObject().setActive(true);
    return built;
}

}  // namespace tide
