// The waypoint's course: straight at the port over open water; round land and rocks when they
// lie on the straight line, by legs that are all clear; and over the real world's data, a ship
// that follows the arrow from any port's berth reaches any other's without crossing land.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "game/map/WaypointCourse.h"
#include "game/port/PortLayout.h"

using namespace tide;

namespace {

const ApproachSettings kSettings;

/// Follows the course from `ship` until the way to the berth is straight; the legs sailed.
std::vector<glm::vec3> sail(glm::vec3 ship, const BerthPlace& to, const std::vector<Hazard>& hazards) {
    std::vector<glm::vec3> legs{ship};
    for (int i = 0; i < 12; ++i) {
        const std::optional<glm::vec3> next = courseAround(legs.back(), to, hazards, kSettings);
        legs.push_back(next ? *next : to.berth);
        if (!next) break;
    }
    return legs;
}

void expectClearAndArrived(const std::vector<glm::vec3>& legs, const BerthPlace& to,
                           const std::vector<Hazard>& hazards) {
    ASSERT_GE(legs.size(), 2u);
    EXPECT_EQ(legs.back(), to.berth) << "never reached the berth";
    for (size_t i = 1; i < legs.size(); ++i)
        EXPECT_TRUE(legIsClear(legs[i - 1], legs[i], hazards, kSettings.hazardClearance)) << "leg " << i;
}

TEST(WaypointCourseTest, StraightOverOpenWaterElseRoundWhatLiesBetween) {
    // A port at the origin facing the sea towards -z, its land behind, a rocky islet out at sea.
    PortDefinition port;
    port.quay.depth = 40;
    port.quay.landWidth = 260;
    port.quay.landDepth = 120;
    std::vector<Hazard> hazards{{{0, 0, -400}, 12}};
    addLandHazards(port, hazards);
    const BerthPlace berth{{0, 0, -27}, {0, 0, -1}};
    struct Case {
        const char* what;
        glm::vec3 ship;
        bool straight;
    };
    for (const Case& c : {Case{"open water in front", {150, 0, -300}, true}, Case{"the islet in the way", {0, 0, -800}, false},
                          Case{"behind the land", {0, 0, 400}, false}, Case{"beside the land", {400, 0, 80}, false}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(!courseAround(c.ship, berth, hazards, kSettings).has_value(), c.straight);
        expectClearAndArrived(sail(c.ship, berth, hazards), berth, hazards);
    }
}

BerthPlace berthOf(const PortDefinition& p) {
    const glm::quat turn = tw::eulerToQuat({0, p.yawDegrees, 0});
    const glm::vec3 at = glm::vec3(p.position[0], 0, p.position[2]) +
                         turn * glm::vec3(p.dockingArea.center[0], 0, p.dockingArea.center[2]);
    return {{at.x, 0, at.z}, turn * glm::vec3(0, 0, -1)};
}

TEST(WaypointCourseTest, FromEveryBerthToEveryOtherTheArrowLeadsOverOpenWater) {
    PortLayout layout;
    ASSERT_TRUE(tw::Resources::loadRecord(PortLayout::assetPath, layout));
    const std::vector<Hazard> groundings = loadGroundings();
    ASSERT_GT(groundings.size(), layout.ports.size());
    for (const PortDefinition& from : layout.ports)
        for (const PortDefinition& to : layout.ports) {
            if (&from == &to) continue;
            SCOPED_TRACE(from.portId + " to " + to.portId);
            const BerthPlace start = berthOf(from), end = berthOf(to);
            // 18 of the 42 ways have rocks or mines on the straight line.
            expectClearAndArrived(sail(start.berth + start.seaward * 20.0f, end, groundings), end, groundings);
        }
}

}  // namespace
