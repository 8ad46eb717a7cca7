#pragma once
// Sets a label's text in lines: reads the bold markup (`<b>…</b>`, nestable; other text in angle
// brackets is shown as written), breaks lines at line feeds and — when wrapping — at spaces to
// stay within the box, and places each glyph's pen point by the alignment. Units are canvas
// units (the font size is the em size), y up; advances come from the unhinted font, so a text
// measures the same at every screen size. Buffers are kept between builds: re-laying a label
// whose text changes every frame does not allocate once they have grown.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/UiRect.h"

namespace tw::ui {

class Font;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextStyle {
    float fontSize = 36.0f;    // canvas units
    bool richText = true;      // read the bold markup
    bool wrap = false;         // break lines at spaces to fit the box's width
    float lineSpacing = 1.0f;  // times the font's line height
    TextAnchor alignment = TextAnchor::UpperLeft;
};

struct LaidGlyph {
    char32_t codepoint = 0;
    bool bold = false;
    glm::vec2 pen{0.0f};  // its pen point on the baseline, in the box's space
};

class TextLayout {
public:
    /// Lays `text` out in `box` (its width bounds wrapping; the block is aligned inside it).
    void build(std::string_view text, Font& font, const TextStyle& style, const Rect& box);

    const std::vector<LaidGlyph>& glyphs() const { return glyphs_; }
    size_t lineCount() const { return lines_.size(); }
    /// The widest line × the height of all lines.
    glm::vec2 size() const { return size_; }

private:
    struct Char {
        char32_t codepoint;
        bool bold;
        float advance;
    };
    struct Line {
        uint32_t first, end;
        float width;
    };
    std::vector<Char> chars_;
    std::vector<Line> lines_;
    std::vector<LaidGlyph> glyphs_;
    glm::vec2 size_{0.0f};
};

/// The size of a text set without wrapping (one line per line feed), in canvas units.
glm::vec2 measureText(std::string_view text, Font& font, float fontSize, bool richText = true);

/// Code points of UTF-8 text; malformed bytes read as U+FFFD.
void decodeUtf8(std::string_view text, std::vector<char32_t>& out);

}  // namespace tw::ui
