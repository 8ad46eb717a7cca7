#pragma once
// The autopilot's tuning (data asset "bot/Autopilot"): how it approaches a berth from open water,
// the speeds and gains of its helm, how long each stage may take before it gives up, and the
// controls its taps on containers keep clear of.
// Lengths in metres, speeds in m/s, times in seconds of game time.
#include <string>
#include <vector>

#include "engine/persist/JsonRecord.h"
#include "game/navigation/BerthRoute.h"

namespace tide {

struct HelmSettings {
    /// The approach runs in along the port's axis: first a point this far out in front of the
    /// docking area, then one `leadInDistance` out, then the berth.
    float approachDistance = 230.0f;
    float leadInDistance = 70.0f;
    /// A ship already this close to the port's axis (sideways) and in front of it skips the approach.
    float corridorHalfWidth = 14.0f;
    /// A berth behind the ship and nearer than this is backed into instead of turned round for.
    float asternDistance = 130.0f;
    float waypointRadius = 22.0f;
    /// Rocks, buoys and mines are passed at least this far from their edge (about the ship's length).
    float hazardClearance = 30.0f;
    /// The ship has arrived within this of the berth point along the approach.
    float berthTolerance = 3.0f;
    float cruiseSpeed = 30.0f;          // above any starter ship's top speed: full ahead
    float braking = 0.4f;               // m/s² the helm plans to slow by
    float cornerSpeed = 3.0f;           // at the approach and lead-in points, to turn onto the axis
    float creepSpeed = 0.6f;            // the least speed while still short of the berth
    float throttleGain = 1.2f;          // stick per m/s of speed error
    float rudderPerDegree = 1.0f / 25.0f;
    float yawDamping = 0.6f;            // stick per rad/s of turning
    /// Heading error (degrees) beyond which the helm turns on the spot at reduced throttle.
    float turnInPlaceDegrees = 70.0f;
    float slowTurnDegrees = 25.0f;      // beyond this the helm slows to the corner speed
    float turningSpeed = 2.0f;          // the most speed while turning that far
};

/// The part of the helm's tuning the route planner reads.
inline ApproachSettings approachOf(const HelmSettings& helm) {
    return {helm.approachDistance, helm.leadInDistance, helm.corridorHalfWidth, helm.hazardClearance};
}

struct StageLimits {
    float ship = 60.0f;     // for the scene to show a ship under the player's control
    float sail = 600.0f;    // to reach a berth
    float dock = 40.0f;     // from arriving to docked
    float menu = 20.0f;     // each tap through a port page
    float container = 60.0f;  // to load or unload one container
    float summary = 90.0f;  // the count, then each level reached plays its unlock in the port
};

struct AutopilotSettings {
    static constexpr const char* assetPath = "bot/Autopilot";
    HelmSettings helm;
    StageLimits limits;
    /// Controls over the crane's view, by object name: a tap meant for a container there would
    /// press the control instead, so the autopilot taps and drags clear of them.
    std::vector<std::string> tapsKeepClearOf;
};

TW_JSON_RECORD(HelmSettings, approachDistance, leadInDistance, corridorHalfWidth, asternDistance, waypointRadius,
               hazardClearance,
               berthTolerance, cruiseSpeed, braking, cornerSpeed, creepSpeed, throttleGain, rudderPerDegree, yawDamping,
               turnInPlaceDegrees, slowTurnDegrees, turningSpeed)
TW_JSON_RECORD(StageLimits, ship, sail, dock, menu, container, summary)
TW_JSON_RECORD(AutopilotSettings, helm, limits, tapsKeepClearOf)

}  // namespace tide
