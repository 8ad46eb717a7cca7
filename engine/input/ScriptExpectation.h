#pragma once
// An input script's check on the game's state: `expect <json-pointer> <op> <value>` compares one
// value of the game's JSON report (the one the game hands the scripted driver) with the value
// written. Operators: == and != for any value; <, <=, > and >= for two numbers or two strings.
// The value is read as JSON (3, 2.5, true, null, ["a"]); a word that is not JSON is a string, so
// `expect /dockedPort == Drimic` compares with "Drimic".
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tw {

struct ScriptExpectation {
    enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

    std::string pointer;  // "/ship/speed"; "" is the whole report
    Op op = Op::Equal;
    nlohmann::ordered_json expected;

    /// From the three words after `expect`; none, with `fault` set, when they do not make one.
    static std::optional<ScriptExpectation> parse(std::string_view pointer, std::string_view op,
                                                  std::string_view value, std::string& fault);
    /// Nothing when the report holds; else what it holds instead, naming the pointer, the value
    /// found and the one expected.
    std::optional<std::string> check(const nlohmann::ordered_json& report) const;
    /// "/ship/speed >= 3".
    std::string describe() const;
};

}  // namespace tw
