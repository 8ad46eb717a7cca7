#pragma once
// Colours are linear RGBA in [0, 1], as glm vectors so they mix with the rest of the maths.
#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

namespace tw {

using Color = glm::vec4;

/// A colour from 0xRRGGBB (opaque) as designers write them.
constexpr Color hexColor(uint32_t rgb, float alpha = 1.0f) {
    return Color(float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f,
                 float(rgb & 0xff) / 255.0f, alpha);
}

/// A colour from "#rrggbb" or "#rrggbbaa" in data files; none for anything else.
std::optional<Color> parseColor(std::string_view text);

}  // namespace tw
