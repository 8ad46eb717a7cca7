// An input script's `expect` lines: how they read, what they compare, what a failure says, and
// that a failed one stops the run.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInputDriver.h"
#include "support/TestEngine.h"

namespace {

using namespace tw;
using Json = nlohmann::ordered_json;

// Read by the first two tests. It holds a number, a string, an array, a null and a boolean, so
// pointers can reach different JSON types, and "destination" is present but null, which is not the
// same as absent.
const Json kReport = Json::parse(R"({
  "money": 1200, "dockedPort": "Drimic", "ship": {"speed": 2.5, "containers": ["a", "b"]},
  "destination": null, "tutorial": false
})");

TEST(ScriptExpectationTest, ComparesTheReportsValueWithTheOneWritten) {
    struct Case {
        const char* pointer;
        const char* op;
        const char* value;
        bool holds;
    };
    // The text after the operator is read as JSON where it can be, and otherwise as a plain
    // string. So 1e4 is the number 10000 and 1200 < 1e4 holds, while E is no JSON and "Drimic" <
    // "E" compares two strings.
    const Case cases[] = {
        {"/money", "==", "1200", true},
        {"/money", "==", "1200.0", true},  // a number is a number whichever way it is written
        {"/money", "!=", "1200", false},
        {"/money", ">=", "1200", true},
        {"/money", ">", "1200", false},
        {"/money", "<", "1e4", true},
        {"/ship/speed", "<=", "2.4", false},
        {"/ship/speed", ">", "2", true},
        {"/dockedPort", "==", "Drimic", true},  // a word that is no JSON is a string
        {"/dockedPort", "==", "\"Drimic\"", true},
        {"/dockedPort", "!=", "Bergen", true},
        {"/dockedPort", "<", "E", true},
        {"/destination", "==", "null", true},
        {"/tutorial", "==", "false", true},
        {"/ship/containers/1", "==", "b", true},
        {"/ship/containers", "==", "[\"a\",\"b\"]", true},
    };
    for (const Case& c : cases) {
        std::string fault;
        auto e = ScriptExpectation::parse(c.pointer, c.op, c.value, fault);
        // Stops at a row that does not parse, because the next line dereferences e; the fault text
        // says why.
        ASSERT_TRUE(e) << c.pointer << " " << c.op << " " << c.value << ": " << fault;
        // check() returns a message on failure and nothing when the expectation holds, hence the
        // negation. For /ship/speed <= 2.4 the report has 2.5, so a message comes back and holds
        // is false.
        EXPECT_EQ(!e->check(kReport).has_value(), c.holds) << e->describe();
    }
}

TEST(ScriptExpectationTest, AFailureNamesThePointerTheValueAndTheOneExpected) {
    struct Case {
        const char* pointer;
        const char* op;
        const char* value;
        const char* says;
    };
    // Three kinds of failure: a comparison that is false, a pointer that leads nowhere, and two
    // types with no order between them. Values print as JSON, so Bergen written bare comes back in
    // quotes. The array has two entries, so index 7 is past its end and x is no index; both are
    // reported as absent.
    const Case cases[] = {
        {"/money", ">=", "5000", "/money is 1200, expected >= 5000"},
        {"/dockedPort", "==", "Bergen", "/dockedPort is \"Drimic\", expected == \"Bergen\""},
        {"/ship/fuel", "==", "3", "/ship/fuel is absent, expected == 3"},
        {"/ship/containers/7", "==", "a", "/ship/containers/7 is absent, expected == \"a\""},
        {"/ship/containers/x", "==", "a", "/ship/containers/x is absent, expected == \"a\""},
        {"/dockedPort", ">", "3", "/dockedPort is \"Drimic\", which cannot be compared with 3"},
    };
    for (const Case& c : cases) {
        std::string fault;
        auto e = ScriptExpectation::parse(c.pointer, c.op, c.value, fault);
        ASSERT_TRUE(e) << fault;
        EXPECT_EQ(e->check(kReport).value_or("(holds)"), c.says);
    }
}

TEST(ScriptExpectationTest, LinesThatMakeNoExpectationAreSkippedWithTheirReason) {
    const char* lines[] = {
        "1 expect money == 3",          // a pointer starts with /
        "1 expect /money ~= 3",         // no such operator
        "1 expect /money > true",       // ordered only for numbers and strings
        "1 expect /money ==",           // three words
        "1 expect /money~2 == 3",       // ~2 is no escape of a JSON pointer
    };
    for (const char* line : lines) {
        // A new sink for each line, in place before parse() runs, so the error count below belongs
        // to this line alone.
        CapturingLogSink log;
        InputScript script = InputScript::parse(line, "demo.txt");
        EXPECT_EQ(script.skippedLines(), 1) << line;
        EXPECT_TRUE(script.commands().empty()) << line;
        // Must stop here on a mismatch, as lines[0] is read next.
        ASSERT_EQ(log.count(LogLevel::Error), 1u) << line;
        EXPECT_TRUE(log.lines[0].message.starts_with("demo.txt:1: ")) << log.lines[0].message;
    }
    // The good line has a quoted pointer and a trailing comment; neither the quotes nor the
    // comment may reach describe().
    InputScript good = InputScript::parse("2.5 expect \"/ship/speed\" >= 2  # under way\n", "demo.txt");
    ASSERT_EQ(good.commands().size(), 1u);
    EXPECT_EQ(good.commands()[0].kind, InputCommand::Kind::Expect);
    EXPECT_EQ(good.commands()[0].expectation.describe(), "/ship/speed >= 2");
}

// The driver checks at the time written, against the report at that moment; the first failure
// asks the engine to quit and is kept, with its line, for the run's exit status.
TEST(ScriptExpectationTest, TheDriverChecksInTimeAndAFailureEndsTheRun) {
    auto engine = twtest::makeTestEngine();
    InputSystem input(*engine, InputMap::standard());
    ScriptedInputDriver driver(input);
    int money = 0;
    // Captures money by reference, so a report built later shows the value the variable has by
    // then. Changing money between runs is how this test moves the game state.
    driver.setStateReport([&money] { return Json{{"money", money}}; });
    CapturingLogSink log;
    // The third expectation is meant to fail: money is 10 by then, and 10 > 10 is false.
    driver.play(InputScript::parse("0.1 expect /money == 0\n0.5 expect /money == 10\n1.0 expect /money > 10\n"));
    engine->run(0.2);
    EXPECT_EQ(driver.metExpectations(), 1);
    // Changed after the check at 0.1 s and before the one at 0.5 s. A driver that took its report
    // when play() was called would compare 0 with 10 and fail the second line.
    money = 10;
    engine->run(0.4);  // 0.6 s
    EXPECT_EQ(driver.metExpectations(), 2);
    EXPECT_FALSE(engine->quitRequested());
    engine->run(0.5);  // 1.1 s
    ASSERT_EQ(driver.failedExpectations().size(), 1u);
    EXPECT_NE(driver.failedExpectations()[0].find("line 3 "), std::string::npos) << driver.failedExpectations()[0];
    EXPECT_NE(driver.failedExpectations()[0].find("/money is 10, expected > 10"), std::string::npos);
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

// No report is set here. The expectation has to count as failed rather than be skipped, or a run
// that checked nothing would look like a success.
TEST(ScriptExpectationTest, WithoutAReportAnExpectationFails) {
    auto engine = twtest::makeTestEngine();
    InputSystem input(*engine, InputMap::standard());
    ScriptedInputDriver driver(input);
    CapturingLogSink log;
    driver.play(InputScript::parse("0 expect /money == 0\n"));
    engine->run(0.1);
    ASSERT_EQ(driver.failedExpectations().size(), 1u);
    EXPECT_NE(driver.failedExpectations()[0].find("no state report"), std::string::npos);
}

}  // namespace
