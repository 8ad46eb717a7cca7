/*
 * Gives the port menu's pages one common root and one relay, whichever page is built first. A page
 * registered through registerPortMenuPage asks portMenuPages for them when it is opened: the first
 * request on a canvas creates them, later ones find them again. The page builder then uses
 * routedActions to turn action names into button callbacks that press through that relay.
 */
#include "game/content/screens/PortMenuScreens.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/content/screens/ScreenRegistry.h"
#include "game/input/ButtonActionRelay.h"
#include "game/port/GameManager.h"
#include "game/port/Port.h"
#include "game/port/menu/PortMenuController.h"

namespace tide {
namespace {
constexpr const char* kPortMenuRoot = "PortMenu";
}  // namespace

// Declares each name to the relay and pairs it with a callback. The callback keeps its own copy of
// the name and checks the relay at the press.
ScreenActions routedActions(ButtonActionRelay& relay, std::initializer_list<const char*> actionNames) {
    ScreenActions actions;
    tw::Ref<ButtonActionRelay> ref = &relay;
    for (const char* name : actionNames) {
        relay.addAction(name);
        actions.emplace_back(name, [ref, action = std::string(name)] {
            if (ref) ref->press(action);
        });
    }
    return actions;
}

std::optional<PortMenuPages> portMenuPages(ScreenBuild& build, tw::GameObject* portCanvas) {
    if (!portCanvas) return std::nullopt;
    tw::ui::RectTransform& canvasRect = tw::ui::RectTransform::of(*portCanvas);
    // Both name and parent must match, so a root on another canvas is not taken; one that is about
    // to be destroyed is passed over too.
    for (auto& object : build.engine.objects())
        if (object && !object->isDestroyPending() && object->name() == kPortMenuRoot &&
            object->transform().parent() == &portCanvas->transform())
            if (auto* relay = object->getComponent<ButtonActionRelay>())
                return PortMenuPages{tw::ui::RectTransform::of(*object), *relay};
    tw::ui::RectTransform& rect = tw::ui::RectTransform::create(build.engine, kPortMenuRoot, &canvasRect);
    // Anchors at opposite corners with no extra size make the root cover the whole canvas.
    rect.setAnchors({0, 0}, {1, 1});
    rect.setSizeDelta({0, 0});
    // Runs only when the root is created, so later pages do not repeat it.
    for (auto& port : build.manager.cl_allports)
        if (port) port->menuController->portCanvas = portCanvas;
    return PortMenuPages{rect, rect.gameObject().addComponent<ButtonActionRelay>()};
}

bool registerPortMenuPage(std::string layoutName, PortMenuPageBuilder build) {
    return registerScreen(std::move(layoutName), [build](ScreenBuild& screens, tw::GameObject* canvas) {
        if (auto pages = portMenuPages(screens, canvas)) build(screens.engine, screens.manager, pages->root, pages->relay);
    });
}

}  // namespace tide
