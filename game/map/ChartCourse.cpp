/*
 * Redraws the course after the frame's updates, from the hull's position and the map's current
 * destination. Without a destination, a hull or a chart conversion, the lines and label are hidden
 * and the route is emptied. Otherwise the straight line is laid first, then the route is computed
 * afresh into drawn_, which decides both the legs in use and the fading of the straight line.
 */
#include "game/map/ChartCourse.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/map/ActiveShipHull.h"
#include "game/map/Map.h"
#include "game/map/WaypointCourse.h"
#include "game/map/WaypointReadout.h"
#include "game/port/Port.h"

namespace tide {
namespace {

// Replaces the first occurrence only; a text without the token stays as it is.
void fill(std::string& text, const std::string& token, const std::string& value) {
    if (const size_t at = text.find(token); at != std::string::npos) text.replace(at, token.size(), value);
}

/// Lays a line (pivot at its left end) from `a` to `b`.
void lay(tw::ui::RectTransform& line, glm::vec2 a, glm::vec2 b) {
    // From (0, 0) to (3, 4) the line gets width 5 and a turn of about 53 degrees; its thickness is
    // kept.
    const glm::vec2 d = b - a;
    line.setAnchoredPosition(a);
    line.setSizeDelta({glm::length(d), line.sizeDelta().y});
    line.transform().setLocalEulerAngles({0.0f, 0.0f, glm::degrees(std::atan2(d.y, d.x))});
}

}  // namespace

std::string ChartCourse::describe(const std::string& port, float metres) const {
    std::string text = pattern;
    fill(text, "{port}", port);
    fill(text, "{distance}", WaypointReadout::distanceText(metres));
    return text;
}

void ChartCourse::drawRoute(glm::vec2 ship, const Port& port, glm::vec3 from) {
    drawn_.clear();
    const WaypointCourse* course = map ? map->waypointCourse.get() : nullptr;
    if (course && !routeLegs.empty()) {
        const std::vector<glm::vec3> way = routeAround(from, berthOf(port), course->hazards, course->settings);
        // The ship's point is added only when there is a way, so an empty drawn_ means that no
        // route is shown.
        if (!way.empty()) drawn_.push_back(ship);
        for (const glm::vec3& point : way) drawn_.push_back(toChart(point));
    }
    for (size_t i = 0; i < routeLegs.size(); ++i) {
        tw::ui::RectTransform* leg = routeLegs[i].get();
        if (!leg) continue;
        // Leg i joins points i and i + 1, so four points use legs 0 to 2 and the rest are hidden.
        const bool used = i + 1 < drawn_.size();
        leg->gameObject().setActive(used);
        if (used) lay(*leg, drawn_[i], drawn_[i + 1]);
    }
    if (auto* image = line ? line->gameObject().getComponent<tw::ui::Image>() : nullptr) {
        // The negative start value means not read yet. Reading the alpha once keeps the fade from
        // compounding: with 0.8 and a factor of 0.35 it stays at 0.28 on every frame.
        if (straightAlpha_ < 0.0f) straightAlpha_ = image->color.a;
        image->color.a = drawn_.empty() ? straightAlpha_ : straightAlpha_ * straightAlphaWithRoute;
    }
}

void ChartCourse::lateUpdate() {
    Port* port = map ? map->destination() : nullptr;
    tw::GameObject* hull = activeShipHull();
    const bool shown = port && hull && toChart;
    if (line) line->gameObject().setActive(shown);
    if (distanceLabel) distanceLabel->gameObject().setActive(shown);
    if (!shown) {
        for (auto& leg : routeLegs)
            if (leg) leg->gameObject().setActive(false);
        drawn_.clear();
        return;
    }
    const glm::vec3 from = hull->transform().position(), to = port->transform().position();
    // The line starts at the marker itself when there is one, so the marker's anchored position
    // must be in the same units as toChart's results.
    const glm::vec2 a = shipMarker ? shipMarker->anchoredPosition() : toChart(from);
    if (line) lay(*line, a, toChart(to));
    drawRoute(a, *port, from);
    if (distanceLabel) {
        // Height is left out: the distance is measured in the x-z plane.
        const float metres = glm::length(glm::vec2(to.x - from.x, to.z - from.z));
        std::string text = describe(nameOf ? nameOf(*port) : destinationName(port->portId), metres);
        if (text != written_) distanceLabel->setText(written_ = std::move(text));
    }
}

}  // namespace tide
