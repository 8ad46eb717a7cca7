#pragma once
// JSON for plain records: fields written in declaration order, absent keys left at their
// defaults, every value checked against its field's type and range.
//
//     struct Settings { float volume = 0.0f; int fpsLevel = 2; };
//     TW_JSON_RECORD(Settings, volume, fpsLevel)
//
//     std::string text = tw::toJsonText(settings);        // {"volume":0.0,"fpsLevel":2}
//     bool ok = tw::fromJsonText(text, settings, &error);  // all or nothing
//     auto faults = tw::readJsonTextKeepingFaults(text, settings);  // field by field
//
// TW_JSON_RECORD goes at namespace scope in the record's namespace, after the record. Fields
// may be numbers, booleans, texts, enums (written as their integer value; read by name too when
// the enum declares twEnumName and twEnumCount), other records
// declared with TW_JSON_RECORD, and std::vector / std::deque / std::array of any of these.
// A float is written in its shortest form (0.1, not 0.10000000149011612). A number that does not
// fit its field (2147483648 for a 32-bit integer, 1e39 for a float, 2.5 for an integer) is a
// fault of that field, like a value of the wrong type. No reading function throws.
#include <array>
#include <charconv>
#include <concepts>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/persist/JsonText.h"

namespace tw {
namespace json_record {

/// Where the reader or writer is in the record ("/settings/fxVolume") and the faults found.
class Walk {
public:
    /// One fault at the current place: "/settings/fxVolume: number 1e39 is out of range ...".
    void fault(std::string_view what) {
        faults.push_back(path_.empty() ? std::string(what) : path_ + ": " + std::string(what));
    }
    /// Descends into `name` (a key or a list index) for the life of the returned guard.
    struct Step {
        Walk& walk;
        std::size_t size;
        ~Step() { walk.path_.resize(size); }
    };
    [[nodiscard]] Step enter(std::string_view name) {
        std::size_t size = path_.size();
        path_ += '/';
        path_ += name;
        return Step{*this, size};
    }
    const std::string& path() const { return path_; }

    std::vector<std::string> faults;

private:
    std::string path_;
};

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};
template <class T>
struct IsList<std::deque<T>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

inline std::string typeMismatch(const char* wanted, const Json& j) {
    const char* found = isOutOfRangeNumber(j) ? "number" : j.type_name();
    return std::string("type must be ") + wanted + ", but is " + found;
}

template <class T>
const char* numberKind() {
    constexpr bool wide = sizeof(T) == 8, narrow = sizeof(T) < 4;
    if constexpr (std::is_floating_point_v<T>) return wide ? "a 64-bit float" : "a 32-bit float";
    else if constexpr (std::is_signed_v<T>) return wide ? "a 64-bit integer" : narrow ? "a small integer" : "a 32-bit integer";
    else return wide ? "a 64-bit unsigned integer" : narrow ? "a small unsigned integer" : "a 32-bit unsigned integer";
}

/// The number of `j` as a T, or false with the fault noted (a wrong type or a value out of range).
template <class T>
bool readNumber(const Json& j, T& out, Walk& walk) {
    std::string token;
    if (isOutOfRangeNumber(j, &token)) {
        walk.fault("number " + token + " is out of range for " + numberKind<T>());
        return false;
    }
    if (!j.is_number()) {
        walk.fault(typeMismatch("number", j));
        return false;
    }
    auto outOfRange = [&] {
        walk.fault("number " + j.dump() + " is out of range for " + numberKind<T>());
        return false;
    };
    if constexpr (std::is_floating_point_v<T>) {
        double value = j.get<double>();
        constexpr double max = std::numeric_limits<T>::max();
        if (std::fabs(value) <= max) {
            out = static_cast<T>(value);
        } else {
            // Just above the largest float still rounds to it; beyond half its last step it is
            // infinity, which a save must never hold.
            constexpr int halfStep = std::numeric_limits<T>::max_exponent - std::numeric_limits<T>::digits - 1;
            const double roundsToMax = max + std::ldexp(1.0, halfStep);
            if (!(std::fabs(value) < roundsToMax) || !std::isfinite(value)) return outOfRange();
            out = value < 0 ? -std::numeric_limits<T>::max() : std::numeric_limits<T>::max();
        }
        return true;
    } else {
        if (j.is_number_unsigned()) {
            auto value = j.get<uint64_t>();
            if (!std::in_range<T>(value)) return outOfRange();
            out = static_cast<T>(value);
        } else if (j.is_number_integer()) {
            auto value = j.get<int64_t>();
            if (!std::in_range<T>(value)) return outOfRange();
            out = static_cast<T>(value);
        } else {
            double value = j.get<double>();
            if (value != std::trunc(value)) {
                walk.fault("number " + j.dump() + " is not a whole number");
                return false;
            }
            // 2^digits is exactly representable; every whole double below it fits T.
            const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
            const double low = std::is_signed_v<T> ? -limit : 0.0;
            if (!(value >= low && value < limit)) return outOfRange();
            out = static_cast<T>(value);
        }
        return true;
    }
}

template <class T>
void readValue(const Json& j, T& out, Walk& walk);

/// Reads a list element by element; an element that cannot be read is left out (and noted).
template <class List>
void readList(const Json& j, List& out, Walk& walk) {
    if (!j.is_array()) {
        walk.fault(typeMismatch("array", j));
        return;
    }
    List read;
    std::size_t index = 0;
    for (const Json& element : j) {
        auto step = walk.enter(std::to_string(index++));
        std::size_t before = walk.faults.size();
        typename List::value_type value{};
        readValue(element, value, walk);
        // A record element keeps what it could read; any other element is whole or left out.
        if constexpr (!requires(const Json& e, typename List::value_type& v, Walk& w) { twReadRecord(e, v, w); })
            if (walk.faults.size() != before) continue;
        read.push_back(std::move(value));
    }
    out = std::move(read);
}

/// An enumeration with `twEnumName(E)` and `twEnumCount(E)` declared beside it (found by argument
/// lookup) is read from its value's name or from a number below the count; others from numbers.
template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T e) {
    { twEnumName(e) } -> std::convertible_to<std::string_view>;
    { twEnumCount(e) } -> std::convertible_to<int>;
};

template <class T>
void readEnum(const Json& j, T& out, Walk& walk) {
    std::underlying_type_t<T> value{};
    if constexpr (NamedEnum<T>) {
        const int count = twEnumCount(T{});
        if (j.is_string() && !isOutOfRangeNumber(j)) {
            const std::string& name = j.get_ref<const std::string&>();
            for (int i = 0; i < count; ++i)
                if (twEnumName(static_cast<T>(i)) == name) {
                    out = static_cast<T>(i);
                    return;
                }
            walk.fault("no value named '" + name + "'");
            return;
        }
        if (!readNumber(j, value, walk)) return;
        if (static_cast<long long>(value) < 0 || static_cast<long long>(value) >= count) {
            walk.fault("no value " + std::to_string(value));
            return;
        }
        out = static_cast<T>(value);
    } else {
        if (readNumber(j, value, walk)) out = static_cast<T>(value);
    }
}

/// Reads `j` into `out` where it fits; every fault is noted in `walk` and leaves that part as
/// it was (a record keeps the fields that could be read).
template <class T>
void readValue(const Json& j, T& out, Walk& walk) {
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) out = j.get<bool>();
        else walk.fault(typeMismatch("boolean", j));
    } else if constexpr (std::is_arithmetic_v<T>) {
        T value{};
        if (readNumber(j, value, walk)) out = value;
    } else if constexpr (std::is_enum_v<T>) {
        readEnum(j, out, walk);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string() && !isOutOfRangeNumber(j)) out = j.get<std::string>();
        else walk.fault(typeMismatch("string", j));
    } else if constexpr (IsList<T>::value) {
        readList(j, out, walk);
    } else if constexpr (IsArray<T>::value) {
        if (!j.is_array()) {
            walk.fault(typeMismatch("array", j));
            return;
        }
        if (j.size() != out.size())
            walk.fault("expected " + std::to_string(out.size()) + " elements, but there are " + std::to_string(j.size()));
        for (std::size_t i = 0; i < out.size() && i < j.size(); ++i) {
            auto step = walk.enter(std::to_string(i));
            readValue(j[i], out[i], walk);
        }
    } else {
        twReadRecord(j, out, walk);  // declared by TW_JSON_RECORD, found by argument lookup
    }
}

/// Overwrites `field` when `name` is present in the object `j`.
template <class T>
void readField(const Json& j, const char* name, T& field, Walk& walk) {
    auto it = j.find(name);
    if (it == j.end()) return;
    auto step = walk.enter(name);
    readValue(*it, field, walk);
}

inline bool requireObject(const Json& j, Walk& walk) {
    if (j.is_object()) return true;
    walk.fault(typeMismatch("object", j));
    return false;
}

template <class T>
Json writeValue(const T& value, Walk& walk);

/// A float in its shortest form. Infinity and NaN are never written: a value the game produced
/// out of range is written clamped to the largest float (NaN as 0) with a warning.
template <class T>
Json writeFloat(T value, Walk& walk) {
    const bool finite = std::isfinite(value);
    const T written = finite ? value
                      : std::isnan(value) ? T{0}
                      : value > 0         ? std::numeric_limits<T>::max()
                                          : -std::numeric_limits<T>::max();
    // The shortest decimal form: a float widened to double would print as 0.10000000149011612,
    // while the double nearest to "0.1" prints as 0.1 and still reads back as the same float.
    char digits[32];
    auto result = std::to_chars(digits, digits + sizeof digits - 1, written);
    *result.ptr = '\0';
    if (!finite)
        Log::warning("JSON record " + (walk.path().empty() ? std::string("value") : walk.path()) + " is " +
                     (std::isnan(value) ? "not a number" : "infinite") + "; written as " + digits);
    return std::strtod(digits, nullptr);
}

template <class T>
Json writeValue(const T& value, Walk& walk) {
    if constexpr (std::is_floating_point_v<T>) {
        return writeFloat(value, walk);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (IsList<T>::value || IsArray<T>::value) {
        Json list = Json::array();
        std::size_t index = 0;
        for (const auto& element : value) {
            auto step = walk.enter(std::to_string(index++));
            list.push_back(writeValue(element, walk));
        }
        return list;
    } else {
        return twWriteRecord(value, walk);  // declared by TW_JSON_RECORD
    }
}

template <class T>
void writeField(Json& j, const char* name, const T& value, Walk& walk) {
    auto step = walk.enter(name);
    j[name] = writeValue(value, walk);
}

inline std::string joinFaults(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) text += (text.empty() ? "" : "; ") + fault;
    return text;
}

}  // namespace json_record

/// The record as compact JSON text ({"a":1,"b":"x"}), fields in declaration order. Texts that
/// are not valid UTF-8 have their bad bytes replaced instead of failing the whole record.
template <class T>
std::string toJsonText(const T& value) {
    json_record::Walk walk;
    return json_record::writeValue(value, walk).dump(-1, ' ', false, json_record::Json::error_handler_t::replace);
}

/// Reads `j` into `out` field by field: keys present overwrite their fields, absent keys keep
/// them, and a field that cannot be read (wrong type, number out of range) keeps its value too.
/// Returns one line per fault, each starting with the field's path ("/settings/fxVolume: ...").
template <class T>
std::vector<std::string> readJsonKeepingFaults(const json_record::Json& j, T& out) {
    json_record::Walk walk;
    json_record::readValue(j, out, walk);
    return std::move(walk.faults);
}

/// readJsonKeepingFaults of a JSON text; a text that is not JSON gives its one fault (with line
/// and column) and leaves `out` untouched.
template <class T>
std::vector<std::string> readJsonTextKeepingFaults(std::string_view text, T& out) {
    json_record::Json j;
    std::string error;
    if (!json_record::parseText(text, j, &error)) return {error};
    return readJsonKeepingFaults(j, out);
}

/// Reads `j` into `out` all or nothing: false with the faults in `error` (optional), leaving
/// `out` untouched, when any field cannot be read.
template <class T>
bool fromJson(const json_record::Json& j, T& out, std::string* error = nullptr) {
    T read = out;
    auto faults = readJsonKeepingFaults(j, read);
    if (!faults.empty()) {
        if (error) *error = json_record::joinFaults(faults);
        return false;
    }
    out = std::move(read);
    return true;
}

/// fromJson of a JSON text; invalid JSON also gives false with the line and column in `error`.
template <class T>
bool fromJsonText(std::string_view text, T& out, std::string* error = nullptr) {
    json_record::Json j;
    if (!json_record::parseText(text, j, error)) return false;
    return fromJson(j, out, error);
}

/// The record read from `text` over `fallback`, or `fallback` itself when the text is not a
/// valid record. For texts known to be good (literals in tests and tools).
template <class T>
T fromJsonTextOr(std::string_view text, T fallback = T{}) {
    fromJsonText(text, fallback);
    return fallback;
}

}  // namespace tw

#define TW_JSON_RECORD_WRITE_FIELD(field) ::tw::json_record::writeField(tw_json_j, #field, tw_json_v.field, tw_json_walk);
#define TW_JSON_RECORD_READ_FIELD(field) ::tw::json_record::readField(tw_json_j, #field, tw_json_v.field, tw_json_walk);

/// Defines the record's reader and writer over the listed fields, and to_json / from_json for
/// nlohmann::ordered_json (from_json throws nlohmann's type_error with the first fault).
#define TW_JSON_RECORD(Type, ...)                                                                       \
    inline ::tw::json_record::Json twWriteRecord(const Type& tw_json_v, ::tw::json_record::Walk& tw_json_walk) { \
        ::tw::json_record::Json tw_json_j = ::tw::json_record::Json::object();                         \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(TW_JSON_RECORD_WRITE_FIELD, __VA_ARGS__))              \
        return tw_json_j;                                                                               \
    }                                                                                                   \
    inline void twReadRecord(const ::tw::json_record::Json& tw_json_j, Type& tw_json_v,                 \
                             ::tw::json_record::Walk& tw_json_walk) {                                   \
        if (!::tw::json_record::requireObject(tw_json_j, tw_json_walk)) return;                         \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(TW_JSON_RECORD_READ_FIELD, __VA_ARGS__))               \
    }                                                                                                   \
    inline void to_json(::tw::json_record::Json& tw_json_j, const Type& tw_json_v) {                    \
        ::tw::json_record::Walk tw_json_walk;                                                           \
        tw_json_j = twWriteRecord(tw_json_v, tw_json_walk);                                             \
    }                                                                                                   \
    inline void from_json(const ::tw::json_record::Json& tw_json_j, Type& tw_json_v) {                  \
        std::string tw_json_error;                                                                      \
        if (!::tw::fromJson(tw_json_j, tw_json_v, &tw_json_error))                                      \
            throw nlohmann::json::type_error::create(302, tw_json_error, &tw_json_j);                   \
    }
