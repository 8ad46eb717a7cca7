#pragma once
// JSON text to a JSON value without exceptions, for texts that come from disk (save records,
// data assets, the input map) and may be damaged in any way.
//
// A number too large for a double (1e400) would stop the whole parse; here it is kept instead as
// an out-of-range marker, so the reader of a record can report it at its field and keep every
// other field of the text.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tw::json_record {

using Json = nlohmann::ordered_json;

/// The message of a nlohmann exception without its "[json.exception.type_error.302] " prefix.
inline std::string_view errorText(const std::exception& e) {
    std::string_view text = e.what();
    if (!text.empty() && text.front() == '[') {
        auto end = text.find("] ");
        if (end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    return text;
}

namespace detail {

// Begins every out-of-range marker; a NUL never appears unescaped in JSON text.
inline constexpr std::string_view kOutOfRangeMark{"\0number out of range: ", 22};

/// Finds the first number of the text that does not fit a double; every other event is ignored.
struct OverflowFinder : nlohmann::json_sax<Json> {
    std::size_t end = 0;  // one past the number's last character
    std::string token;
    bool overflow = false;
    std::string error;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& e) override {
        overflow = e.id == 406;
        end = position;
        token = lastToken;
        error = std::string(errorText(e));
        return false;
    }
};

}  // namespace detail

/// True when `value` stands for a number of the text that is out of range of every number type;
/// `token` (optional) receives the number as written.
inline bool isOutOfRangeNumber(const Json& value, std::string* token = nullptr) {
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    if (!text.starts_with(detail::kOutOfRangeMark)) return false;
    if (token) *token = text.substr(detail::kOutOfRangeMark.size());
    return true;
}

/// Parses `text` into `out`. False with the line and column of the fault in `error` (optional)
/// when the text is not JSON; `out` is then left untouched. Never throws.
inline bool parseText(std::string_view text, Json& out, std::string* error = nullptr) {
    // Each pass turns one overflowing number into a marker; a text with more than this many
    // is treated as not JSON rather than parsed over and over.
    constexpr int kMaxOutOfRangeNumbers = 64;
    std::string patched;
    std::string_view current = text;
    for (int pass = 0;; ++pass) {
        try {
            out = Json::parse(current);
            return true;
        } catch (const nlohmann::json::parse_error& e) {
            if (error) *error = std::string(errorText(e));
            return false;
        } catch (const nlohmann::json::out_of_range&) {
            // A number beyond a double: find where it is and try again without it.
        } catch (const std::exception& e) {
            if (error) *error = std::string(errorText(e));
            return false;
        }
        detail::OverflowFinder finder;
        try {
            Json::sax_parse(current, &finder);
        } catch (const std::exception& e) {
            if (error) *error = std::string(errorText(e));
            return false;
        }
        const std::size_t length = finder.token.size();
        if (!finder.overflow || pass >= kMaxOutOfRangeNumbers || finder.end < length ||
            current.substr(finder.end - length, length) != finder.token) {
            if (error) *error = finder.overflow ? finder.error : "parse error: " + finder.error;
            return false;
        }
        std::string marker = "\"\\u0000" + std::string(detail::kOutOfRangeMark.substr(1)) + finder.token + "\"";
        std::string next(current.substr(0, finder.end - length));
        next += marker;
        next += current.substr(finder.end);
        patched = std::move(next);
        current = patched;
    }
}

}  // namespace tw::json_record
