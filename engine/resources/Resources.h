#pragma once
// Data assets loaded by resource path.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/persist/JsonRecord.h"

namespace tw {

/// Finds and loads the game's data assets. A resource path names a file under the asset folder
/// without its extension, with '/' between folders: "OceanData", "ships/ScriptableBoats". Paths
/// that are absolute or contain ".." are refused, so an asset never comes from outside the
/// folder. The folder is, in order of precedence: the one given to setAssetRoot, the
/// environment variable TIDEWRIGHT_ASSETS, the project's assets folder. Failures are logged as
/// errors naming the resource path, the file and the fault, and also returned in `error`.
/// Main thread only (assets are loaded at start).
namespace Resources {

/// Overrides the asset folder; an empty path goes back to the environment or the default.
void setAssetRoot(const std::filesystem::path& root);
std::filesystem::path assetRoot();
/// Changes with every setAssetRoot: a cheap way to see that what was read may be out of date.
uint64_t assetRootGeneration();

/// The file of `path` with `extension` (".json") under the asset folder, or nothing when the
/// path is refused. Does not check that the file exists.
std::optional<std::filesystem::path> resolve(std::string_view path, std::string_view extension,
                                             std::string* error = nullptr);

/// Reads "<root>/<path>.json" into `out`; false when it is missing or not valid JSON.
/// Each call reads and parses the file again: callers keep what they read (the game's catalogue).
bool loadJson(std::string_view path, nlohmann::ordered_json& out, std::string* error = nullptr);

/// No number in a data asset (metres, seconds, prices, counts) reaches ten million: a larger one
/// is damage. loadJson logs each such field, naming the file and the field, and drops it, so that
/// a record read from the asset keeps that field's default. (A number no 32-bit field can hold
/// is left to fail the record's reading.)
inline constexpr double kLargestNumber = 1e7;

/// How often asset files were read and parsed since the last reset, and how many distinct
/// files that was: the measure of reading each asset once.
struct ParseCounts {
    size_t parses = 0;
    size_t distinctFiles = 0;
};
ParseCounts parseCounts();
void resetParseCounts();

namespace detail {
/// Logs and returns a record that does not fit its asset; always false.
bool reportRecordFault(std::string_view path, std::string_view fault, std::string* error);
void reportCheck(std::string_view path, std::string_view field, std::string_view fault);
}  // namespace detail

/// What a record's own check (a function `checkRecord(T&, RecordCheck&)` beside the record,
/// found by argument lookup) reports about the values the game relies on: each fault is logged
/// naming the asset, its file and the field, and the field gets its default back.
class RecordCheck {
public:
    explicit RecordCheck(std::string_view path) : path_(path) {}
    /// `value` within [lo, hi]; else logged and set to `fallback`.
    template <class V>
    bool inRange(std::string_view field, V& value, V lo, V hi, V fallback) {
        if (value >= lo && value <= hi) return true;
        fault(field, "is " + text(value) + ", out of its range " + text(lo) + " to " + text(hi) + "; it keeps its default");
        value = fallback;
        return false;
    }
    /// A list the game needs at least `least` entries of; else logged (the caller keeps its default).
    bool atLeast(std::string_view field, size_t count, size_t least) {
        if (count >= least) return true;
        fault(field, "has " + std::to_string(count) + " entries, fewer than the " + std::to_string(least) +
                         " the game needs");
        return false;
    }
    void fault(std::string_view field, std::string_view what) {
        ++faults_;
        detail::reportCheck(path_, field, what);
    }
    int faults() const { return faults_; }

private:
    template <class V>
    static std::string text(V v) {
        nlohmann::ordered_json j = v;  // the shortest text that reads back as the same number
        return j.dump();
    }
    std::string_view path_;
    int faults_ = 0;
};

template <class T>
concept CheckedRecord = requires(T& record, RecordCheck& check) { checkRecord(record, check); };

/// Reads the asset into a TW_JSON_RECORD record: keys present overwrite their fields, absent
/// keys keep them, and a record with a check of its own is checked. On a failure to read, `out`
/// is left untouched.
template <class T>
bool readRecord(std::string_view path, const nlohmann::ordered_json& json, T& out, std::string* error = nullptr);

template <class T>
bool loadRecord(std::string_view path, T& out, std::string* error = nullptr) {
    nlohmann::ordered_json json;
    if (!loadJson(path, json, error)) return false;
    return readRecord(path, json, out, error);
}

/// The same from the asset's text already read and parsed (`json`, as loadJson gives it).
template <class T>
bool readRecord(std::string_view path, const nlohmann::ordered_json& json, T& out, std::string* error) {
    std::string fault;
    if (!tw::fromJson(json, out, &fault)) return detail::reportRecordFault(path, fault, error);
    if constexpr (CheckedRecord<T>) {
        RecordCheck check(path);
        checkRecord(out, check);
    }
    return true;
}

}  // namespace Resources
}  // namespace tw
