#pragma once
// Data assets loaded by resource path.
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

/// The file of `path` with `extension` (".json") under the asset folder, or nothing when the
/// path is refused. Does not check that the file exists.
std::optional<std::filesystem::path> resolve(std::string_view path, std::string_view extension,
                                             std::string* error = nullptr);

/// Reads "<root>/<path>.json" into `out`; false when it is missing or not valid JSON.
bool loadJson(std::string_view path, nlohmann::ordered_json& out, std::string* error = nullptr);

namespace detail {
/// Logs and returns a record that does not fit its asset; always false.
bool reportRecordFault(std::string_view path, std::string_view fault, std::string* error);
}  // namespace detail

/// Reads the asset into a TW_JSON_RECORD record: keys present overwrite their fields, absent
/// keys keep them. On any failure `out` is left untouched.
template <class T>
bool loadRecord(std::string_view path, T& out, std::string* error = nullptr) {
    nlohmann::ordered_json json;
    if (!loadJson(path, json, error)) return false;
    std::string fault;
    if (tw::fromJson(json, out, &fault)) return true;
    return detail::reportRecordFault(path, fault, error);
}

}  // namespace Resources
}  // namespace tw
