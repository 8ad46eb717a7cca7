#pragma once
// The shop's words beyond its fixed labels: the display names of the ships and skins, what a
// row says once its stat is at the top, the price prefix and the previewed ship's standing.
// Read from "ui/ShopTexts".
#include <string>
#include <string_view>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/persist/JsonRecord.h"

namespace tide {

struct ShopName {
    std::string id;
    std::string name;
};

struct ShopTexts {
    static constexpr const char* assetPath = "ui/ShopTexts";
    std::string maxed = "MAXED";
    std::string pricePrefix = "$ ";  // before a price in dollars
    std::string moneyPrefix = "$";   // before the money held
    std::string equipped = "In use";
    std::string owned = "Owned";
    std::string notOwned = "For sale";
    /// On a price the balance does not cover: "Need" and what is missing ({amount}).
    std::string shortCaption = "Need";
    std::string shortAmount = "{amount} more";
    std::string diamondsAmount = "{n} diamonds";
    /// The hold of the ship shown: its cells, and how many of the largest container fit in it.
    std::string holdSize = "Hold {across} x {up} x {along} cells";
    std::string holdFits = "Fits {count} of the largest container";
    /// Ship ids and skin ids with the names the player reads.
    std::vector<ShopName> names;

    /// The display name of a ship or skin id; the id itself when it has none.
    std::string nameOf(std::string_view id) const;
    /// "$ 400" or "5 diamonds".
    std::string amount(int value, bool diamonds) const;
    /// A skin's or flag's line: "Sunrise: For sale, 15 diamonds", "Pennant: In use".
    std::string itemStanding(std::string_view id, bool equipped, bool bought, int cost, bool diamonds) const;
    /// "Need $ 400 more".
    std::string shortfall(int missing, bool diamonds) const;
};

TW_JSON_RECORD(ShopName, id, name)
TW_JSON_RECORD(ShopTexts, maxed, pricePrefix, moneyPrefix, equipped, owned, notOwned, shortCaption, shortAmount, diamondsAmount, holdSize,
               holdFits, names)

/// `pattern` with every "{key}" replaced by its value.
std::string fillIn(std::string pattern, std::initializer_list<std::pair<std::string_view, std::string>> values);

}  // namespace tide
