#pragma once
// The ship's marker on the map: placed by a linear mapping of the ship's world x and z onto the
// chart (the world origin at the marker's anchor, the corner markers setting only the scale),
// and turned with the ship's heading. It follows the active ship unless given one.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace tw::ui {
class RectTransform;
}

namespace tide {

/// World metres the chart spans in x and z between two corner points, each cut to a whole
/// number (toward zero).
glm::vec2 chartWorldSpan(glm::vec3 bottomLeft, glm::vec3 topRight);
/// A world point's anchored position on a chart of `chartSize` units spanning `worldSpan` metres;
/// (0, 0) when a span is zero.
glm::vec2 chartPosition(glm::vec3 world, glm::vec2 worldSpan, glm::vec2 chartSize);

class PlayerMapPosition : public tw::Component {
public:
    bool rotate = true;  // turn the marker with the ship
    tw::Ref<tw::GameObject> bottomLeftWorld;
    tw::Ref<tw::GameObject> topRightWorld;
    /// The ship shown; none: the active ship's hull.
    tw::Ref<tw::GameObject> player;
    tw::Ref<tw::ui::RectTransform> mapTransform;
    tw::Ref<tw::ui::RectTransform> playerRect;

    // Computed at start.
    float totalZWorldDistance = 0.0f;  // m, whole
    float totalXWorldDistance = 0.0f;
    float totalMapSizeX = 0.0f;  // interface units
    float totalMapSizeY = 0.0f;

    void start() override;
    void update() override;

};

}  // namespace tide
