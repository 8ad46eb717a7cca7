/*
 * Checks the numbers of an obstacle layout against allowed ranges, handing over each value's path
 * in the record and the default from a freshly built struct.
 */
#include "game/navigation/ObstacleLayout.h"

#include <string>

#include "engine/resources/Resources.h"

namespace tide {

void checkRecord(ObstacleLayout& layout, tw::Resources::RecordCheck& check) {
    for (size_t i = 0; i < layout.obstacles.size(); ++i)
        check.inRange("obstacles[" + std::to_string(i) + "].radius", layout.obstacles[i].radius, 0.1f, 500.0f,
                      ObstaclePlacement{}.radius);
    BuoyMooring& m = layout.buoyMooring;
    check.inRange("buoyMooring.massKg", m.massKg, 1.0f, 100000.0f, BuoyMooring{}.massKg);
    // BuoyTether divides by this period, so the lower bound stays above zero.
    check.inRange("buoyMooring.swingSeconds", m.swingSeconds, 0.5f, 120.0f, BuoyMooring{}.swingSeconds);
    check.inRange("buoyMooring.damping", m.damping, 0.0f, 4.0f, BuoyMooring{}.damping);
}

}  // namespace tide
