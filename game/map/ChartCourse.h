#pragma once
// The straight line on the map from the ship's marker to the chosen port's pin, and the words
// over the chart that give the port and its distance in a straight line.
#include <functional>
#include <string>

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

private:
    std::string written_;
};

}  // namespace tide
