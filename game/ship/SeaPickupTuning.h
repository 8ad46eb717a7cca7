#pragma once
// How the things floating at sea act on a ship that touches them (data asset
// "world/SeaPickups"): the boost a nitro canister gives, how long taken pickups stay away and
// how hard a mine throws a ship. Their places are in "world/Obstacles". Seconds and metres.
#include "engine/persist/JsonRecord.h"

namespace tide {

struct NitroTuning {
    float timeOutReappear = 20.0f;  // s
    float nitroTime = 5.0f;         // s of boost given
    float triggerRadius = 4.0f;     // m, how near the hull must come
};

struct CoinTuning {
    float timeOutReappear = 30.0f;  // s
    float triggerRadius = 4.0f;     // m
};

struct SeamineTuning {
    float explosionPowerPerKG = 500.0f;  // N per kg of the ship
    float explosionRadius = 5.0f;        // m
    float upwardsModifier = 3.0f;        // m the blast is taken as lower, to throw the ship up
    float radius = 1.6f;                 // m of the mine's solid body
    float removeAfterSeconds = 1.0f;     // s from the blast until the mine is gone
};

struct SeaPickupTuning {
    static constexpr const char* assetPath = "world/SeaPickups";
    NitroTuning nitro;
    CoinTuning coin;
    SeamineTuning mine;
};

TW_JSON_RECORD(NitroTuning, timeOutReappear, nitroTime, triggerRadius)
TW_JSON_RECORD(CoinTuning, timeOutReappear, triggerRadius)
TW_JSON_RECORD(SeamineTuning, explosionPowerPerKG, explosionRadius, upwardsModifier, radius, removeAfterSeconds)
TW_JSON_RECORD(SeaPickupTuning, nitro, coin, mine)

}  // namespace tide
