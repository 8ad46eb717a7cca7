#pragma once
// A 2D texture kept on the CPU and copied to the GPU when it changes: RGBA8 for pictures, or one
// 32-bit float channel for data a shader reads (wave heights). Row 0 is at v = 0. Change the
// pixels, then apply() to have the renderer upload them before the next draw; a texture can be
// rewritten every frame without allocating.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/RenderResource.h"

namespace tw {

enum class TextureFormat { RGBA8, RFloat };
enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

class Texture : public RenderResource {
public:
    /// Starts all white (float textures: 1).
    Texture(int width, int height, TextureFormat format, bool mipmaps = false);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool mipmaps() const { return mipmaps_; }
    /// Float textures are always sampled as Point on GPUs without float filtering (phones).
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Repeat;

    /// width × height colours, row by row; float textures keep the red channel.
    void setPixels(std::span<const Color> pixels);
    /// width × height floats; float textures only.
    void setFloats(std::span<const float> values);
    /// width × height × 4 bytes, row by row; RGBA8 textures only.
    void setRgba8(std::span<const uint8_t> rgba);
    void setPixel(int x, int y, Color c);
    Color pixel(int x, int y) const;
    /// Marks the pixels changed so the renderer uploads them.
    void apply() { touch(); }

    /// RGBA8: 4 bytes per texel; RFloat: one float per texel.
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    int width_;
    int height_;
    TextureFormat format_;
    bool mipmaps_;
    std::vector<uint8_t> bytes_;
};

}  // namespace tw
