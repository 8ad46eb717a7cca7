#pragma once
// One texture that holds every rasterised glyph of every font and size, plus a small white
// block that untextured shapes sample, so labels and plain images draw in one batch. Glyphs are
// packed on shelves; a glyph keeps a transparent border so filtering never bleeds in its
// neighbours. When the atlas runs full, glyphs that no longer fit are left out for the rest of
// the frame, and the interface system empties it before the next one (every glyph in use is
// then rasterised again; the generation tells the fonts their entries went stale).
#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/render/Texture.h"

namespace tw::ui {

class GlyphAtlas {
public:
    struct Region {
        glm::ivec2 origin{0};  // texels of the bitmap's top-left corner
        glm::ivec2 size{0};    // texels
        glm::vec2 uvMin{0.0f}; // of the top-left corner (row 0 is v = 0)
        glm::vec2 uvMax{0.0f};
    };

    /// The atlas the fonts and images of the interface share.
    static GlyphAtlas& shared();

    explicit GlyphAtlas(int size = 1024);

    const Texture& texture() const { return texture_; }
    /// Where untextured shapes sample plain white.
    glm::vec2 whiteUv() const { return whiteUv_; }

    /// Copies a bitmap of `size` coverage values (rows `pitch` bytes apart) in; none when full.
    std::optional<Region> add(glm::ivec2 size, const uint8_t* coverage, int pitch);
    /// Grows every time the atlas is emptied.
    uint32_t generation() const { return generation_; }
    bool ranFull() const { return ranFull_; }
    /// Empties the atlas if it ran full; call between frames.
    void clearIfFull();

private:
    void reset();

    Texture texture_;
    int size_;
    glm::vec2 whiteUv_{0.0f};
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    uint32_t generation_ = 1;
    bool ranFull_ = false;
};

}  // namespace tw::ui
