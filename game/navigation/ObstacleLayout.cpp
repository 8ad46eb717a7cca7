#include "game/navigation/ObstacleLayout.h"

#include <string>

#include "engine/resources/Resources.h"

namespace tide {

void checkRecord(ObstacleLayout& layout, tw::Resources::RecordCheck& check) {
    for (size_t i = 0; i < layout.obstacles.size(); ++i)
        check.inRange("obstacles[" + std::to_string(i) + "].radius", layout.obstacles[i].radius, 0.1f, 500.0f,
                      ObstaclePlacement{}.radius);
}

}  // namespace tide
