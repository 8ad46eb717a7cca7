/*
 * Parses hex colour text digit by digit into one integer, rejecting a wrong length, prefix or
 * digit.
 */
#include "engine/render/Color.h"

namespace tw {

std::optional<Color> parseColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    uint32_t value = 0;
    for (char c : text.substr(1)) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    if (text.size() == 7) return hexColor(value);
    // Alpha is the low byte: "#11223380" gives colour 0x112233 and alpha 128/255, about 0.5.
    return hexColor(value >> 8, float(value & 0xff) / 255.0f);
}

}  // namespace tw
