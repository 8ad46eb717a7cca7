/*
 * Builds the shop's name, price and status lines from the words held in ShopTexts. Shortfalls and
 * unbought items take their price from amount, which fills {n} through fillIn for diamonds and
 * puts a prefix before dollars.
 */
#include "game/shop/ShopTexts.h"

namespace tide {

std::string ShopTexts::nameOf(std::string_view id) const {
    // The first match wins if an id is listed twice.
    for (const ShopName& entry : names)
        if (entry.id == id) return entry.name;
    return std::string(id);
}

std::string fillIn(std::string pattern, std::initializer_list<std::pair<std::string_view, std::string>> values) {
    for (const auto& [key, value] : values) {
        const std::string mark = "{" + std::string(key) + "}";
        // The search resumes after the inserted value, so a value containing its own mark is not
        // filled again and the loop ends.
        for (size_t at = pattern.find(mark); at != std::string::npos; at = pattern.find(mark, at + value.size()))
            pattern.replace(at, mark.size(), value);
    }
    return pattern;
}

std::string ShopTexts::amount(int value, bool diamonds) const {
    return diamonds ? fillIn(diamondsAmount, {{"n", std::to_string(value)}}) : pricePrefix + std::to_string(value);
}

std::string ShopTexts::shortfall(int missing, bool diamonds) const {
    return shortCaption + " " + fillIn(shortAmount, {{"amount", amount(missing, diamonds)}});
}

std::string ShopTexts::itemStanding(std::string_view id, bool equipped, bool bought, int cost, bool diamonds) const {
    const std::string& standing = equipped ? this->equipped : bought ? owned : notOwned;
    return nameOf(id) + ": " + standing + (bought ? "" : ", " + amount(cost, diamonds));
}

}  // namespace tide
