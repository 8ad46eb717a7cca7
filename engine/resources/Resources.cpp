/*
 * Turns a resource path into a file under the asset folder, reads and parses it, and strips
 * oversized numbers before a record sees the JSON. loadJson is the main route: resolve checks the
 * path, the file is read whole, the ledger counts it, and dropOutOfRange edits the parsed tree in
 * place. Faults on that route leave through fail, which logs them and fills the caller's error
 * text. The root override, its generation and the ledger are process-wide state without locks, so
 * calls must stay on one thread.
 */
#include "engine/resources/Resources.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Log.h"

namespace tw::Resources {
namespace {

// An empty path stands for "no override", which is what assetRoot tests. The static is built on
// the first call, so it is ready even for another file's static initialiser.
std::filesystem::path& rootOverride() {
    static std::filesystem::path root;
    return root;
}

struct ParseLedger {
    size_t parses = 0;
    std::set<std::string, std::less<>> files;
};
ParseLedger& ledger() {
    static ParseLedger counts;
    return counts;
}

// Returns false in every case, so a caller can log, fill `error` and leave in one return
// statement. The message is logged before it is moved from.
bool fail(std::string_view path, std::string_view fault, std::string* error) {
    std::string message = "asset " + std::string(path) + ": " + std::string(fault);
    Log::error(message);
    if (error) *error = std::move(message);
    return false;
}

// Beyond ten million but still a 32-bit number: a value the record would take. Numbers that no
// 32-bit field can hold fail the record's reading itself, with their own message.
bool outOfRange(const nlohmann::ordered_json& v) {
    if (v.is_number_float()) {
        const double d = std::abs(v.get<double>());
        return d > kLargestNumber && d <= std::numeric_limits<float>::max();
    }
    // is_number_integer is also true for unsigned values, so these are tested first and read at
    // their full 64-bit width.
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        return u > uint64_t(kLargestNumber) && u <= uint64_t(std::numeric_limits<int32_t>::max());
    }
    if (v.is_number_integer()) {
        const int64_t i = std::llabs(v.get<int64_t>());
        return i > int64_t(kLargestNumber) && i <= int64_t(std::numeric_limits<int32_t>::max());
    }
    return false;
}

/// The first out-of-range number of a member: the member itself, or an element of a list of
/// numbers (a position); lists of records and records are walked into instead.
const nlohmann::ordered_json* badNumberIn(const nlohmann::ordered_json& v) {
    if (v.is_number()) return outOfRange(v) ? &v : nullptr;
    if (v.is_array())
        for (const auto& e : v)
            if (e.is_number() && outOfRange(e)) return &e;
    return nullptr;
}

// `at` is the field path walked so far and serves only the log text: the price of the third entry
// of `boats` is reported as boats[2].price.
void dropOutOfRange(std::string_view path, const std::string& file, nlohmann::ordered_json& v, const std::string& at) {
    if (v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i) dropOutOfRange(path, file, v[i], at + "[" + std::to_string(i) + "]");
        return;
    }
    if (!v.is_object()) return;
    for (auto it = v.begin(); it != v.end();) {
        const std::string field = at.empty() ? it.key() : at + "." + it.key();
        // One bad element costs the whole member: {"pos": [1, 20000000, 3]} loses `pos`, as
        // 20000000 is above 1e7 yet fits 32 bits. `bad` points into the member, so its text must
        // be taken before the erase.
        if (const nlohmann::ordered_json* bad = badNumberIn(it.value())) {
            Log::error("asset " + std::string(path) + ": " + file + ": field '" + field + "' holds " + bad->dump() +
                       ", beyond what any asset may hold; it keeps its default");
            // erase returns the member that follows, so the loop must not step again or it would
            // skip one.
            it = v.erase(it);
            continue;
        }
        dropOutOfRange(path, file, it.value(), field);
        ++it;
    }
}

}  // namespace

static uint64_t g_rootGeneration = 0;

void setAssetRoot(const std::filesystem::path& root) {
    rootOverride() = root;
    // Moves on even when the same root is set again; only a changed number has meaning, not its
    // value.
    ++g_rootGeneration;
}
uint64_t assetRootGeneration() { return g_rootGeneration; }

ParseCounts parseCounts() { return {ledger().parses, ledger().files.size()}; }
void resetParseCounts() { ledger() = {}; }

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
    // fopen takes a C string that ends at the first NUL, so without this test it could open a
    // shorter name than the one checked here.
    if (path.find('\0') != std::string_view::npos) return refuse("resource path contains a NUL character");
    std::filesystem::path relative(path);
    if (relative.is_absolute()) return refuse("absolute paths are refused; a resource path is relative to the asset folder");
    for (const auto& part : relative)
        if (part == "..") return refuse("\"..\" is refused; a resource path must stay inside the asset folder");
    std::filesystem::path file = assetRoot() / relative;
    // Appends plain text, so a dot in the name survives: "a.b" becomes "a.b.json", where
    // replace_extension would give "a.json".
    file += extension;
    return file;
}

bool loadJson(std::string_view path, nlohmann::ordered_json& out, std::string* error) {
    std::optional<std::filesystem::path> file = resolve(path, ".json", error);
    if (!file) return false;

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file->c_str(), "rb"), &std::fclose);
    if (!stream) return fail(path, "cannot open " + file->string() + ": " + std::strerror(errno), error);
    std::string text;
    char buffer[16384];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, stream.get())) > 0) text.append(buffer, count);
    // A folder opens fine on Linux and only fails here, with "Is a directory".
    if (std::ferror(stream.get())) return fail(path, "cannot read " + file->string() + ": " + std::strerror(errno), error);

    // Counted before parsing, so a file with broken JSON counts too, while one that cannot be
    // opened or read does not.
    ++ledger().parses;
    ledger().files.insert(file->string());
    std::string fault;
    if (!json_record::parseText(text, out, &fault)) return fail(path, file->string() + ": " + fault, error);
    dropOutOfRange(path, file->string(), out, "");
    return true;
}

void detail::reportCheck(std::string_view path, std::string_view field, std::string_view fault) {
    std::optional<std::filesystem::path> file = resolve(path, ".json");
    Log::error("asset " + std::string(path) + ": " + (file ? file->string() + ": " : std::string()) + "field '" +
               std::string(field) + "' " + std::string(fault));
}

bool detail::reportRecordFault(std::string_view path, std::string_view fault, std::string* error) {
    std::optional<std::filesystem::path> file = resolve(path, ".json");
    return fail(path, (file ? file->string() + ": " : std::string()) + std::string(fault), error);
}

}  // namespace tw::Resources
