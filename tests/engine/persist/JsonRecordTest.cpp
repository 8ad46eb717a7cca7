// Plain records to and from JSON text: declaration order, defaults for absent keys, nested
// records, lists and enums, and broken texts reported without touching the record.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/persist/JsonRecord.h"

namespace sample {

// The values have a gap and are out of order, so a test can tell an enumerator's number from its
// position: fuel is the second enumerator but is written as 4.
enum class Kind { none = 0, fuel = 4, speed = 2 };

struct Upgrade {
    Kind kind = Kind::none;
    int level = 0;
};

// The non-zero default of fpsLevel lets a test tell an absent key, which leaves 2, from a field
// that was zeroed.
struct Sound {
    float fxVolume = 0.0f;
    int fpsLevel = 2;
};

// Fields deliberately out of alphabetical order.
struct Save {
    int score = 0;
    std::string harbour;
    bool tutorialDone = false;
    Sound sound;
    std::vector<Upgrade> upgrades;
    std::vector<std::string> skins;
    double distance = 0.0;
};

// The text follows the order of the names given here. Sorted keys would put distance first in a
// Save, whereas the expected text starts with score and ends with distance.
TW_JSON_RECORD(Upgrade, kind, level)
TW_JSON_RECORD(Sound, fxVolume, fpsLevel)
TW_JSON_RECORD(Save, score, harbour, tutorialDone, sound, upgrades, skins, distance)

bool operator==(const Upgrade& a, const Upgrade& b) { return a.kind == b.kind && a.level == b.level; }

}  // namespace sample

using namespace sample;

namespace {

TEST(JsonRecordTest, WritesCompactTextInDeclarationOrder) {
    Save save;
    save.score = 10;
    save.harbour = "Bergen";
    // 0.1f widened to double would print as 0.10000000149011612, so the expected 0.1 requires the
    // shortest text that gives back the same float.
    save.sound.fxVolume = 0.1f;
    save.upgrades = {{Kind::fuel, 3}};
    save.skins = {"red"};
    // Fields still at their defaults, such as tutorialDone and distance, are written too. The enum
    // appears as its number, 4.
    EXPECT_EQ(tw::toJsonText(save),
              R"({"score":10,"harbour":"Bergen","tutorialDone":false,"sound":{"fxVolume":0.1,"fpsLevel":2},)"
              R"("upgrades":[{"kind":4,"level":3}],"skins":["red"],"distance":0.0})");
}

TEST(JsonRecordTest, NestedRecordsListsAndEnumsRoundTrip) {
    Save save;
    save.score = -7;
    // The quotes must be escaped in the text, and the last character takes several bytes in UTF-8.
    save.harbour = "Stone \"Town\" 港";
    save.tutorialDone = true;
    // Zero differs from the default of 2, so reading it back proves that the key was written and
    // read, not skipped.
    save.sound = {-80.25f, 0};
    save.upgrades = {{Kind::speed, 2}, {Kind::fuel, 5}};
    save.skins = {"default", "gold"};
    // One third has no finite decimal form, so the exact comparison below holds only if enough
    // digits are written to restore the same double.
    save.distance = 1.0 / 3.0;

    Save read;
    std::string error;
    ASSERT_TRUE(tw::fromJsonText(tw::toJsonText(save), read, &error)) << error;
    EXPECT_EQ(read.score, save.score);
    EXPECT_EQ(read.harbour, save.harbour);
    EXPECT_TRUE(read.tutorialDone);
    EXPECT_EQ(read.sound.fxVolume, save.sound.fxVolume);
    EXPECT_EQ(read.sound.fpsLevel, 0);
    EXPECT_EQ(read.upgrades, save.upgrades);
    EXPECT_EQ(read.skins, save.skins);
    EXPECT_EQ(read.distance, save.distance);
}

TEST(JsonRecordTest, AbsentKeysKeepTheirDefaultsAtEveryDepth) {
    Save read;
    // The extra key matches no field and is ignored instead of failing the read.
    ASSERT_TRUE(tw::fromJsonText(R"({"score":5,"sound":{"fxVolume":-3},"upgrades":[{"level":2}],"extra":1})", read));
    EXPECT_EQ(read.score, 5);
    EXPECT_EQ(read.harbour, "");
    EXPECT_EQ(read.sound.fxVolume, -3.0f);
    EXPECT_EQ(read.sound.fpsLevel, 2);  // absent inside a present nested record
    ASSERT_EQ(read.upgrades.size(), 1u);
    EXPECT_EQ(read.upgrades[0].kind, Kind::none);
    EXPECT_EQ(read.upgrades[0].level, 2);

    // Reading starts from the record's current values; "{}" changes nothing.
    read.sound.fpsLevel = 1;
    ASSERT_TRUE(tw::fromJsonText("{}", read));
    EXPECT_EQ(read.score, 5);
    // The 1 set by hand survives. Had the read begun from a fresh Sound, this would be 2 again.
    EXPECT_EQ(read.sound.fpsLevel, 1);
}

TEST(JsonRecordTest, BrokenTextIsReportedAndLeavesTheRecordUntouched) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;  // how the message starts
    };
    // The first text is 11 characters long, so the parser runs out of input at column 12. The
    // other messages start with the path to the faulty value, where list positions count from
    // zero: /skins/1 is the second skin. A fault in the record itself has no path.
    const Case cases[] = {
        {"not JSON", R"({"score":1,)", "parse error at line 1, column 12"},
        {"empty text", "", "parse error at line 1, column 1"},
        {"text for a number", R"({"score":"ten"})", "/score: type must be number, but is string"},
        {"number for a boolean", R"({"tutorialDone":1})", "/tutorialDone: type must be boolean"},
        {"nested wrong type", R"({"sound":{"fpsLevel":true}})", "/sound/fpsLevel: type must be number"},
        {"number for a record", R"({"sound":5})", "/sound: type must be object, but is number"},
        {"wrong element in a list", R"({"skins":["a",3]})", "/skins/1: type must be string, but is number"},
        {"text for an enum", R"({"upgrades":[{"kind":"fuel"}]})", "/upgrades/0/kind: type must be number"},
        {"array for the record", "[1,2]", "type must be object, but is array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Save read;
        // Both values differ from a new Save's, so a partial read and a reset to defaults would
        // each be noticed below.
        read.score = 99;
        read.skins = {"kept"};
        std::string error;
        EXPECT_FALSE(tw::fromJsonText(c.text, read, &error));
        // Just the start is compared, because the messages may go on after the part listed in the
        // table.
        EXPECT_TRUE(error.starts_with(c.error)) << error;
        EXPECT_EQ(read.score, 99);
        EXPECT_EQ(read.skins, std::vector<std::string>{"kept"});
    }

    // The exception itself is nlohmann's type_error, so a caller holding the JSON can catch it.
    Save read;
    // get_to bypasses fromJsonText, which turns the failure into a false result and a message.
    EXPECT_THROW(nlohmann::ordered_json::parse(R"({"score":"ten"})").get_to(read), nlohmann::json::type_error);
}

TEST(JsonRecordTest, EveryNumberIsCheckedAgainstItsFieldsRange) {
    struct Case {
        const char* text;
        const char* fault;  // empty: the value is taken
    };
    // The range must be checked before narrowing: 4294967300 is 2^32 + 4, so cutting it to 32 bits
    // would give 4, a valid Kind::fuel. 2147483647.0 passes because its value is whole. 1e400 is
    // too large even for a double, so its message quotes the number as written. For harbour the
    // wrong type is reported, not the range.
    const Case cases[] = {
        {R"({"score":2147483647})", ""},
        {R"({"score":-2147483648})", ""},
        {R"({"score":2147483647.0})", ""},
        {R"({"score":2147483648})", "/score: number 2147483648 is out of range for a 32-bit integer"},
        {R"({"score":-2147483649})", "/score: number -2147483649 is out of range for a 32-bit integer"},
        {R"({"score":3000000000})", "/score: number 3000000000 is out of range for a 32-bit integer"},
        {R"({"score":1e10})", "/score: number 10000000000.0 is out of range for a 32-bit integer"},
        {R"({"score":18446744073709551616})", "/score: number 1.8446744073709552e+19 is out of range for a 32-bit integer"},
        {R"({"score":2.5})", "/score: number 2.5 is not a whole number"},
        {R"({"score":1e400})", "/score: number 1e400 is out of range for a 32-bit integer"},
        {R"({"sound":{"fxVolume":3.4028235e38}})", ""},  // the largest float, as it is written
        {R"({"sound":{"fxVolume":1e39}})", "/sound/fxVolume: number 1e+39 is out of range for a 32-bit float"},
        {R"({"sound":{"fxVolume":-1e39}})", "/sound/fxVolume: number -1e+39 is out of range for a 32-bit float"},
        {R"({"distance":1e300})", ""},
        {R"({"distance":-1e400})", "/distance: number -1e400 is out of range for a 64-bit float"},
        {R"({"upgrades":[{"kind":4294967300}]})", "/upgrades/0/kind: number 4294967300 is out of range for a 32-bit integer"},
        {R"({"harbour":1e400})", "/harbour: type must be string, but is number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Save read;
        std::string error;
        // Success is expected exactly when the fault is empty. The next check also requires that a
        // successful read leaves the error text empty.
        EXPECT_EQ(tw::fromJsonText(c.text, read, &error), *c.fault == '\0');
        EXPECT_EQ(error, c.fault);
    }
    Save read;
    // As a double, 3.4028235e38 lies slightly above FLT_MAX, so comparing it directly with that
    // limit would refuse it. It must count as in range because it rounds to FLT_MAX as a float.
    ASSERT_TRUE(tw::fromJsonText(R"({"score":-2147483648,"sound":{"fxVolume":3.4028235e38}})", read));
    EXPECT_EQ(read.score, std::numeric_limits<int>::min());
    EXPECT_EQ(read.sound.fxVolume, FLT_MAX);
}

TEST(JsonRecordTest, ReadingKeepingFaultsTakesEveryFieldThatCanBeRead) {
    Save read;
    // Good values stand before, between and after the six bad ones, so stopping at the first fault
    // would lose some of them.
    auto faults = tw::readJsonTextKeepingFaults(
        R"({"score":12345,"harbour":5,"tutorialDone":true,"sound":{"fxVolume":"loud","fpsLevel":1},)"
        R"("upgrades":[{"kind":4,"level":1e10},7,{"level":2}],"skins":["a",3,"b"],"distance":1e400})",
        read);
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "/harbour: type must be string, but is number",
                          "/sound/fxVolume: type must be number, but is string",
                          "/upgrades/0/level: number 10000000000.0 is out of range for a 32-bit integer",
                          "/upgrades/1: type must be object, but is number",
                          "/skins/1: type must be string, but is number",
                          "/distance: number 1e400 is out of range for a 64-bit float",
                      }));
    EXPECT_EQ(read.score, 12345);
    // A field with a fault keeps the value it had before the read, here the default.
    EXPECT_EQ(read.harbour, "");
    EXPECT_TRUE(read.tutorialDone);
    EXPECT_EQ(read.sound.fxVolume, 0.0f);
    EXPECT_EQ(read.sound.fpsLevel, 1);
    // A record element keeps what it could read; a scalar element that cannot be read is left out.
    EXPECT_EQ(read.upgrades, (std::vector<Upgrade>{{Kind::fuel, 0}, {Kind::none, 0}, {Kind::none, 2}}));
    // The b moves up to position 1 in the result, while the fault above names /skins/1 for the 3:
    // positions in faults refer to the text, not to the list that was read.
    EXPECT_EQ(read.skins, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(read.distance, 0.0);

    EXPECT_EQ(tw::readJsonTextKeepingFaults(R"({"score":1,)", read).size(), 1u);
    // The text does hold a score of 1 before it breaks off, but the earlier value stays.
    EXPECT_EQ(read.score, 12345);  // not JSON: nothing read
}

TEST(JsonRecordTest, InfinityAndNaNAreNeverWrittenButClampedWithAWarning) {
    tw::CapturingLogSink log;
    Save save;
    save.sound.fxVolume = std::numeric_limits<float>::infinity();
    save.distance = -std::numeric_limits<double>::infinity();
    save.score = 3;
    std::string text = tw::toJsonText(save);
    // nlohmann's library writes non-finite numbers as null, which could not be read back into a
    // number field.
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    Save read;
    std::string error;
    ASSERT_TRUE(tw::fromJsonText(text, read, &error)) << error;
    EXPECT_EQ(read.sound.fxVolume, FLT_MAX);
    EXPECT_EQ(read.distance, -DBL_MAX);
    // One warning for each infinite field; the ordinary score adds none.
    EXPECT_EQ(log.count(tw::LogLevel::Warning), 2u);
    // The warning shows the limit in its short float form, not with the digits of the widened
    // double.
    EXPECT_TRUE(log.contains(tw::LogLevel::Warning, "JSON record /sound/fxVolume is infinite; written as 3.4028235e+38"));

    // NaN has no nearest limit to clamp to, so it becomes 0. The record still holds FLT_MAX from
    // the previous read, so finding 0 below shows that the key was really written.
    save.sound.fxVolume = std::nanf("");
    ASSERT_TRUE(tw::fromJsonText(tw::toJsonText(save), read, &error)) << error;
    EXPECT_EQ(read.sound.fxVolume, 0.0f);
    EXPECT_TRUE(log.contains(tw::LogLevel::Warning, "JSON record /sound/fxVolume is not a number; written as 0"));
}

}  // namespace
