#pragma once
// Builds the visible sea for a scene: a square grid of vertices that follows the camera in
// steps of whole grid cells (so its vertices always stand on the same world lattice) with the
// surface material and the updater that moves it, and a wide flat sea beyond it up to the fog.
#include "engine/render/Color.h"

namespace tw {
class Engine;
class GameObject;
}  // namespace tw

namespace tide {

struct OceanSurfaceSettings {
    int verticesPerSide = 256;  // 256 for high water quality, 128 for low
    float vertexSpacing = 3.125f;  // m; the camera-follow step (6.25 m) is a whole number of these
    float followStep = 6.25f;      // m
    /// m the surface's centre stands ahead of the camera, so most of it lies in view.
    float aheadOfCamera = 220.0f;
    float farSeaSize = 8000.0f;  // m, the flat sea under and around the moving one
    tw::Color deepColor = tw::hexColor(0x14506f);
    tw::Color crestColor = tw::hexColor(0x4f9bb8);
    bool withFarSea = true;  // a second surface of another grid shares the first one's far sea
};

/// The moving surface ("Ocean"), with the flat far sea ("Far sea") as a separate root object.
tw::GameObject& buildOceanSurface(tw::Engine& engine, const OceanSurfaceSettings& settings = {});

}  // namespace tide
