/*
 * Turns an image into triangles for the interface mesh. Corners are worked out in the element's
 * own space, then mapped to canvas pixels and to texture coordinates. A partial radial fill
 * becomes a fan of triangles; everything else is one quad, shortened first for a partial straight
 * fill. Without a sprite it samples the glyph atlas's white block.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Texture.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiTree.h"

namespace tw::ui {
namespace {

/// Texture coordinates of a point of the rectangle, the sprite's top row at the top edge.
glm::vec2 uvAt(const Rect& r, const Rect& uv, glm::vec2 p) {
    // The lower bound avoids dividing by zero for an empty rectangle. The v axis is flipped
    // because y grows upwards while row 0 of the texture is its top.
    const glm::vec2 f = (p - r.min) / glm::max(r.size(), glm::vec2(1e-6f));
    return {uv.min.x + f.x * uv.width(), uv.max.y - f.y * uv.height()};
}

}  // namespace

void Image::setNativeSize() {
    if (!sprite) return;
    RectTransform& rt = rectTransform();
    rt.setSizeWithCurrentAnchors(Axis::Horizontal, preferredWidth());
    rt.setSizeWithCurrentAnchors(Axis::Vertical, preferredHeight());
}

// Counts only the part of the sprite in use: 256 texels at a uvRect width of 0.25 give 64.
float Image::preferredWidth() const { return sprite ? float(sprite->width()) * uvRect.width() : 0.0f; }
float Image::preferredHeight() const { return sprite ? float(sprite->height()) * uvRect.height() : 0.0f; }

void Image::populate(UiMesh& mesh, const UiNode& node) {
    const Color c = drawColor(node);
    if (c.a <= 0.0f) return;
    const GlyphAtlas& atlas = GlyphAtlas::shared();
    mesh.use(sprite ? sprite.get() : &atlas.texture(), node);
    // An empty rectangle at the white point, so every corner samples the same white texel
    // position.
    const Rect uv = sprite ? uvRect : Rect{atlas.whiteUv(), atlas.whiteUv()};

    Rect r = node.localRect;
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (type == Type::Filled && fill <= 0.0f) return;

    if (type == Type::Filled && fillMethod == FillMethod::Radial360 && fill < 1.0f) {
        // A fan from the centre along the border, clockwise from the top.
        const glm::vec2 centre = r.center(), half = r.size() * 0.5f;
        // border() divides by both half sizes.
        if (half.x <= 0.0f || half.y <= 0.0f) return;
        const float mirror = fillFromEnd ? -1.0f : 1.0f;
        const auto border = [&](float angle) {
            const glm::vec2 d(std::sin(angle) * mirror, std::cos(angle));
            // Stretches the direction until it meets the nearer edge. With half sizes 50 × 20,
            // straight up has k = 1/20 and lands 20 above the centre.
            const float k = std::max(std::abs(d.x) / half.x, std::abs(d.y) / half.y);
            return centre + d / k;
        };
        const float end = fill * 2.0f * std::numbers::pi_v<float>;
        // Angle from the top to the top-right corner, 45° for a square; the other three follow by
        // symmetry in rising order, which the early break below relies on.
        const float corner = std::atan2(half.x, half.y);
        const float corners[4] = {corner, std::numbers::pi_v<float> - corner, std::numbers::pi_v<float> + corner,
                                  2.0f * std::numbers::pi_v<float> - corner};
        const auto add = [&](glm::vec2 p) { return mesh.vertex(toPixels(node, p), uvAt(r, uv, p), c); };
        const uint32_t hub = add(centre);
        uint32_t prev = add(border(0.0f));
        // Corners passed on the way get their own vertex, or the fan would cut across them. Half
        // of a square ends at 180°, so it passes the corners at 45° and 135° and makes three
        // triangles.
        for (float a : corners) {
            if (a >= end) break;
            const uint32_t v = add(border(a));
            mesh.triangle(hub, prev, v);
            prev = v;
        }
        mesh.triangle(hub, prev, add(border(end)));
        return;
    }

    if (type == Type::Filled && fill < 1.0f) {
        const int axis = fillMethod == FillMethod::Vertical ? 1 : 0;
        const float length = r.size()[axis] * fill;
        // The far edge, right or top, stays put and the near one moves. A fill of 0.25 on a width
        // of 200 leaves the last 50.
        if (fillFromEnd)
            r.min[axis] = r.max[axis] - length;
        else
            r.max[axis] = r.min[axis] + length;
    }
    // Texture coordinates are measured against the full rectangle, so a partial fill crops the
    // sprite instead of squeezing it.
    const Rect& whole = node.localRect;
    const glm::vec2 local[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    const glm::vec2 corners[4] = {toPixels(node, local[0]), toPixels(node, local[1]), toPixels(node, local[2]),
                                  toPixels(node, local[3])};
    const glm::vec2 uvs[4] = {uvAt(whole, uv, local[0]), uvAt(whole, uv, local[1]), uvAt(whole, uv, local[2]),
                              uvAt(whole, uv, local[3])};
    mesh.quad(corners, uvs, c);
}

}  // namespace tw::ui
