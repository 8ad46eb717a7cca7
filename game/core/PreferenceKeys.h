#pragma once
// Every key the game keeps in the preference store, defined once.
namespace tide::PreferenceKeys {

inline constexpr const char* saveRecordV1 = "savedData.v1";
/// Where an unreadable save record is kept, so a broken text never destroys progress.
inline constexpr const char* unreadableSaveBackup = "savedData.v1.unreadable";
/// The voyage under way (the ship's cargo and every port's orders), beside the save record.
inline constexpr const char* voyageV1 = "voyage.v1";
inline constexpr const char* unreadableVoyageBackup = "voyage.v1.unreadable";
inline constexpr const char* reviewPromptFirstTimeSeen = "ReviewPromptFirstTimeseen";
inline constexpr const char* notificationPopupFirstTimeSeen = "NotificationPopupFirstTimeSeen";
inline constexpr const char* sampled = "Sampled";

}  // namespace tide::PreferenceKeys
