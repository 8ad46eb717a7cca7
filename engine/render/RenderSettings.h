#pragma once
// Scene-wide look: the ambient light and the fog that fades distant things into the sky
// towards the horizon.
#include "engine/render/Color.h"

namespace tw {

struct RenderSettings {
    Color ambientColor = hexColor(0x5a6878);
    bool fog = false;
    Color fogColor = hexColor(0xb8d0e0);
    float fogStart = 100.0f;  // world units from the camera: no fog nearer
    float fogEnd = 600.0f;    // world units: all fog from here on
};

}  // namespace tw
