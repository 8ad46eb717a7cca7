#include "game/ui/screens/PortControlsScreen.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/port/Port.h"
#include "game/ui/screens/ScreenLoader.h"

namespace tide {
namespace {

/// The port that has control is the one the ship lies in; none at sea.
Port* portWithControl() {
    GameManager* manager = GameManager::instance();
    if (!manager) return nullptr;
    for (auto& port : manager->cl_allports)
        if (port && port->hasControl()) return port.get();
    return nullptr;
}

}  // namespace

void buildPortControlsScreen(tw::Engine& engine, GameManager& manager, tw::ui::RectTransform& parent) {
    tw::ui::BuiltScreen screen = loadScreen(engine, "ui/PortControls", &parent,
                                            {{"leavePort", [] { if (Port* port = portWithControl()) port->LeavePort(); }},
                                             {"switchPortView", [] { if (Port* port = portWithControl()) port->SwitchPortView(); }}});
    if (!screen.root) return;
    tw::ui::RectTransform* controls = screen.find("PortControls");
    if (!controls) return;
    // Each port shows them while it has control.
    for (auto& port : manager.cl_allports)
        if (port) port->portControls = &controls->gameObject();
    screen.root->gameObject().setActive(true);
}

}  // namespace tide
