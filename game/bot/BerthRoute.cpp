/*
 * Turns a port's position and facing into a list of points on the flat sea for a ship to follow.
 * The port is first reduced to a berth and a unit axis. The route is then laid along that axis
 * from the ship's position, and last bent round the circles that stand for hazards. Heights are
 * dropped throughout, so distances are horizontal. The hazard circles are built separately from
 * the obstacle, shipyard and ship model records and handed in by the caller.
 */
#include "game/bot/BerthRoute.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/content/Obstacles.h"
#include "game/port/Port.h"
#include "game/port/SimpleDockingArea.h"
#include "game/ship/ShipModel.h"
#include "game/shop/ShipyardLayout.h"

namespace tide {
namespace {

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

constexpr float kMineRadius = 3.0f;  // m, a mine's reach as a hazard
constexpr int kMostDetours = 32;

}  // namespace

BerthPlace berthOf(const Port& port) {
    const tw::Transform& frame = port.transform();
    BerthPlace place;
    // A port without a docking area uses its own position as the berth.
    place.berth = flat(port.cl_dockingArea ? port.cl_dockingArea->transform().position() : frame.position());
    place.seaward = flat(-frame.forward());  // the quay faces the sea towards the port's -z
    // An axis with almost no horizontal length falls back to -z, since normalizing it would divide
    // by about zero and spoil every later point.
    place.seaward = glm::length(place.seaward) > 1e-4f ? glm::normalize(place.seaward) : glm::vec3(0, 0, -1);
    return place;
}

BerthRoute planBerthRoute(const BerthPlace& to, glm::vec3 shipPosition, const HelmSettings& settings,
                          const BerthPlace* from, const std::vector<Hazard>& hazards) {
    BerthRoute route;
    route.inbound = -to.seaward;
    const glm::vec3 here = flat(shipPosition);
    // Distance decides whether the ship still lies in the old berth, so passing `from` after it
    // has left adds nothing. Backing out also rules out the shortcut below.
    if (from && glm::length(here - from->berth) < settings.leadInDistance)
        route.points.push_back(from->berth + from->seaward * settings.leadInDistance);
    const glm::vec3 offset = here - to.berth;
    // With the berth at the origin, seaward -z and the ship at (5, 0, -100), `out` is 100 and
    // `aside` is 5. By the default settings that is on the axis, so the berth is the only point.
    const float out = glm::dot(offset, to.seaward);                  // m in front of the berth
    const float aside = glm::length(offset - to.seaward * out);       // m off the axis
    const bool onAxis = route.points.empty() && out > 0.0f && out < settings.approachDistance &&
                        aside < settings.corridorHalfWidth;
    if (!onAxis) {
        route.points.push_back(to.berth + to.seaward * settings.approachDistance);
        route.points.push_back(to.berth + to.seaward * settings.leadInDistance);
    }
    route.points.push_back(to.berth);
    steerClearOf(here, route.points, hazards, settings.hazardClearance);
    return route;
}

void steerClearOf(glm::vec3 start, std::vector<glm::vec3>& points, const std::vector<Hazard>& hazards,
                  float clearance) {
    // Each pass mends the first blocked leg and starts again, because the two new legs may meet
    // other hazards. The cap ends the search among crowded hazards, leaving the points as they
    // then stand.
    for (int detour = 0; detour < kMostDetours; ++detour) {
        bool clear = true;
        glm::vec3 a = flat(start);
        for (size_t i = 0; i < points.size() && clear; ++i) {
            const glm::vec3 b = flat(points[i]);
            const glm::vec3 leg = b - a;
            const float length = glm::length(leg);
            if (length < 1e-3f) {
                a = b;
                continue;
            }
            const glm::vec3 along = leg / length;
            for (const Hazard& h : hazards) {
                const glm::vec3 c = flat(h.center);
                const float t = glm::dot(c - a, along);
                // Only a hazard abreast of the leg counts, not one level with or past either end.
                if (t <= 0.0f || t >= length) continue;
                const glm::vec3 nearest = a + along * t;
                const float miss = glm::length(c - nearest);
                const float keep = h.radius + clearance;
                if (miss >= keep) continue;
                // Beside the hazard, on the side the leg already passes it.
                glm::vec3 side = miss > 1e-3f ? (nearest - c) / miss : glm::vec3(-along.z, 0.0f, along.x);
                // Inserting before point i splits the leg and keeps the berth last. The extra
                // fifth leaves room for the slanted legs to pass: radius 3 and clearance 30 put
                // the point 39.6 m from the middle.
                points.insert(points.begin() + static_cast<std::ptrdiff_t>(i), c + side * (keep * 1.2f));
                clear = false;
                break;
            }
            a = b;
        }
        if (clear) return;
    }
}

std::vector<Hazard> loadSeaHazards() {
    ObstacleLayout layout;
    tw::Resources::loadRecord(ObstacleLayout::assetPath, layout);
    std::vector<Hazard> hazards;
    for (const ObstaclePlacement& o : layout.obstacles)
        hazards.push_back({{o.position[0], 0.0f, o.position[2]}, o.radius});
    for (const PickupPlacement& p : layout.pickups)
        if (p.kind == "mine") hazards.push_back({{p.position[0], 0.0f, p.position[2]}, kMineRadius});
    // The shipyard's pier and the ship models lying at it: a row of circles along the pier, and
    // one round each berth as long as the longest ship.
    ShipyardLayout yard;
    tw::Resources::loadRecord(ShipyardLayout::assetPath, yard);
    const glm::vec3 pier(yard.pier.center[0], 0.0f, yard.pier.center[2]);
    const float pierLength = yard.pier.size[0], pierWidth = yard.pier.size[2];
    // A pier 60 long and 5 wide gives 6 circles, 10 apart with radius 7.5, so neighbours overlap
    // without gaps.
    const int pieces = std::max(1, static_cast<int>(std::ceil(pierLength / std::max(1.0f, pierWidth * 2.0f))));
    for (int i = 0; i < pieces; ++i) {
        const float along = -pierLength * 0.5f + pierLength * (float(i) + 0.5f) / float(pieces);
        hazards.push_back({pier + glm::vec3(along, 0.0f, 0.0f), pierLength / float(pieces) * 0.75f});
    }
    ShipModels models;
    tw::Resources::loadRecord(ShipModels::assetPath, models);
    float longest = 0.0f;
    for (const ShipModel& m : models.models) longest = std::max(longest, m.length);
    for (const ShipyardBerth& b : yard.berths)
        hazards.push_back({{b.position[0], 0.0f, b.position[2]}, longest * 0.5f + 5.0f});
    return hazards;
}

}  // namespace tide
