/*
 * Places the ship's marker in two stages: start reads the chart's size and the span between the
 * corner markers once, then each update scales the ship's world x and z by those stored figures.
 * When start returns early the spans stay zero, and the mapping answers that with (0, 0) instead
 * of dividing.
 */
#include "game/map/PlayerMapPosition.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/map/ActiveShipHull.h"

namespace tide {

glm::vec2 chartWorldSpan(glm::vec3 bottomLeft, glm::vec3 topRight) {
    // Swapped corners give a negative span, which mirrors the marker's place on that axis.
    return {std::trunc(topRight.x - bottomLeft.x), std::trunc(topRight.z - bottomLeft.z)};
}

glm::vec2 chartPosition(glm::vec3 world, glm::vec2 worldSpan, glm::vec2 chartSize) {
    if (worldSpan.x == 0.0f || worldSpan.y == 0.0f) return {0.0f, 0.0f};
    // With a span of 2400 m and a chart 860 units wide, x = 600 lands at 600 / 2400 * 860 = 215
    // units.
    return {world.x / worldSpan.x * chartSize.x, world.z / worldSpan.y * chartSize.y};
}

void PlayerMapPosition::start() {
    if (mapTransform) {
        glm::vec2 size = mapTransform->size();
        totalMapSizeX = size.x;
        totalMapSizeY = size.y;
    }
    if (!bottomLeftWorld || !topRightWorld) {
        tw::Log::warning("PlayerMapPosition: the chart's corner markers are missing; the ship stays at the middle", this);
        return;
    }
    glm::vec2 span =
        chartWorldSpan(bottomLeftWorld->transform().position(), topRightWorld->transform().position());
    totalXWorldDistance = span.x;
    totalZWorldDistance = span.y;
    if (span.x == 0.0f || span.y == 0.0f)
        tw::Log::warning("PlayerMapPosition: the chart's corners lie less than 1 m apart; the ship stays at the middle",
                         this);
}

void PlayerMapPosition::update() {
    tw::GameObject* ship = player ? player.get() : activeShipHull();
    if (!ship || !playerRect) return;
    const tw::Transform& t = ship->transform();
    playerRect->setAnchoredPosition(chartPosition(t.position(), {totalXWorldDistance, totalZWorldDistance},
                                                  {totalMapSizeX, totalMapSizeY}));
    if (rotate) {
        // The heading about the up axis (0 along +z, 90 along +x), so a roll never turns the marker.
        glm::vec3 f = t.forward();
        float yaw = glm::degrees(std::atan2(f.x, f.z));
        // The heading grows clockwise seen from above, while a positive turn about z runs
        // anticlockwise on the chart, hence the minus.
        playerRect->transform().setLocalEulerAngles({0.0f, 0.0f, -yaw});
    }
}

}  // namespace tide
