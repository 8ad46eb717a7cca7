/*
 * Looks up flag designs and computes their colours. `flagColorAt` turns a point on the cloth into
 * a colour index by the design's pattern, `colorOf` parses that colour, and `flagPicture` calls it
 * once per pixel to build a texture.
 */
#include "game/ship/FlagCatalogue.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "game/util/ColorText.h"

namespace tide {
namespace {

tw::Color colorOf(const ShipFlagDesign& design, size_t index) {
    if (design.colors.empty()) return tw::Color(1.0f);
    // An index past the end takes the last colour, so a cross with a single colour comes out
    // plain.
    const std::string& text = design.colors[std::min(index, design.colors.size() - 1)];
    return colorOr(text, tw::Color(1.0f), std::string(FlagCatalogue::assetPath) + " flag '" + design.id + "' colors");
}

// Splits 0..1 into `count` equal bands: with three, 0.5 falls in band 1, and 1.0 would give 3 but
// is held at 2. `count` must be at least 1, or `count - 1` wraps round.
size_t band(float t, size_t count) {
    return std::min(count - 1, static_cast<size_t>(std::max(0.0f, t) * static_cast<float>(count)));
}

}  // namespace

// The pointer leads into `flags`, so it is good only until that vector changes; null comes back
// only from an empty catalogue.
const ShipFlagDesign* FlagCatalogue::find(std::string_view id) const {
    for (const ShipFlagDesign& flag : flags)
        if (flag.id == id) return &flag;
    for (const ShipFlagDesign& flag : flags)
        if (flag.id == "default") return &flag;
    return flags.empty() ? nullptr : &flags.front();
}

tw::Color flagColorAt(const ShipFlagDesign& design, float u, float v) {
    const size_t count = std::max<size_t>(1, design.colors.size());
    if (design.pattern == "vertical") return colorOf(design, band(u, count));
    if (design.pattern == "cross") {
        // An off-centre cross, its upright nearer the pole, as sea flags fly it.
        const bool onCross = std::abs(u - 0.36f) < 0.09f || std::abs(v - 0.5f) < 0.13f;
        return colorOf(design, onCross ? 1 : 0);
    }
    // Unknown patterns land here too. `v` rises from the foot while bands count from the top,
    // hence the flip: `v` 0.9 of three bands gives band 0.
    return colorOf(design, band(1.0f - v, count));
}

std::shared_ptr<tw::Texture> flagPicture(const ShipFlagDesign& design, int width, int height) {
    auto picture = std::make_shared<tw::Texture>(width, height, tw::TextureFormat::RGBA8);
    // Point filtering keeps the band edges hard when the small picture is enlarged.
    picture->filter = tw::FilterMode::Point;
    picture->wrap = tw::WrapMode::Clamp;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture->setPixel(x, y, flagColorAt(design, (static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                                                (static_cast<float>(y) + 0.5f) / static_cast<float>(height)));
    picture->apply();
    return picture;
}

}  // namespace tide
