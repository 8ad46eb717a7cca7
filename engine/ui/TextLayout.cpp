/*
 * Lays text out in three passes over reused buffers: decode into characters with a bold flag and
 * an advance, cut those into lines as index ranges, then walk each line placing pens. Markup is
 * consumed in the first pass, so tags take no width and cannot be split by a line break. The
 * block's size has to be known before the last pass, because alignment shares out the space left
 * over in the box. measureText() runs the same code with an empty box and reads only the size.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <limits>

#include "engine/ui/Font.h"

namespace tw::ui {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// The next code point of `text` from `i`, which moves past it.
char32_t nextCodepoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    // Checked before the loop below so that it never reads past the end of the text.
    if (i + size_t(extra) >= text.size()) {  // cut short
        i = text.size();
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + size_t(k));
        if ((b & 0xC0) != 0x80) {
            // Stops at the byte that broke the sequence, which is then read afresh: C3 41 gives a
            // replacement followed by 'A'.
            i += size_t(k);
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        cp = (cp << 6) | (b & 0x3F);
    }
    i += size_t(extra) + 1;
    return cp;
}

// substr shortens at the end of the text, so a tag cut off there simply compares unequal.
bool startsWith(std::string_view text, size_t i, std::string_view tag) { return text.substr(i, tag.size()) == tag; }

}  // namespace

void decodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    for (size_t i = 0; i < text.size();) out.push_back(nextCodepoint(text, i));
}

void TextLayout::build(std::string_view text, Font& font, const TextStyle& style, const Rect& box) {
    chars_.clear();
    lines_.clear();
    glyphs_.clear();
    size_ = glm::vec2(0.0f);
    // Comes after the clearing, so an unusable font or size leaves an empty layout rather than the
    // previous one.
    if (!font.valid() || style.fontSize <= 0.0f) return;

    const float fs = style.fontSize;
    int boldDepth = 0;
    for (size_t i = 0; i < text.size();) {
        if (style.richText && text[i] == '<') {
            if (startsWith(text, i, "<b>")) {
                ++boldDepth;
                i += 3;
                continue;
            }
            if (startsWith(text, i, "</b>")) {
                // A closing tag without an opening one is dropped and cannot push the depth below
                // zero.
                boldDepth = std::max(0, boldDepth - 1);
                i += 4;
                continue;
            }
        }
        const char32_t cp = nextCodepoint(text, i);
        const bool bold = boldDepth > 0;
        const float advance = cp == U'\n' ? 0.0f : font.face(bold)->advance(cp) * fs;
        chars_.push_back({cp, bold, advance});
    }

    // Lines: greedy, breaking after the last space that still fits when wrapping.
    const float maxWidth = style.wrap ? box.width() : std::numeric_limits<float>::infinity();
    // Trailing spaces are left out so they do not pull centred or right-aligned lines sideways.
    const auto trimmedWidth = [&](uint32_t first, uint32_t end) {
        while (end > first && chars_[end - 1].codepoint == U' ') --end;
        float w = 0.0f;
        for (uint32_t k = first; k < end; ++k) w += chars_[k].advance;
        return w;
    };
    uint32_t lineStart = 0;
    float x = 0.0f;
    uint32_t lastSpace = UINT32_MAX;
    const uint32_t n = uint32_t(chars_.size());
    for (uint32_t k = 0; k < n; ++k) {
        const Char& c = chars_[k];
        if (c.codepoint == U'\n') {
            lines_.push_back({lineStart, k, trimmedWidth(lineStart, k)});
            lineStart = k + 1;
            x = 0.0f;
            lastSpace = UINT32_MAX;
            continue;
        }
        // Spaces never cause a break and may hang past the edge. Requiring k > lineStart keeps at
        // least one character on a line, even in a box narrower than a glyph.
        if (c.codepoint != U' ' && x + c.advance > maxWidth && k > lineStart) {
            if (lastSpace != UINT32_MAX) {
                lines_.push_back({lineStart, lastSpace, trimmedWidth(lineStart, lastSpace)});
                // The space broken at belongs to neither line. With a width of 10 and advances of
                // 2, "ab cde" overflows at 'e': the first line is "ab", and x restarts at 4 for
                // the "cd" carried over.
                lineStart = lastSpace + 1;
            } else {
                lines_.push_back({lineStart, k, trimmedWidth(lineStart, k)});
                lineStart = k;
            }
            x = 0.0f;
            for (uint32_t j = lineStart; j < k; ++j) x += chars_[j].advance;
            lastSpace = UINT32_MAX;
        }
        if (c.codepoint == U' ') lastSpace = k;
        x += c.advance;
    }
    // Runs for empty text too, which therefore counts as one line and has a height; a final line
    // feed likewise adds an empty line.
    lines_.push_back({lineStart, n, trimmedWidth(lineStart, n)});

    const float lineHeight = font.lineHeight() * fs * style.lineSpacing;
    float widest = 0.0f;
    for (const Line& l : lines_) widest = std::max(widest, l.width);
    size_ = glm::vec2(widest, lineHeight * float(lines_.size()));

    // Relies on TextAnchor's order, three columns by three rows: LowerCenter is 7, so 7 % 3 = 1
    // gives 0.5 and 7 / 3 = 2 gives 1.
    const int a = int(style.alignment);
    const float fx = float(a % 3) * 0.5f;        // 0 left, 0.5 centre, 1 right
    const float fy = float(a / 3) * 0.5f;        // 0 upper, 0.5 middle, 1 lower
    // In a box from 0 to 100 with a block 40 high, the middle setting puts the top at 100 - 60 *
    // 0.5 = 70.
    const float top = box.max.y - (box.height() - size_.y) * fy;
    // Centre the glyphs' extent (ascender to descender) in each line's height.
    const float firstBaseline = top - (lineHeight - (font.ascender() - font.descender()) * fs) * 0.5f - font.ascender() * fs;
    for (size_t li = 0; li < lines_.size(); ++li) {
        const Line& l = lines_[li];
        float penX = box.min.x + (box.width() - l.width) * fx;
        const float baseline = firstBaseline - lineHeight * float(li);
        for (uint32_t k = l.first; k < l.end; ++k) {
            const Char& c = chars_[k];
            if (c.codepoint != U' ' && c.codepoint != U'\n') glyphs_.push_back({c.codepoint, c.bold, {penX, baseline}});
            penX += c.advance;
        }
    }
}

glm::vec2 measureText(std::string_view text, Font& font, float fontSize, bool richText) {
    // Kept per thread so that repeated measuring reuses its buffers.
    thread_local TextLayout layout;
    TextStyle style;
    style.fontSize = fontSize;
    style.richText = richText;
    layout.build(text, font, style, Rect{});
    return layout.size();
}

}  // namespace tw::ui
