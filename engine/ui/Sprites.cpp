/*
 * Draws shapes by asking a distance function how far each texel's centre lies from the outline and
 * storing the answer as alpha on white. The built-in shapes differ only in that function; each is
 * rendered on first use and held by a function-local static, so callers share one texture and a
 * change to it shows everywhere.
 */
#include "engine/ui/Sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/Texture.h"

namespace tw::ui::Sprites {
namespace {

constexpr int kSize = 128;

// Coverage of a shape given its signed distance (px, negative inside): one pixel of soft rim.
float coverage(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.0f, 1.0f); }

}  // namespace

std::shared_ptr<Texture> fromSignedDistance(const std::function<float(float, float)>& signedDistance) {
    auto texture = std::make_shared<Texture>(kSize, kSize, TextureFormat::RGBA8, true);
    texture->wrap = WrapMode::Clamp;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Measured from texel centres: x runs from -63.5 to 63.5, symmetric about the middle.
            float px = static_cast<float>(x) + 0.5f - kSize * 0.5f;
            float py = static_cast<float>(y) + 0.5f - kSize * 0.5f;
            texture->setPixel(x, y, Color(1.0f, 1.0f, 1.0f, coverage(signedDistance(px, py))));
        }
    texture->apply();
    return texture;
}

std::shared_ptr<Texture> disc() {
    // The radius is 62.5, so the soft rim ends at 63 and the outermost texels stay transparent.
    static auto t = fromSignedDistance([](float x, float y) { return std::sqrt(x * x + y * y) - (kSize * 0.5f - 1.5f); });
    return t;
}

std::shared_ptr<Texture> ring() {
    static auto t = fromSignedDistance([](float x, float y) {
        float r = std::sqrt(x * x + y * y);
        const float outer = kSize * 0.5f - 1.5f, width = 9.0f;
        // The larger of two distances intersects two shapes: inside the outer circle (62.5) and
        // outside the inner one (53.5).
        return std::max(r - outer, (outer - width) - r);
    });
    return t;
}

std::shared_ptr<Texture> roundedRect() {
    static auto t = fromSignedDistance([](float x, float y) {
        const float half = kSize * 0.5f - 1.5f, radius = 28.0f;
        // Folds the four quadrants into one and measures from an inner box of half size 34.5;
        // growing that box by the radius rounds the corners. At (62.5, 0), qx is 28 and the result
        // is 28 - 28 = 0, exactly on the edge.
        float qx = std::abs(x) - (half - radius), qy = std::abs(y) - (half - radius);
        float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    });
    return t;
}

}  // namespace tw::ui::Sprites
