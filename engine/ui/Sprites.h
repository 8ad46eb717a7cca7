#pragma once
// Procedural sprites for interface elements (no downloaded art): a soft-edged disc and a
// rounded rectangle, white so an image's colour tints them. Made once and shared.
#include <functional>
#include <memory>

namespace tw {
class Texture;
}

namespace tw::ui::Sprites {

/// A filled circle with an anti-aliased rim.
std::shared_ptr<Texture> disc();
/// A ring (an outline circle), for joystick bases.
std::shared_ptr<Texture> ring();
/// A rectangle with rounded corners; stretched, the corners stretch with it.
std::shared_ptr<Texture> roundedRect();
/// A white sprite of the shape given by its signed distance (texels from the sprite's centre,
/// y down, negative inside) with one texel of soft rim; for a game's own icons.
std::shared_ptr<Texture> fromSignedDistance(const std::function<float(float, float)>& signedDistance);

}  // namespace tw::ui::Sprites
