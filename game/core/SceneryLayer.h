#pragma once
// The solid scenery of the world (quays, land, harbour buildings, rocks) stands on its own
// layer: ships bump into it like anything solid, and the follow camera keeps its line of sight
// to the ship clear of it.
#include <cstdint>

#include "game/core/PortLayers.h"

namespace tide {

inline constexpr int kSceneryLayer = PortLayers::Scenery;
inline constexpr uint32_t kSceneryMask = 1u << kSceneryLayer;

}  // namespace tide
