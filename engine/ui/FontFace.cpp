/*
 * Opens typeface files through one process-wide FreeType library and answers two kinds of question
 * about them. Advances come from unscaled outlines and are cached for good, while bitmaps are
 * rendered per pixel size, copied into a GlyphAtlas and cached only as long as the atlas keeps its
 * generation.
 */
#include "engine/ui/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "engine/core/Log.h"

namespace tw::ui {
namespace {

FT_Library library() {
    // Started once; after a failure the null handle is kept, and each later load returns none.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            Log::error("FontFace: FreeType could not start; texts are not drawn");
            return FT_Library(nullptr);
        }
        return l;
    }();
    return lib;
}

FT_Face asFace(void* f) { return static_cast<FT_Face>(f); }

}  // namespace

std::unique_ptr<FontFace> FontFace::load(const std::string& path) {
    FT_Library lib = library();
    if (!lib) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0 || !face) {
        Log::error("FontFace: cannot read the font file " + path);
        return nullptr;
    }
    // The metrics and advances divide by units_per_EM, so a face without a scalable em is turned
    // away. No FontFace owns the handle yet, which is why it is released here.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        Log::error("FontFace: " + path + " is not an outline font");
        FT_Done_Face(face);
        return nullptr;
    }
    std::unique_ptr<FontFace> f(new FontFace());
    f->path_ = path;
    f->face_ = face;
    const float em = float(face->units_per_EM);
    f->ascender_ = float(face->ascender) / em;
    f->descender_ = float(face->descender) / em;
    f->lineHeight_ = float(face->height) / em;
    return f;
}

FontFace::~FontFace() {
    if (face_) FT_Done_Face(asFace(face_));
}

float FontFace::advance(char32_t codepoint) {
    if (auto it = advances_.find(codepoint); it != advances_.end()) return it->second;
    FT_Face face = asFace(face_);
    FT_Fixed units = 0;
    const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(codepoint));
    float a = 0.0f;
    // FT_LOAD_NO_SCALE yields font units, independent of the size raster() last set: 1024 units in
    // a 2048-unit em give 0.5. A failed lookup is cached as 0.
    if (FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &units) == 0) a = float(units) / float(face->units_per_EM);
    advances_.emplace(codepoint, a);
    return a;
}

const RasterGlyph& FontFace::raster(char32_t codepoint, int pixelSize, GlyphAtlas& atlas) {
    const uint64_t key = (uint64_t(uint32_t(pixelSize)) << 32) | uint64_t(codepoint);
    // A new entry has generation 0 while atlases start at 1, so it always counts as stale and gets
    // rasterised.
    CachedRaster& cached = rasters_[key];
    if (cached.generation == atlas.generation()) return cached.glyph;

    cached.glyph = RasterGlyph{};
    FT_Face face = asFace(face_);
    // The size is state of the FreeType face, shared by all its glyphs, so it must be right before
    // the load below.
    if (currentPixelSize_ != pixelSize) {
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
        currentPixelSize_ = pixelSize;
    }
    const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(codepoint));
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
        // Stamped as current although nothing was drawn, so a glyph that cannot be loaded is not
        // tried again until the atlas is emptied.
        cached.generation = atlas.generation();
        return cached.glyph;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.width > 0 && bitmap.rows > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        if (auto region = atlas.add({int(bitmap.width), int(bitmap.rows)}, bitmap.buffer, bitmap.pitch)) {
            cached.glyph.region = *region;
            cached.glyph.bearing = {face->glyph->bitmap_left, face->glyph->bitmap_top};
            cached.glyph.visible = true;
        } else {
            cached.generation = 0;  // try again once the atlas has room
            return cached.glyph;
        }
    }
    cached.generation = atlas.generation();
    return cached.glyph;
}

}  // namespace tw::ui
