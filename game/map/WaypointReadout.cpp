/*
 * Keeps the port's symbol and the ship's distance on the indicator's parts. ShowPort sets the
 * symbols at once and marks the distance as unwritten. Each late update then puts the indicator
 * away or back by whether the port has a docked ship, and rewrites the labels when the rounded
 * distance has changed step.
 */
#include "game/map/WaypointReadout.h"

#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/TransformIndicator.h"
#include "game/map/ActiveShipHull.h"
#include "game/port/Port.h"
#include "game/ui/IconSprites.h"

namespace tide {
namespace {

constexpr float kMetresShownBelow = 1000.0f;

// The distance in the steps it is written in: 10 m below a kilometre, 100 m above.
int distanceStep(float metres) {
    // The offset of 1000 keeps the two ranges apart: without it 100 m and 1000 m would both be
    // step 10, and a label could stay unchanged between them.
    return metres < kMetresShownBelow ? static_cast<int>(std::lround(metres / 10.0f))
                                      : 1000 + static_cast<int>(std::lround(metres / 100.0f));
}

}  // namespace

std::string WaypointReadout::distanceText(float metres) {
    char text[32];
    if (metres < kMetresShownBelow)
        std::snprintf(text, sizeof text, "%ld m", std::lround(metres / 10.0f) * 10);
    else
        std::snprintf(text, sizeof text, "%.1f km", std::lround(metres / 100.0f) / 10.0);
    return text;
}

void WaypointReadout::ShowPort(Port& port) {
    port_ = &port;
    // No real step is negative, so the next distance is written even if the new port is just as
    // far off.
    shownDistance_ = -1;
    for (auto& symbol : symbols)
        if (symbol) symbol->sprite = icons::portSymbol(port.portSymbol);
}

void WaypointReadout::lateUpdate() {
    if (!port_ || !indicator) return;
    // Docked at the destination there is nothing left to point at.
    const bool docked = static_cast<bool>(port_->dockedShip);
    if (docked) {
        indicator->setCurrentState(TransformIndicator::State::None);
        indicator->setEnabled(false);
        return;
    }
    if (!indicator->enabled()) indicator->setEnabled(true);
    tw::GameObject* shown = ship ? ship.get() : activeShipHull();
    if (!shown) return;
    float metres = glm::distance(shown->transform().position(), port_->transform().position());
    int step = distanceStep(metres);
    if (step == shownDistance_) return;
    shownDistance_ = step;
    const std::string text = distanceText(metres);
    for (auto& label : distanceLabels)
        if (label) label->setText(text);
}

}  // namespace tide
