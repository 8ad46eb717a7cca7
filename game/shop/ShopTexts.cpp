/*
 * Finds display names by a linear search in which the first entry with a matching id wins.
 */
#include "game/shop/ShopTexts.h"

namespace tide {

std::string ShopTexts::nameOf(std::string_view id) const {
    for (const ShopName& entry : names)
        if (entry.id == id) return entry.name;
    return std::string(id);
}

}  // namespace tide
