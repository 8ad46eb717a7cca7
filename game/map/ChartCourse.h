#pragma once
// The straight line on the map from the ship's marker to the chosen port's pin, and the words
// over the chart that give the port and its distance in a straight line. When that line
// crosses land, rocks or mines, the way the waypoint leads round them is drawn too, leg by leg,
// and the straight line fades to a hint.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace tw::ui {
class RectTransform;
class Text;
}  // namespace tw::ui

namespace tide {

class Map;
class Port;

class ChartCourse : public tw::Component {
public:
    tw::Ref<Map> map;
    /// The line: pivot at its left end, its width the length.
    tw::Ref<tw::ui::RectTransform> line;
    /// Lines like `line` (pivot at the left end) for the legs of the way round; the spare ones
    /// are hidden, a longer way is cut at the last.
    std::vector<tw::Ref<tw::ui::RectTransform>> routeLegs;
    /// The straight line's alpha while a way round is drawn.
    float straightAlphaWithRoute = 0.35f;
    tw::Ref<tw::ui::RectTransform> shipMarker;
    tw::Ref<tw::ui::Text> distanceLabel;
    /// "{port}" and "{distance}" are filled in.
    std::string pattern = "{port}: {distance}";
    /// A world point's place on the chart (the line's parent's units).
    std::function<glm::vec2(glm::vec3)> toChart;
    /// The name the player reads for a port.
    std::function<std::string(const Port&)> nameOf;

    void lateUpdate() override;
    /// The words for a port at `metres`.
    std::string describe(const std::string& port, float metres) const;
    /// The chart places of the way round drawn now, from the ship (none: the straight line is clear).
    const std::vector<glm::vec2>& drawnRoute() const { return drawn_; }

private:
    void drawRoute(glm::vec2 ship, const Port& port, glm::vec3 from);

    std::string written_;
    std::vector<glm::vec2> drawn_;
    float straightAlpha_ = -1.0f;  // the line's own alpha, read at the first draw
};

}  // namespace tide
