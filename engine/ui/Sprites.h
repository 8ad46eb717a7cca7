#pragma once
// Procedural sprites for interface elements (no downloaded art): a soft-edged disc and a
// rounded rectangle, white so an image's colour tints them. Made once and shared.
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

}  // namespace tw::ui::Sprites
