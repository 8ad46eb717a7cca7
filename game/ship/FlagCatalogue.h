#pragma once
// The flags a player can buy and fly (data asset "ships/Flags"): each with its price in dollars
// or diamonds and its picture (bands of colour, or a cross on a field), and how a flag moves in
// the wind: the light breeze over the sea and how the wind of the ship's own speed streams it.
// The display names are the shop's (ui/ShopTexts).
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/persist/JsonRecord.h"
#include "engine/render/Color.h"
#include "game/core/BoatStatType.h"

namespace tw {
class Texture;
}

namespace tide {

struct ShipFlagDesign {
    std::string id;
    int cost = 0;
    InGameCurrency currency = InGameCurrency::Dollars;
    /// "horizontal" bands from the top, "vertical" bands from the pole, or "cross": a cross in
    /// the second colour on a field of the first.
    std::string pattern = "horizontal";
    std::vector<std::string> colors{"#ffffff"};
};

/// How flags move: the wind they meet is the breeze less the ship's own velocity.
struct FlagWind {
    std::array<float, 2> breeze{2.0f, 1.0f};  // m/s over the sea, world x and z
    float streamingWind = 9.0f;   // m/s of wind at which a flag flies straight out
    float hangingDegrees = 65.0f; // how far a flag droops in still air
    float waveLength = 1.4f;      // flag lengths per wave along the cloth
    float wavesPerSecondAt10 = 1.6f;  // flutter rate at 10 m/s of wind (half of it in still air)
    float amplitude = 0.12f;      // of the flag's length, at the fly end
    float turnPerSecond = 3.0f;   // how quickly a flag swings round to a new wind (1/s)
};

struct FlagCatalogue {
    static constexpr const char* assetPath = "ships/Flags";
    std::vector<ShipFlagDesign> flags;
    FlagWind wind;
    float lengthOfBeam = 0.42f;   // a flag is this share of its ship's beam long
    float heightOfLength = 0.62f;

    /// The flag with that id; the "default" one (or the first) when there is none.
    const ShipFlagDesign* find(std::string_view id) const;
};

TW_JSON_RECORD(ShipFlagDesign, id, cost, currency, pattern, colors)
TW_JSON_RECORD(FlagWind, breeze, streamingWind, hangingDegrees, waveLength, wavesPerSecondAt10, amplitude, turnPerSecond)
TW_JSON_RECORD(FlagCatalogue, flags, wind, lengthOfBeam, heightOfLength)

/// The flag's colour at (u along the fly from the pole, v up from the foot), both 0..1.
tw::Color flagColorAt(const ShipFlagDesign& design, float u, float v);
/// The flag drawn into a picture for the shop's buttons.
std::shared_ptr<tw::Texture> flagPicture(const ShipFlagDesign& design, int width = 48, int height = 30);

}  // namespace tide
