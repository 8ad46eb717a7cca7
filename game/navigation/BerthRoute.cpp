/*
 * Plans a way into a berth as a list of points, and gathers the circles it should keep clear of.
 * planBerthRoute lays the points on the berth's seaward axis, then steerClearOf adds a detour
 * point where a leg passes too near a hazard. The leg test and the detours work on the flat x-z
 * plane, with heights dropped. The loaders turn the pier and a port's land into rows of circles,
 * since a circle is the one shape the leg test knows.
 */
#include "game/navigation/BerthRoute.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/core/Transform.h"
#include "game/navigation/ObstacleLayout.h"
#include "game/port/PortDefinition.h"
#include "game/port/PortModel.h"
#include "game/port/Port.h"
#include "game/port/SimpleDockingArea.h"
#include "game/ship/ShipModel.h"
#include "game/shop/ShipyardLayout.h"
#include "game/core/AssetRecords.h"

namespace tide {
namespace {

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

constexpr float kMineRadius = 3.0f;  // m, a mine's reach as a hazard
constexpr int kMostDetours = 32;

}  // namespace

BerthPlace berthOf(const Port& port) {
    const tw::Transform& frame = port.transform();
    BerthPlace place;
    place.berth = flat(port.cl_dockingArea ? port.cl_dockingArea->transform().position() : frame.position());
    place.seaward = flat(-frame.forward());  // the quay faces the sea towards the port's -z
    // A frame facing straight up or down leaves no flat direction to normalise, so -z is taken.
    place.seaward = glm::length(place.seaward) > 1e-4f ? glm::normalize(place.seaward) : glm::vec3(0, 0, -1);
    return place;
}

BerthRoute planBerthRoute(const BerthPlace& to, glm::vec3 shipPosition, const ApproachSettings& settings,
                          const BerthPlace* from, const std::vector<Hazard>& hazards) {
    BerthRoute route;
    route.inbound = -to.seaward;
    const glm::vec3 here = flat(shipPosition);
    // A ship still near the berth it leaves is first led straight out from it; having this point
    // also rules out the short way in below.
    if (from && glm::length(here - from->berth) < settings.leadInDistance)
        route.points.push_back(from->berth + from->seaward * settings.leadInDistance);
    const glm::vec3 offset = here - to.berth;
    const float out = glm::dot(offset, to.seaward);                  // m in front of the berth
    const float aside = glm::length(offset - to.seaward * out);       // m off the axis
    // With the berth at the origin and seaward along -z, a ship at (30, 0, -40) is 40 m out and 30
    // m aside. Inside the corridor it heads straight for the berth; otherwise it joins the axis at
    // the approach distance and comes in along it.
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

namespace {

/// The first hazard the leg passes too near, and the point of the leg nearest to it; none: clear.
const Hazard* firstInTheWay(glm::vec3 a, glm::vec3 b, const std::vector<Hazard>& hazards, float clearance,
                            glm::vec3& nearest, float& miss) {
    a = flat(a);
    b = flat(b);
    const glm::vec3 leg = b - a;
    const float length = glm::length(leg);
    if (length < 1e-3f) return nullptr;
    const glm::vec3 along = leg / length;
    for (const Hazard& h : hazards) {
        const glm::vec3 c = flat(h.center);
        const float t = glm::dot(c - a, along);
        // Hazards whose nearest point falls at or beyond an end of the leg are passed over, so
        // land just behind a berth doesn't block the last leg.
        if (t <= 0.0f || t >= length) continue;
        nearest = a + along * t;
        miss = glm::length(c - nearest);
        if (miss < h.radius + clearance) return &h;
    }
    return nullptr;
}

}  // namespace

bool legIsClear(glm::vec3 a, glm::vec3 b, const std::vector<Hazard>& hazards, float clearance) {
    glm::vec3 nearest;
    float miss = 0.0f;
    return firstInTheWay(a, b, hazards, clearance, nearest, miss) == nullptr;
}

void steerClearOf(glm::vec3 start, std::vector<glm::vec3>& points, const std::vector<Hazard>& hazards,
                  float clearance) {
    // Each pass adds at most one point and then starts over from the ship, because the two new
    // legs may meet other hazards. After the last pass it stops with the points found so far,
    // clear or not.
    for (int detour = 0; detour < kMostDetours; ++detour) {
        bool clear = true;
        glm::vec3 a = flat(start);
        for (size_t i = 0; i < points.size() && clear; ++i) {
            const glm::vec3 b = flat(points[i]);
            glm::vec3 nearest;
            float miss = 0.0f;
            if (const Hazard* h = firstInTheWay(a, b, hazards, clearance, nearest, miss)) {
                // Beside the hazard, on the side the leg already passes it.
                const glm::vec3 c = flat(h->center);
                const glm::vec3 along = glm::normalize(b - a);
                // A leg through the very centre has no passing side, so a perpendicular to it is
                // taken.
                glm::vec3 side = miss > 1e-3f ? (nearest - c) / miss : glm::vec3(-along.z, 0.0f, along.x);
                // The extra fifth leaves room for the bent legs to pass outside the clearance too.
                // For a leg from (0, 0, 0) to (100, 0, 0), a hazard at (50, 0, 10) with radius 5
                // and clearance 10 is missed by 10, under 15; the new point lies 18 m from its
                // centre, at (50, 0, -8), and both new legs pass about 17.8 m off.
                points.insert(points.begin() + static_cast<std::ptrdiff_t>(i), c + side * ((h->radius + clearance) * 1.2f));
                clear = false;
                break;
            }
            a = b;
        }
        if (clear) return;
    }
}

std::vector<Hazard> loadSeaHazards(bool withBuoys) {
    const ObstacleLayout& layout = AssetRecords::get().record<ObstacleLayout>();
    std::vector<Hazard> hazards;
    for (const ObstaclePlacement& o : layout.obstacles)
        if (withBuoys || o.kind != "buoy") hazards.push_back({{o.position[0], 0.0f, o.position[2]}, o.radius});
    for (const PickupPlacement& p : layout.pickups)
        if (p.kind == "mine") hazards.push_back({{p.position[0], 0.0f, p.position[2]}, kMineRadius});
    // The shipyard's pier and the ship models lying at it: a row of circles along the pier, and
    // one round each berth as long as the longest ship.
    const ShipyardLayout& yard = AssetRecords::get().record<ShipyardLayout>();
    const glm::vec3 pier(yard.pier.center[0], 0.0f, yard.pier.center[2]);
    const float pierLength = yard.pier.size[0], pierWidth = yard.pier.size[2];
    // A pier 60 m long and 10 m wide gives 3 pieces: centres at -20, 0 and 20 m, radius 15, so
    // neighbouring circles overlap.
    const int pieces = std::max(1, static_cast<int>(std::ceil(pierLength / std::max(1.0f, pierWidth * 2.0f))));
    for (int i = 0; i < pieces; ++i) {
        const float along = -pierLength * 0.5f + pierLength * (float(i) + 0.5f) / float(pieces);
        hazards.push_back({pier + glm::vec3(along, 0.0f, 0.0f), pierLength / float(pieces) * 0.75f});
    }
    const ShipModels& models = AssetRecords::get().record<ShipModels>();
    float longest = 0.0f;
    for (const ShipModel& m : models.models) longest = std::max(longest, m.length);
    for (const ShipyardBerth& b : yard.berths)
        hazards.push_back({{b.position[0], 0.0f, b.position[2]}, longest * 0.5f + 5.0f});
    return hazards;
}

void addLandHazards(const PortDefinition& port, std::vector<Hazard>& hazards) {
    // The land lies behind the quay (+z in the port's frame), a box cut into squarish pieces.
    const QuayLook& look = port.quay;
    const float back = PortModel::kQuayFront + look.depth;
    const float width = std::max(1.0f, look.landWidth), depth = std::max(1.0f, look.landDepth);
    const int pieces = std::max(1, static_cast<int>(std::ceil(width / depth)));
    const float pieceWidth = width / float(pieces);
    // Half the diagonal, so each circle reaches its piece's corners: land 90 m wide and 40 m deep
    // makes 3 pieces of 30 by 40, radius 25.
    const float radius = 0.5f * std::sqrt(pieceWidth * pieceWidth + depth * depth);
    const glm::vec3 origin(port.position[0], 0.0f, port.position[2]);
    const glm::quat turn = tw::eulerToQuat({0.0f, port.yawDegrees, 0.0f});
    for (int i = 0; i < pieces; ++i) {
        const float x = -width * 0.5f + pieceWidth * (float(i) + 0.5f);
        hazards.push_back({flat(origin + turn * glm::vec3(x, 0.0f, back + depth * 0.5f)), radius});
    }
}

}  // namespace tide
