#pragma once
// The voyage under way, kept under its own key beside the save record so that a game the
// system ends at sea starts again with its cargo: the port the ship left, where the ship was,
// the containers aboard with their places in the hold and their countdowns, and every port's
// orders on offer. An order is kept whole once: its values, which of its containers wait on
// offer, which are aboard, and how many were delivered or lost before.
#include <array>
#include <string>
#include <vector>

#include "engine/persist/JsonRecord.h"

namespace tide {

/// One container aboard: which of its order template's containers it is, its place and turn in
/// the hull's frame, the cells it takes as it is turned, and its countdown.
struct VoyageContainer {
    int index = 0;
    std::array<float, 3> position{};
    std::array<float, 4> rotation{1, 0, 0, 0};  // w, x, y, z
    std::array<float, 3> turnDegrees{};         // the crane's turns added up
    std::vector<std::array<int, 3>> cells;
    int timeLeft = 0;
    bool timerRunning = false;
};

struct VoyageOrder {
    std::string templateName;
    std::string destination;
    int deliveryTimeSeconds = 60;
    int inTimeBonus = 0;
    int completeDeliveryBonus = 0;
    int orderXp = 0;
    int shippingPrice = 0;
    /// The port offering it ("" when it is on offer nowhere) and the place it stands at there.
    std::string offeredBy;
    int spawnIndex = 0;
    /// Its containers still waiting on offer, by index.
    std::vector<int> offered;
    std::vector<VoyageContainer> aboard;
    int deliveredBefore = 0;
    bool deliveredBeforeInTime = true;
    int lostBefore = 0;
};

struct VoyageSave {
    std::string departedFrom;
    std::string shipId;
    /// Where the hull was, and whether that was open sea (not docked, not docking).
    std::array<float, 3> shipPosition{};
    float shipYawDegrees = 0.0f;
    bool atSea = false;
    std::vector<VoyageOrder> orders;
};

TW_JSON_RECORD(VoyageContainer, index, position, rotation, turnDegrees, cells, timeLeft, timerRunning)
TW_JSON_RECORD(VoyageOrder, templateName, destination, deliveryTimeSeconds, inTimeBonus, completeDeliveryBonus, orderXp,
               shippingPrice, offeredBy, spawnIndex, offered, aboard, deliveredBefore, deliveredBeforeInTime, lostBefore)
TW_JSON_RECORD(VoyageSave, departedFrom, shipId, shipPosition, shipYawDegrees, atSea, orders)

}  // namespace tide
