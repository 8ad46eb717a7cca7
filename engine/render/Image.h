#pragma once
// An RGBA8 picture in memory, rows from the top, as screenshots are read back and saved.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace tw {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width × height × 4 bytes, top row first

    bool empty() const { return rgba.empty(); }
    /// (x, y) from the top-left corner.
    Color pixel(int x, int y) const;
};

/// Writes a PNG; false (and a logged error) when the file cannot be written.
bool writePng(const std::string& path, const Image& image);

}  // namespace tw
