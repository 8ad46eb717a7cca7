/*
 * Loads the recovery offer and links it to the ships in both directions: its answers look up the
 * active ship when pressed, while each ship that has a recoverer at build time is given the same
 * menu object.
 */
#include "game/content/screens/OverboardRecoveryScreen.h"
#include "game/content/screens/ScreenRegistry.h"

#include "engine/core/Engine.h"
#include "game/port/GameManager.h"
#include "game/hold/OverboardContainerRecoverer.h"
#include "game/ship/Ship.h"
#include "game/ui/ScreenLoader.h"

namespace tide {

void buildOverboardRecoveryScreen(tw::Engine& engine, GameManager& manager, tw::ui::RectTransform& parent) {
    tw::ui::BuiltScreen screen =
        loadScreen(engine, "ui/OverboardRecovery", &parent,
                   {{"recoverContainers", [&manager] { manager.RecoverContainersAfterWatchAd(); }},
                    {"closeRecovery", [&manager] {
                         // Looked up at the press rather than captured, so the answer goes to
                         // whichever ship is active by then; without a ship or a recoverer the
                         // press does nothing.
                         Ship* ship = manager.GetActiveShip();
                         if (auto* recoverer = ship ? ship->getComponent<OverboardContainerRecoverer>() : nullptr)
                             recoverer->CloseMenu();
                     }}});
    if (!screen.root) return;
    // Ships added to the list after this point get no menu from here.
    for (auto& ship : manager.allShips)
        if (auto* recoverer = ship ? ship->getComponent<OverboardContainerRecoverer>() : nullptr)
            recoverer->recoverMenu = &screen.root->gameObject();
}

namespace {

const bool registered = registerScreen("OverboardRecovery", [](ScreenBuild& build, tw::GameObject* canvas) {
    if (canvas) buildOverboardRecoveryScreen(build.engine, build.manager, tw::ui::RectTransform::of(*canvas));
});

}  // namespace
}  // namespace tide
