// The autopilot's way into a berth: along the port's axis from open water, straight in from
// the axis, out of the berth it lay in first, and wide of the hazards on the way; and the helm's
// heading error, right positive.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/navigation/BerthRoute.h"
#include "game/bot/Helmsman.h"

using namespace tide;

namespace {

// A port facing the sea towards -z with its berth at the origin.
const BerthPlace kPort{{0, 0, 0}, {0, 0, -1}};
const ApproachSettings kHelm;

TEST(BerthRouteTest, ShipsComeInAlongThePortsAxisFromOpenWater) {
    struct Case {
        const char* what;
        glm::vec3 ship;
        size_t points;
    };
    for (const Case& c : {Case{"on the axis in front", {3, 0, -80}, 1}, Case{"off to the side", {300, 0, -50}, 3},
                          Case{"beside the quay", {150, 0, 10}, 3}, Case{"far out on the axis", {0, 0, -600}, 3}}) {
        SCOPED_TRACE(c.what);
        BerthRoute route = planBerthRoute(kPort, c.ship, kHelm);
        ASSERT_EQ(route.points.size(), c.points);
        EXPECT_EQ(route.points.back(), kPort.berth);
        EXPECT_EQ(route.inbound, glm::vec3(0, 0, 1));
        // Every point before the berth lies out at sea on the axis, farthest first.
        for (size_t i = 0; i + 1 < route.points.size(); ++i) {
            EXPECT_FLOAT_EQ(route.points[i].x, 0.0f);
            EXPECT_LT(route.points[i].z, route.points[i + 1].z);
        }
    }
}

TEST(BerthRouteTest, AShipInAnotherBerthBacksOutToItsLeadInFirst) {
    const BerthPlace from{{500, 0, 0}, {0, 0, -1}};
    BerthRoute route = planBerthRoute(kPort, {500, 0, -5}, kHelm, &from);
    ASSERT_EQ(route.points.size(), 4u);
    EXPECT_EQ(route.points[0], glm::vec3(500, 0, -kHelm.leadInDistance));
    // Away from that berth it sails straight for the approach.
    EXPECT_EQ(planBerthRoute(kPort, {500, 0, -300}, kHelm, &from).points.size(), 3u);
}

TEST(BerthRouteTest, DetoursPassEveryHazardWide) {
    const glm::vec3 start{0, 0, -900};
    const std::vector<Hazard> hazards{{{2, 0, -500}, 10}, {{-30, 0, -400}, 8}, {{40, 0, -350}, 1}};
    std::vector<glm::vec3> points{{0, 0, -200}, {0, 0, 0}};
    steerClearOf(start, points, hazards, 30.0f);
    EXPECT_GT(points.size(), 2u);
    EXPECT_EQ(points.back(), glm::vec3(0, 0, 0));
    glm::vec3 a = start;
    for (const glm::vec3& b : points) {
        for (const Hazard& h : hazards) {
            const float t = glm::clamp(glm::dot(h.center - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
            EXPECT_GE(glm::distance(a + (b - a) * t, h.center), h.radius + 30.0f - 1e-3f);
        }
        a = b;
    }
}

TEST(HelmsmanTest, HeadingErrorIsPositiveToTheRight) {
    struct Case {
        glm::vec3 forward, towards;
        float degrees;
    };
    for (const Case& c : {Case{{0, 0, 1}, {1, 0, 0}, 90}, Case{{0, 0, 1}, {-1, 0, 0}, -90}, Case{{0, 0, 1}, {0, 5, 3}, 0},
                          Case{{1, 0, 0}, {0, 0, -1}, 90}, Case{{0, 0, 1}, {1, 0, 1}, 45}})
        EXPECT_NEAR(Helmsman::headingError(c.forward, c.towards), c.degrees, 1e-3f);
}

}  // namespace
