#pragma once
// The symbol each port shows beside its colour, so a destination never rests on colour alone:
// flat shapes drawn on containers bound for the port and on its delivery area, and a sprite of
// the same shape for the port's marker on screen. Also the container's own geometry, built from
// its cells.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Color.h"

namespace tw {
class Mesh;
class ModelBuilder;
class Texture;
}  // namespace tw

namespace tide {

/// The symbols a port may carry.
inline constexpr std::string_view kPortSymbols[] = {"circle", "triangle", "square", "diamond",
                                                    "cross",  "hexagon",  "bars"};
bool isPortSymbol(std::string_view symbol);

/// A flat symbol one unit across in the xz-plane, facing up, placed by `place`. An unknown
/// symbol draws a small square dot.
void addPortSymbol(tw::ModelBuilder& builder, std::string_view symbol, tw::Color color, const glm::mat4& place);

/// The symbol in white on clear, for an interface image to tint; one texture per symbol, shared.
std::shared_ptr<tw::Texture> portSymbolSprite(std::string_view symbol);

/// A container's body: one box per cell (cells one unit across), in the container's colour.
std::shared_ptr<tw::Mesh> buildContainerBody(const std::vector<glm::ivec3>& cells, tw::Color color);
/// Panels in the port's colour with the port's symbol in white on every outer face of the cells.
std::shared_ptr<tw::Mesh> buildDestinationMarkings(const std::vector<glm::ivec3>& cells, tw::Color portColor,
                                                    std::string_view symbol);

}  // namespace tide
