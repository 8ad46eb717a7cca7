#include "game/map/ChartCourse.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/map/ActiveShipHull.h"
#include "game/map/Map.h"
#include "game/map/WaypointReadout.h"
#include "game/port/Port.h"

namespace tide {
namespace {

void fill(std::string& text, const std::string& token, const std::string& value) {
    if (const size_t at = text.find(token); at != std::string::npos) text.replace(at, token.size(), value);
}

}  // namespace

std::string ChartCourse::describe(const std::string& port, float metres) const {
    std::string text = pattern;
    fill(text, "{port}", port);
    fill(text, "{distance}", WaypointReadout::distanceText(metres));
    return text;
}

void ChartCourse::lateUpdate() {
    Port* port = map ? map->destination() : nullptr;
    tw::GameObject* hull = activeShipHull();
    const bool shown = port && hull && toChart;
    if (line) line->gameObject().setActive(shown);
    if (distanceLabel) distanceLabel->gameObject().setActive(shown);
    if (!shown) return;
    const glm::vec3 from = hull->transform().position(), to = port->transform().position();
    if (line) {
        const glm::vec2 a = shipMarker ? shipMarker->anchoredPosition() : toChart(from), b = toChart(to);
        const glm::vec2 d = b - a;
        line->setAnchoredPosition(a);
        line->setSizeDelta({glm::length(d), line->sizeDelta().y});
        line->transform().setLocalEulerAngles({0.0f, 0.0f, glm::degrees(std::atan2(d.y, d.x))});
    }
    if (distanceLabel) {
        const float metres = glm::length(glm::vec2(to.x - from.x, to.z - from.z));
        std::string text = describe(nameOf ? nameOf(*port) : destinationName(port->portId), metres);
        if (text != written_) distanceLabel->setText(written_ = std::move(text));
    }
}

}  // namespace tide
