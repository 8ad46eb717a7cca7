#pragma once
// The look of the game scene as data (asset "world/SceneSettings"): the sky, the camera's lens,
// the sun, the ambient light and the fog. Colours "#rrggbb", angles in degrees, lengths in metres.
#include <array>
#include <string>

#include "engine/persist/JsonRecord.h"

namespace tide {

struct CameraSettings {
    float fieldOfView = 55.0f;         // vertical, at the reference aspect
    float referenceAspect = 16.0f / 9.0f;
    float maxFieldOfView = 100.0f;     // vertical, in a narrow window that widens it
    float nearClip = 0.5f;
    float farClip = 3000.0f;
    std::array<float, 3> startPosition{0.0f, 40.0f, 0.0f};
};

struct SunSettings {
    std::array<float, 3> eulerAngles{48.0f, -35.0f, 0.0f};
    float intensity = 0.95f;
};

struct FogSettings {
    bool enabled = true;
    float start = 250.0f;
    float end = 2600.0f;
};

struct SceneSettings {
    static constexpr const char* assetPath = "world/SceneSettings";
    std::string sky = "#a9cde6";  // the camera's background and the fog's colour
    std::string ambient = "#66788a";
    CameraSettings camera;
    SunSettings sun;
    FogSettings fog;
};

TW_JSON_RECORD(CameraSettings, fieldOfView, referenceAspect, maxFieldOfView, nearClip, farClip, startPosition)
TW_JSON_RECORD(SunSettings, eulerAngles, intensity)
TW_JSON_RECORD(FogSettings, enabled, start, end)
TW_JSON_RECORD(SceneSettings, sky, ambient, camera, sun, fog)

}  // namespace tide
