/*
 * Reads a script's check into a pointer, an operator and an expected value, then tests that
 * against a JSON report. parse does its validation up front and explains a refusal in `fault`, so
 * check can rebuild the pointer without guarding against bad syntax. check returns nothing on
 * success and a sentence about the mismatch otherwise. One operator table serves both reading and
 * printing.
 */
#include "engine/input/ScriptExpectation.h"

#include <array>
#include <utility>

namespace tw {
namespace {

using Op = ScriptExpectation::Op;
using Json = nlohmann::ordered_json;

constexpr std::array<std::pair<std::string_view, Op>, 6> kOps{{
    {"==", Op::Equal},
    {"!=", Op::NotEqual},
    {"<", Op::Less},
    {"<=", Op::LessOrEqual},
    {">", Op::Greater},
    {">=", Op::GreaterOrEqual},
}};

std::string_view opText(Op op) {
    for (const auto& [text, value] : kOps)
        if (value == op) return text;
    return "?";
}

// Numbers compare by value whatever their JSON kind (1 == 1.0); everything else as JSON does.
bool same(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
    return a == b;
}

}  // namespace

std::optional<ScriptExpectation> ScriptExpectation::parse(std::string_view pointer, std::string_view op,
                                                          std::string_view value, std::string& fault) {
    ScriptExpectation e;
    // An empty pointer passes, since it addresses the whole report.
    if (!pointer.empty() && pointer.front() != '/') {
        fault = "the pointer '" + std::string(pointer) + "' starts with '/'";
        return std::nullopt;
    }
    // Built only to see whether it throws: a bad escape such as "/a~2" is refused here instead of
    // throwing later in check.
    try {
        (void)Json::json_pointer(std::string(pointer));
    } catch (const Json::exception& error) {
        fault = "the pointer '" + std::string(pointer) + "' is not a JSON pointer (" + error.what() + ")";
        return std::nullopt;
    }
    e.pointer = std::string(pointer);
    bool known = false;
    for (const auto& [text, value] : kOps)
        if (text == op) {
            e.op = value;
            known = true;
        }
    if (!known) {
        fault = "say ==, !=, <, <=, > or >=, not '" + std::string(op) + "'";
        return std::nullopt;
    }
    // With exceptions off, text that is not JSON comes back as a discarded value: 3 becomes a
    // number, while Drimic is discarded and kept as a string.
    e.expected = Json::parse(value, nullptr, false);
    if (e.expected.is_discarded()) e.expected = std::string(value);
    // Ordering against true, null, an array or an object is refused here, so in check only the
    // report's side can still be of the wrong kind.
    const bool ordered = e.op != Op::Equal && e.op != Op::NotEqual;
    if (ordered && !e.expected.is_number() && !e.expected.is_string()) {
        fault = "'" + std::string(op) + "' compares numbers or strings, not " + e.expected.dump();
        return std::nullopt;
    }
    return e;
}

std::optional<std::string> ScriptExpectation::check(const Json& report) const {
    const Json::json_pointer at(pointer);
    bool present = false;
    try {
        present = report.contains(at);
    } catch (const Json::exception&) {  // an array step that is no index ("/ports/x")
    }
    // A missing value fails every operator, != included.
    if (!present) return pointer + " is absent, expected " + std::string(opText(op)) + " " + expected.dump();
    const Json& value = report.at(at);
    bool holds = false;
    switch (op) {
        case Op::Equal: holds = same(value, expected); break;
        case Op::NotEqual: holds = !same(value, expected); break;
        default: {
            int order = 0;  // value against expected: -1, 0, 1
            if (value.is_number() && expected.is_number()) {
                const double a = value.get<double>(), b = expected.get<double>();
                order = a < b ? -1 : a > b ? 1 : 0;
            } else if (value.is_string() && expected.is_string()) {
                // Strings order character by character, not by numeric value: "10" comes before
                // "9".
                const int c = value.get_ref<const std::string&>().compare(expected.get_ref<const std::string&>());
                order = c < 0 ? -1 : c > 0 ? 1 : 0;
            } else {
                return pointer + " is " + value.dump() + ", which cannot be compared with " + expected.dump();
            }
            // A report value of 2.5 against an expected 3 gives order -1, so < and <= hold while >
            // and >= fail.
            holds = op == Op::Less           ? order < 0
                    : op == Op::LessOrEqual  ? order <= 0
                    : op == Op::Greater      ? order > 0
                                             : order >= 0;
        }
    }
    if (holds) return std::nullopt;
    return pointer + " is " + value.dump() + ", expected " + std::string(opText(op)) + " " + expected.dump();
}

std::string ScriptExpectation::describe() const {
    return pointer + " " + std::string(opText(op)) + " " + expected.dump();
}

}  // namespace tw
