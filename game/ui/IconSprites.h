#pragma once
// The game's flat interface icons, drawn from shapes (no downloaded art), white so an image's
// colour tints them, made once and shared: each port's symbol (the same shapes the containers
// and delivery areas carry), the arrow of an off-screen pointer and the ship seen from above.
#include <memory>
#include <string_view>

namespace tw {
class Texture;
}

namespace tide::icons {

/// The symbol of a port ("circle", "triangle", ...); an unknown one is a small square dot.
std::shared_ptr<tw::Texture> portSymbol(std::string_view symbol);
/// A solid arrowhead pointing right, or left.
std::shared_ptr<tw::Texture> arrow(bool right);
/// A notched dart pointing right, for arrows that turn towards what they point at.
std::shared_ptr<tw::Texture> pointer();
/// A thick ring filling the sprite, its stroke `kOutlineRingStroke` of the sprite's half: a
/// quarter of it is the corner of an outline frame.
std::shared_ptr<tw::Texture> outlineRing();
inline constexpr float kOutlineRingStroke = 0.375f;
/// A hull seen from above, bow up.
std::shared_ptr<tw::Texture> shipFromAbove();

}  // namespace tide::icons
