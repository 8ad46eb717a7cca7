/*
 * Reads single pixels from a tightly packed RGBA8 picture and saves whole pictures as PNG through
 * stb_image_write.
 */
#include "engine/render/Image.h"

#include <cassert>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace tw {

Color Image::pixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width && y < height);
    // With width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
    return Color(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.0f;
}

bool writePng(const std::string& path, const Image& image) {
    // The encoder reads width * height * 4 bytes unchecked, so a shorter buffer must stop here.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        Log::error("writePng: empty or malformed image; nothing written to " + path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::error("writePng: could not write " + path);
        return false;
    }
    return true;
}

}  // namespace tw
