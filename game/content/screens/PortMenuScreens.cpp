#include "game/content/screens/PortMenuScreens.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/input/ButtonActionRelay.h"

namespace tide {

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

void buildPortMenuScreens(tw::Engine& engine, GameManager& manager, tw::GameObject& portCanvas) {
    tw::ui::RectTransform& rect = tw::ui::RectTransform::create(engine, "PortMenu", &tw::ui::RectTransform::of(portCanvas));
    rect.setAnchors({0, 0}, {1, 1});
    rect.setSizeDelta({0, 0});
    auto& relay = rect.gameObject().addComponent<ButtonActionRelay>();
    buildPortOverviewScreen(engine, manager, rect, relay);
    buildOrderSelectionScreen(engine, manager, rect, relay);
    buildOrderDetailsScreen(engine, manager, rect, relay);
    buildCraneControlsScreen(engine, manager, rect, relay);
}

}  // namespace tide
