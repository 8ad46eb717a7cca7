#pragma once
// Colours written in data as "#rrggbb" or "#rrggbbaa".
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/Color.h"

namespace tide {

/// The colour of `text`, or `fallback` with a warning naming `where` (file and field).
inline tw::Color colorOr(std::string_view text, tw::Color fallback, std::string_view where = {}) {
    if (auto c = tw::parseColor(text)) return *c;
    tw::Log::warning(std::string(where) + (where.empty() ? "" : ": ") + "not a colour: '" + std::string(text) + "'");
    return fallback;
}

}  // namespace tide
