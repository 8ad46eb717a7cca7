#pragma once
// JSON for plain records: fields written in declaration order, absent keys left at their
// defaults, wrong types reported with the path of the field.
//
//     struct Settings { float volume = 0.0f; int fpsLevel = 2; };
//     TW_JSON_RECORD(Settings, volume, fpsLevel)
//
//     std::string text = tw::toJsonText(settings);        // {"volume":0.0,"fpsLevel":2}
//     bool ok = tw::fromJsonText(text, settings, &error);
//
// TW_JSON_RECORD goes at namespace scope in the record's namespace, after the record. Fields
// may be numbers, booleans, texts, enums (written as their integer value, nlohmann's default),
// other records declared with TW_JSON_RECORD, and std::vector / std::deque / std::array of any
// of these. A float field is written in its shortest form (0.1, not 0.10000000149011612); floats
// inside lists keep nlohmann's double form, which reads back as the same float all the same.
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace tw {
namespace json_record {

using Json = nlohmann::ordered_json;

/// The message of a nlohmann exception without its "[json.exception.type_error.302] " prefix.
inline std::string_view errorText(const nlohmann::json::exception& e) {
    std::string_view text = e.what();
    if (!text.empty() && text.front() == '[') {
        auto end = text.find("] ");
        if (end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    return text;
}

template <class T>
void writeField(Json& j, const char* name, const T& value) {
    j[name] = value;
}

// A float widened to double prints as 0.10000000149011612; the double nearest to the float's
// shortest decimal form prints as 0.1 and still reads back as exactly the same float.
inline void writeField(Json& j, const char* name, float value) {
    char digits[32];
    auto result = std::to_chars(digits, digits + sizeof digits - 1, value);
    *result.ptr = '\0';
    j[name] = std::strtod(digits, nullptr);
}

inline void requireObject(const Json& j) {
    if (!j.is_object())
        throw nlohmann::json::type_error::create(302, std::string("type must be object, but is ") + j.type_name(), &j);
}

/// Overwrites `field` when `name` is present. A wrong type throws nlohmann's type_error whose
/// message starts with the field's path, e.g. "/settings/fpsLevel: type must be number, ...".
template <class T>
void readField(const Json& j, const char* name, T& field) {
    auto it = j.find(name);
    if (it == j.end()) return;
    try {
        // nlohmann reads true as 1; a boolean where a number belongs is a broken record.
        if constexpr ((std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>)
            if (it->is_boolean()) throw nlohmann::json::type_error::create(302, "type must be number, but is boolean", &*it);
        it->get_to(field);
    } catch (const nlohmann::json::type_error& e) {
        std::string_view inner = errorText(e);
        std::string message = "/" + std::string(name);
        if (inner.empty() || inner.front() != '/') message += ": ";
        message += inner;
        throw nlohmann::json::type_error::create(e.id, message, &*it);
    }
}

}  // namespace json_record

/// The record as compact JSON text ({"a":1,"b":"x"}), fields in declaration order. Texts that
/// are not valid UTF-8 have their bad bytes replaced instead of failing the whole record.
template <class T>
std::string toJsonText(const T& value) {
    json_record::Json j = value;
    return j.dump(-1, ' ', false, json_record::Json::error_handler_t::replace);
}

/// Reads `j` into `out`: keys present overwrite their fields, absent keys keep them. False with
/// a message in `error` (optional) on a wrong type, leaving `out` untouched.
template <class T>
bool fromJson(const json_record::Json& j, T& out, std::string* error = nullptr) {
    T read = out;
    try {
        j.get_to(read);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = std::string(json_record::errorText(e));
        return false;
    }
    out = std::move(read);
    return true;
}

/// fromJson of a JSON text; invalid JSON also gives false with the line and column in `error`.
template <class T>
bool fromJsonText(std::string_view text, T& out, std::string* error = nullptr) {
    json_record::Json j;
    try {
        j = json_record::Json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        if (error) *error = std::string(json_record::errorText(e));
        return false;
    }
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

#define TW_JSON_RECORD_WRITE_FIELD(field) ::tw::json_record::writeField(tw_json_j, #field, tw_json_v.field);
#define TW_JSON_RECORD_READ_FIELD(field) ::tw::json_record::readField(tw_json_j, #field, tw_json_v.field);

/// Defines to_json and from_json of `Type` for nlohmann::ordered_json over the listed fields.
#define TW_JSON_RECORD(Type, ...)                                                                \
    inline void to_json(::tw::json_record::Json& tw_json_j, const Type& tw_json_v) {             \
        tw_json_j = ::tw::json_record::Json::object();                                           \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(TW_JSON_RECORD_WRITE_FIELD, __VA_ARGS__))       \
    }                                                                                            \
    inline void from_json(const ::tw::json_record::Json& tw_json_j, Type& tw_json_v) {           \
        ::tw::json_record::requireObject(tw_json_j);                                             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(TW_JSON_RECORD_READ_FIELD, __VA_ARGS__))        \
    }
