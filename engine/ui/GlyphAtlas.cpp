/*
 * Packs glyph bitmaps left to right on shelves stacked down one square texture. The shelf position
 * and height are the only record of used space, so single glyphs cannot be removed: space comes
 * back only by emptying everything, which also raises the generation that cached glyphs are
 * checked against.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace tw::ui {
namespace {

constexpr int kWhiteBlock = 4;  // texels; bilinear samples in its middle read pure white
constexpr int kBorder = 1;      // transparent texels around each glyph

}  // namespace

GlyphAtlas& GlyphAtlas::shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas(int size) : texture_(size, size, TextureFormat::RGBA8), size_(size) {
    texture_.filter = FilterMode::Bilinear;
    texture_.wrap = WrapMode::Clamp;
    reset();
}

void GlyphAtlas::reset() {
    // Transparent white everywhere, so a glyph's coverage is its alpha and its colour comes from
    // the vertex; then the opaque block for plain shapes.
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) texture_.setPixel(x, y, Color(1.0f, 1.0f, 1.0f, 0.0f));
    for (int y = 0; y < kWhiteBlock; ++y)
        for (int x = 0; x < kWhiteBlock; ++x) texture_.setPixel(x, y, Color(1.0f));
    // The middle of the block, two texels in from each edge: 2 / 1024 for the default size.
    whiteUv_ = glm::vec2(kWhiteBlock * 0.5f / float(size_));
    shelfX_ = kWhiteBlock + kBorder;
    shelfY_ = 0;
    // The first shelf is at least as tall as the white block, so the second starts below it and no
    // glyph overwrites it.
    shelfHeight_ = kWhiteBlock;
    ranFull_ = false;
    texture_.apply();
}

std::optional<GlyphAtlas::Region> GlyphAtlas::add(glm::ivec2 size, const uint8_t* coverage, int pitch) {
    // A 10 × 12 bitmap takes up 12 × 14 texels with its border.
    const int w = size.x + 2 * kBorder, h = size.y + 2 * kBorder;
    if (w > size_ || h > size_) {
        Log::warning("GlyphAtlas: a glyph of " + std::to_string(size.x) + " × " + std::to_string(size.y) +
                     " texels does not fit the atlas; left out");
        return std::nullopt;
    }
    // The finished shelf's tallest glyph decides where the next one starts.
    if (shelfX_ + w > size_) {  // next shelf
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > size_) {
        // Warned once per filling, though a smaller glyph may still fit afterwards.
        if (!ranFull_) Log::warning("GlyphAtlas: full; it is emptied and refilled before the next frame");
        ranFull_ = true;
        return std::nullopt;
    }
    Region r;
    r.origin = glm::ivec2(shelfX_ + kBorder, shelfY_ + kBorder);
    r.size = size;
    r.uvMin = glm::vec2(r.origin) / float(size_);
    r.uvMax = glm::vec2(r.origin + size) / float(size_);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const float a = float(coverage[size_t(y) * size_t(pitch) + size_t(x)]) / 255.0f;
            texture_.setPixel(r.origin.x + x, r.origin.y + y, Color(1.0f, 1.0f, 1.0f, a));
        }
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    texture_.apply();
    return r;
}

void GlyphAtlas::clearIfFull() {
    if (!ranFull_) return;
    // Regions handed out earlier now point at cleared texels; the new number makes
    // FontFace::raster add its glyphs again.
    ++generation_;
    reset();
}

}  // namespace tw::ui
