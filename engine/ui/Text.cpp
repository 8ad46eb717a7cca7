/*
 * Turns a string into textured quads in two cached stages. The layout, in canvas units, is rebuilt
 * when the text version, font, style or box differs from what it was last built with; the
 * unwrapped measurement has its own smaller key. populate() then looks up each laid glyph in the
 * shared atlas at the canvas's pixel size and adds a quad for it. Since style and font are public
 * fields, nothing is notified of a change: staleness is found by comparison at the next use.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiTree.h"

namespace tw::ui {
namespace {

// Must cover every TextStyle field that affects layout; one left out would let a label keep its
// old lines after that field changes.
bool sameStyle(const TextStyle& a, const TextStyle& b) {
    return a.fontSize == b.fontSize && a.richText == b.richText && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing &&
           a.alignment == b.alignment;
}

}  // namespace

Text::Text() { raycastTarget = false; }

void Text::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    // The version stands for the text in both cache checks, sparing a string comparison. It starts
    // at 1 and the cached versions at 0, so the first use builds.
    ++textVersion_;
}

glm::vec2 Text::measuredSize() const {
    if (!font) return glm::vec2(0.0f);
    // Wrapping and alignment are not part of this key, as changing them leaves the unwrapped size
    // as it was.
    if (measuredVersion_ != textVersion_ || measuredFont_ != font.get() || measuredStyle_.fontSize != style.fontSize ||
        measuredStyle_.richText != style.richText) {
        measured_ = measureText(text_, *font, style.fontSize, style.richText);
        measuredVersion_ = textVersion_;
        measuredFont_ = font.get();
        measuredStyle_ = style;
    }
    return measured_;
}

bool Text::layoutStale(const Rect& box) const {
    return laidVersion_ != textVersion_ || laidFont_ != font.get() || !sameStyle(laidStyle_, style) || !(laidBox_ == box);
}

const TextLayout& Text::layout() const {
    const Rect box = rectTransform().rect();
    if (font && layoutStale(box)) {
        layout_.build(text_, *font, style, box);
        laidVersion_ = textVersion_;
        laidFont_ = font.get();
        laidStyle_ = style;
        laidBox_ = box;
    }
    return layout_;
}

float Text::preferredWidth() const { return measuredSize().x; }

// A wrapped height depends on the current width, so it needs the full layout; otherwise the box
// plays no part.
float Text::preferredHeight() const { return style.wrap ? layout().size().y : measuredSize().y; }

void Text::populate(UiMesh& mesh, const UiNode& node) {
    if (!font || !font->valid() || text_.empty()) return;
    const Color c = drawColor(node);
    if (c.a <= 0.0f) return;
    // Shares its cache with layout(): when both see the same box, the lines are built once.
    if (layoutStale(node.localRect)) {
        layout_.build(text_, *font, style, node.localRect);
        laidVersion_ = textVersion_;
        laidFont_ = font.get();
        laidStyle_ = style;
        laidBox_ = node.localRect;
    }

    // Rasterise at the canvas's pixel size; the element's own scale (a bounce) stretches the
    // quads rather than filling the atlas with a size for every frame of the tween.
    const Canvas* canvas = node.rect->canvas();
    const float pixelsPerUnit = canvas ? canvas->scaleFactor() : 1.0f;
    // A font size of 36 at a canvas scale of 1.5 rasterises at 54 pixels, and each texel then
    // covers 36 / 54 = 0.67 units. The lower bound of 1 keeps the next division from dividing by
    // zero.
    const int pixelSize = std::clamp(int(std::lround(style.fontSize * pixelsPerUnit)), 1, 512);
    const float unitsPerTexel = style.fontSize / float(pixelSize);

    // Whole-pixel placement when the label maps to pixels by the canvas scale alone.
    const glm::mat4& m = node.toPixels;
    const bool snap = std::abs(m[0][1]) < 1e-4f && std::abs(m[1][0]) < 1e-4f &&
                      std::abs(m[0][0] - pixelsPerUnit) < 1e-3f * pixelsPerUnit &&
                      std::abs(m[1][1] - pixelsPerUnit) < 1e-3f * pixelsPerUnit;

    GlyphAtlas& atlas = GlyphAtlas::shared();
    mesh.use(&atlas.texture(), node);
    for (const LaidGlyph& g : layout_.glyphs()) {
        FontFace* face = font->face(g.bold);
        const RasterGlyph& r = face->raster(g.codepoint, pixelSize, atlas);
        if (!r.visible) continue;
        // Same order as the corners below: bottom left, bottom right, top right, top left.
        // Position y grows upwards while the atlas's v grows downwards, so the bottom corners take
        // uvMax.y.
        const glm::vec2 uvs[4] = {{r.region.uvMin.x, r.region.uvMax.y},
                                  {r.region.uvMax.x, r.region.uvMax.y},
                                  {r.region.uvMax.x, r.region.uvMin.y},
                                  {r.region.uvMin.x, r.region.uvMin.y}};
        const glm::vec2 size(r.region.size);
        if (snap) {
            // Rounding the pen rather than each corner keeps the quad at its raster size, one
            // texel per pixel.
            const glm::vec2 pen = glm::round(toPixels(node, g.pen));
            const glm::vec2 topLeft = pen + glm::vec2(r.bearing);
            const glm::vec2 corners[4] = {{topLeft.x, topLeft.y - size.y},
                                          {topLeft.x + size.x, topLeft.y - size.y},
                                          {topLeft.x + size.x, topLeft.y},
                                          topLeft};
            mesh.quad(corners, uvs, c);
        } else {
            const glm::vec2 topLeft = g.pen + glm::vec2(r.bearing) * unitsPerTexel;
            const glm::vec2 s = size * unitsPerTexel;
            // Each corner is transformed separately, so rotation and scale shape the whole quad.
            const glm::vec2 corners[4] = {toPixels(node, {topLeft.x, topLeft.y - s.y}),
                                          toPixels(node, {topLeft.x + s.x, topLeft.y - s.y}),
                                          toPixels(node, {topLeft.x + s.x, topLeft.y}), toPixels(node, topLeft)};
            mesh.quad(corners, uvs, c);
        }
    }
}

}  // namespace tw::ui
