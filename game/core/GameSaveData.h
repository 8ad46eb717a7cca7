#pragma once
// The one save record of the game, stored as JSON text under "savedData.v1". Fields are written
// in this order; a key that is absent when reading keeps the default given here.
#include <deque>
#include <string>
#include <vector>

#include "engine/persist/JsonRecord.h"
#include "game/core/SavedBoatStats.h"

namespace tide {

/// The player's settings (volumes in decibels handed to the mixer; fpsLevel 0 = 30, 1 = 60,
/// 2 = the screen's rate; waterQuality 1 = high, 0 = low).
struct SettingSaveValues {
    float fxVolume = 0.0f;
    float musicVolume = 0.0f;
    int fpsLevel = 2;
    int waterQuality = 1;
};

/// One port's experience within its level and the level itself (a new record: xp 0, level 1).
struct PortSaveData {
    std::string portId;
    int xp = 0;
    int level = 1;
};

struct GameSaveData_v1 {
    int score = 0;
    int diamonds = 0;
    std::string lastDockedHarbour;
    std::string equippedBoatId;
    std::deque<SavedBoatStats> syncedBoatStats;  // a deque: records handed out stay where they are
    bool hasFinishedTutorial = false;
    int adTimePassed = 0;
    SettingSaveValues settings;
    bool notificationsAllowed = false;
    int popupTimePassed = 0;
    bool dontshowReviewPopupSet = false;
    bool dontshowNotificationsPopup = false;
    std::vector<PortSaveData> portSaveData;
    /// Totals of completed deliveries not yet counted into the money by their summary, oldest
    /// first: saved with the delivery's experience, so a game ended during the count still pays.
    std::vector<int> pendingPayouts;
};

TW_JSON_RECORD(SettingSaveValues, fxVolume, musicVolume, fpsLevel, waterQuality)
TW_JSON_RECORD(PortSaveData, portId, xp, level)
TW_JSON_RECORD(GameSaveData_v1, score, diamonds, lastDockedHarbour, equippedBoatId, syncedBoatStats,
               hasFinishedTutorial, adTimePassed, settings, notificationsAllowed, popupTimePassed,
               dontshowReviewPopupSet, dontshowNotificationsPopup, portSaveData, pendingPayouts)

}  // namespace tide
