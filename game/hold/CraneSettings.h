#pragma once
// The dock crane's tuning and looks and the cell markers' colours (data asset "hold/Crane"):
// how fast it moves and along which curve, how far its pointer reaches, how high it holds a
// container over what lies below, the camera's limits while the player drives it, the motor's
// volume range, the tower's measures and colours. Lengths in metres, speeds in m/s.
#include <array>
#include <cstdint>
#include <string>

#include "engine/persist/JsonRecord.h"

namespace tide {

struct CraneMarkers {
    std::string free = "#35d07f";
    std::string blocked = "#e8352b";
    uint32_t freeCount = 500;
    uint32_t blockedCount = 500;
};

struct CraneLooks {
    float towerHeight = 30.0f;   // m from the quay to the jib
    float jibLength = 70.0f;     // m from the tower forward
    float counterJib = 16.0f;    // m behind the tower
    float towerWidth = 2.4f;     // m
    /// Where the tower stands from the hook's parking place, in the parking place's frame (m):
    /// beside it on the quay, clear of the berth.
    std::array<float, 3> towerOffset{18.0f, 0.0f, 6.0f};
    std::string steel = "#f2b234";
    std::string hook = "#f7d046";
    std::string cable = "#2b2b2b";
    std::string cab = "#e9edf0";
};

struct CraneSettings {
    static constexpr const char* assetPath = "hold/Crane";
    float moveSpeed = 14.0f;
    std::string moveCurve = "sineInOut";
    float rayLength = 250.0f;
    std::array<float, 2> hoverRange{2.0f, 100.0f};
    std::array<float, 2> cameraOffsetRange{-10.0f, 30.0f};
    float rotationFromDragSpeedMultiplier = 0.25f;
    float cameraYawSlack = 10.0f;  // degrees the camera may swing towards the crane's side
    std::array<float, 2> motorVolumeRange{0.3f, 1.0f};
    /// The crane camera's stand point relative to the crane's parking place, and what it looks at.
    std::array<float, 3> viewOffset{0.0f, 30.0f, -40.0f};
    std::array<float, 3> viewFocusOffset{0.0f, -20.0f, -10.0f};
    CraneLooks looks;
    CraneMarkers markers;
};

TW_JSON_RECORD(CraneMarkers, free, blocked, freeCount, blockedCount)
TW_JSON_RECORD(CraneLooks, towerHeight, jibLength, counterJib, towerWidth, towerOffset, steel, hook, cable, cab)
TW_JSON_RECORD(CraneSettings, moveSpeed, moveCurve, rayLength, hoverRange, cameraOffsetRange,
               rotationFromDragSpeedMultiplier, cameraYawSlack, motorVolumeRange, viewOffset, viewFocusOffset, looks, markers)

}  // namespace tide
