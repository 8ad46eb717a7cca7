#include "game/ui/screens/LeavePortScreen.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/port/Port.h"
#include "game/ui/screens/ScreenLoader.h"

namespace tide {
namespace {

/// The port that has control is the one the ship lies in.
void leaveThePortWithControl() {
    GameManager* manager = GameManager::instance();
    if (!manager) return;
    for (auto& port : manager->cl_allports)
        if (port && port->hasControl()) {
            port->LeavePort();
            return;
        }
}

}  // namespace

void buildLeavePortScreen(tw::Engine& engine, GameManager& manager, tw::ui::RectTransform& parent) {
    tw::ui::BuiltScreen screen = loadScreen(engine, "ui/LeavePort", &parent, {{"leavePort", leaveThePortWithControl}});
    if (!screen.root) return;
    tw::ui::RectTransform* button = screen.find("LeavePortButton");
    if (!button) return;
    // Each port shows the button while it has control.
    button->gameObject().setActive(false);
    for (auto& port : manager.cl_allports)
        if (port) port->portControls = &button->gameObject();
    screen.root->gameObject().setActive(true);
}

}  // namespace tide
