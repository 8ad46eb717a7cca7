#pragma once
// One typeface file read with FreeType. Layout works in em units from the font's unhinted
// outlines, so a label measures the same at every screen size; glyphs are rasterised at the
// pixel size they are drawn at and kept in the glyph atlas.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/ui/GlyphAtlas.h"

namespace tw::ui {

/// A glyph as drawn at one pixel size.
struct RasterGlyph {
    GlyphAtlas::Region region;
    glm::ivec2 bearing{0};  // px from the pen on the baseline to the bitmap's top-left, y up
    bool visible = false;   // false for blank glyphs (spaces) and glyphs the atlas had no room for
};

class FontFace {
public:
    /// None, and a logged error, when the file cannot be read as a font.
    static std::unique_ptr<FontFace> load(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& path() const { return path_; }
    // Vertical metrics in em units (1 = the font size).
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }  // negative: below the baseline
    float lineHeight() const { return lineHeight_; }

    /// Horizontal advance of a code point in em units; characters the font lacks use its
    /// missing-glyph box.
    float advance(char32_t codepoint);
    /// The glyph at `pixelSize` in `atlas`, rasterised on first use.
    const RasterGlyph& raster(char32_t codepoint, int pixelSize, GlyphAtlas& atlas);

private:
    FontFace() = default;
    struct CachedRaster {
        RasterGlyph glyph;
        uint32_t generation = 0;
    };

    std::string path_;
    void* face_ = nullptr;  // FT_Face
    float ascender_ = 0.8f, descender_ = -0.2f, lineHeight_ = 1.2f;
    std::unordered_map<char32_t, float> advances_;
    std::unordered_map<uint64_t, CachedRaster> rasters_;  // pixel size << 32 | code point
    int currentPixelSize_ = 0;
};

}  // namespace tw::ui
