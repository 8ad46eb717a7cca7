/*
 * Keeps a texture's pixels in main memory as one byte buffer, row by row with x fastest, holding
 * either four bytes or one float per texel. The buffer's size is fixed at construction, and the
 * whole-image setters refuse input that doesn't fit it exactly, leaving the old pixels intact. The
 * setters here don't advance the resource version themselves; renderPicture, for one, calls
 * apply() after writing.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace tw {
namespace {

// Clamps first so the cast can't wrap, then rounds to nearest: 0.5 becomes 127.5 and is stored as
// 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Texture::Texture(int width, int height, TextureFormat format, bool mipmaps)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), format_(format), mipmaps_(mipmaps) {
    if (width < 1 || height < 1) Log::error("Texture: size must be at least 1 × 1; using 1 × 1");
    // Widened before multiplying: 65536 × 65536 would overflow an int.
    const size_t texels = size_t(width_) * size_t(height_);
    if (format_ == TextureFormat::RGBA8) {
        bytes_.assign(texels * 4, 0xff);
    } else {
        bytes_.resize(texels * sizeof(float));
        const float one = 1.0f;
        // Copied through memcpy because the storage is bytes, not float objects. The fill of 1
        // matches the white of the other format.
        for (size_t i = 0; i < texels; ++i) std::memcpy(bytes_.data() + i * sizeof(float), &one, sizeof(float));
    }
}

void Texture::setPixels(std::span<const Color> pixels) {
    const size_t texels = size_t(width_) * size_t(height_);
    if (pixels.size() != texels) {
        Log::error("Texture: setPixels needs width × height colours; ignored");
        return;
    }
    if (format_ == TextureFormat::RGBA8) {
        for (size_t i = 0; i < texels; ++i)
            for (int c = 0; c < 4; ++c) bytes_[i * 4 + c] = toByte(pixels[i][c]);
    } else {
        // Only red is kept, and unclamped, so values outside 0 to 1 survive.
        for (size_t i = 0; i < texels; ++i) std::memcpy(bytes_.data() + i * sizeof(float), &pixels[i].r, sizeof(float));
    }
}

void Texture::setRgba8(std::span<const uint8_t> rgba) {
    // The format is tested as well because both formats use four bytes per texel, so the size
    // alone can't tell them apart.
    if (format_ != TextureFormat::RGBA8 || rgba.size() != bytes_.size()) {
        Log::error("Texture: setRgba8 needs an RGBA8 texture and width × height × 4 bytes; ignored");
        return;
    }
    std::memcpy(bytes_.data(), rgba.data(), rgba.size());
}

void Texture::setFloats(std::span<const float> values) {
    if (format_ != TextureFormat::RFloat || values.size() != size_t(width_) * size_t(height_)) {
        Log::error("Texture: setFloats needs a float texture and width × height values; ignored");
        return;
    }
    std::memcpy(bytes_.data(), values.data(), values.size_bytes());
}

void Texture::setPixel(int x, int y, Color c) {
    assert(x >= 0 && y >= 0 && x < width_ && y < height_);
    // In a texture 4 wide, (1, 2) is texel 2 × 4 + 1 = 9, starting at byte 36.
    const size_t i = size_t(y) * size_t(width_) + size_t(x);
    if (format_ == TextureFormat::RGBA8)
        for (int k = 0; k < 4; ++k) bytes_[i * 4 + k] = toByte(c[k]);
    else
        std::memcpy(bytes_.data() + i * sizeof(float), &c.r, sizeof(float));
}

Color Texture::pixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width_ && y < height_);
    const size_t i = size_t(y) * size_t(width_) + size_t(x);
    if (format_ == TextureFormat::RGBA8)
        return Color(bytes_[i * 4], bytes_[i * 4 + 1], bytes_[i * 4 + 2], bytes_[i * 4 + 3]) / 255.0f;
    float v;
    std::memcpy(&v, bytes_.data() + i * sizeof(float), sizeof(float));
    // A float texture has no other channels, so green and blue read as 0 and alpha as 1, whatever
    // setPixel was given.
    return Color(v, 0.0f, 0.0f, 1.0f);
}

}  // namespace tw
