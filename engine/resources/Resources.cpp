/*
 * Turns resource paths into files under the asset folder and reads them as JSON. Loading goes
 * through resolve(), which refuses bad paths before the disk is touched, then reads the whole file
 * and parses it. Faults found on the way end in fail(), which logs them and fills the caller's
 * error text. The folder is looked up anew for each path, so a changed root counts from the next
 * load on.
 */
#include "engine/resources/Resources.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"

namespace tw::Resources {
namespace {

std::filesystem::path& rootOverride() {
    static std::filesystem::path root;
    return root;
}

// Always returns false, so a caller can report and leave in one statement. `error` may be null.
bool fail(std::string_view path, std::string_view fault, std::string* error) {
    std::string message = "asset " + std::string(path) + ": " + std::string(fault);
    Log::error(message);
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

void setAssetRoot(const std::filesystem::path& root) { rootOverride() = root; }

std::filesystem::path assetRoot() {
    if (!rootOverride().empty()) return rootOverride();
    const char* fromEnvironment = std::getenv("TIDEWRIGHT_ASSETS");
    // A variable that is set but empty counts as not set.
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return TIDEWRIGHT_ASSET_DIR;
}

std::optional<std::filesystem::path> resolve(std::string_view path, std::string_view extension,
                                             std::string* error) {
    auto refuse = [&](std::string_view why) -> std::optional<std::filesystem::path> {
        fail(path, why, error);
        return std::nullopt;
    };
    if (path.empty()) return refuse("empty resource path");
    // The file is opened through a C string, which would end at the NUL and name a different file
    // from the one checked.
    if (path.find('\0') != std::string_view::npos) return refuse("resource path contains a NUL character");
    std::filesystem::path relative(path);
    // Joining an absolute path with operator/ would drop the asset root altogether.
    if (relative.is_absolute()) return refuse("absolute paths are refused; a resource path is relative to the asset folder");
    // Compares whole path parts, so "a..b" is a valid name while "a/../b" is refused.
    for (const auto& part : relative)
        if (part == "..") return refuse("\"..\" is refused; a resource path must stay inside the asset folder");
    std::filesystem::path file = assetRoot() / relative;
    // Appended, not replaced: "ships/v1.2" becomes "ships/v1.2.json", where replace_extension
    // would lose the ".2".
    file += extension;
    return file;
}

bool loadJson(std::string_view path, nlohmann::ordered_json& out, std::string* error) {
    std::optional<std::filesystem::path> file = resolve(path, ".json", error);
    if (!file) return false;

    // The stream closes itself on every return below.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file->c_str(), "rb"), &std::fclose);
    if (!stream) return fail(path, "cannot open " + file->string() + ": " + std::strerror(errno), error);
    std::string text;
    char buffer[16384];
    // fread gives 0 both at the end and on an error, so the loop alone cannot tell them apart;
    // ferror does afterwards.
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, stream.get())) > 0) text.append(buffer, count);
    // A folder opens fine on Linux and only fails here, with "Is a directory".
    if (std::ferror(stream.get())) return fail(path, "cannot read " + file->string() + ": " + std::strerror(errno), error);

    std::string fault;
    if (!json_record::parseText(text, out, &fault)) return fail(path, file->string() + ": " + fault, error);
    return true;
}

bool detail::reportRecordFault(std::string_view path, std::string_view fault, std::string* error) {
    // The path is resolved again only to name the file in the message.
    std::optional<std::filesystem::path> file = resolve(path, ".json");
    return fail(path, (file ? file->string() + ": " : std::string()) + std::string(fault), error);
}

}  // namespace tw::Resources
