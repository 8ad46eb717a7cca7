#pragma once
// The interface colours shared by every screen: red for errors and unaffordable prices, green for
// what went well, the teal of a selected entry, and the alpha of disabled shop entries.
#include "engine/render/Color.h"

namespace tide {

struct UIColors {
    static constexpr tw::Color error{200.0f / 255.0f, 0.0f, 11.0f / 255.0f, 1.0f};
    static constexpr tw::Color good{136.0f / 255.0f, 1.0f, 37.0f / 255.0f, 1.0f};
    static constexpr tw::Color selected{38.0f / 255.0f, 146.0f / 255.0f, 116.0f / 255.0f, 1.0f};
    /// On the 0–255 scale: divide by 255 for a colour's alpha.
    static constexpr float disabled = 200.0f;
};

}  // namespace tide
