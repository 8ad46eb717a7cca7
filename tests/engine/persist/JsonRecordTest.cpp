// Plain records to and from JSON text: declaration order, defaults for absent keys, nested
// records, lists and enums, and broken texts reported without touching the record.
#include <gtest/gtest.h>

#include "engine/persist/JsonRecord.h"

namespace sample {

enum class Kind { none = 0, fuel = 4, speed = 2 };

struct Upgrade {
    Kind kind = Kind::none;
    int level = 0;
};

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
    save.sound.fxVolume = 0.1f;
    save.upgrades = {{Kind::fuel, 3}};
    save.skins = {"red"};
    EXPECT_EQ(tw::toJsonText(save),
              R"({"score":10,"harbour":"Bergen","tutorialDone":false,"sound":{"fxVolume":0.1,"fpsLevel":2},)"
              R"("upgrades":[{"kind":4,"level":3}],"skins":["red"],"distance":0.0})");
}

TEST(JsonRecordTest, NestedRecordsListsAndEnumsRoundTrip) {
    Save save;
    save.score = -7;
    save.harbour = "Stone \"Town\" 港";
    save.tutorialDone = true;
    save.sound = {-80.25f, 0};
    save.upgrades = {{Kind::speed, 2}, {Kind::fuel, 5}};
    save.skins = {"default", "gold"};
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
    EXPECT_EQ(read.sound.fpsLevel, 1);
}

TEST(JsonRecordTest, BrokenTextIsReportedAndLeavesTheRecordUntouched) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;  // how the message starts
    };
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
        read.score = 99;
        read.skins = {"kept"};
        std::string error;
        EXPECT_FALSE(tw::fromJsonText(c.text, read, &error));
        EXPECT_TRUE(error.starts_with(c.error)) << error;
        EXPECT_EQ(read.score, 99);
        EXPECT_EQ(read.skins, std::vector<std::string>{"kept"});
    }

    // The exception itself is nlohmann's type_error, so a caller holding the JSON can catch it.
    Save read;
    EXPECT_THROW(nlohmann::ordered_json::parse(R"({"score":"ten"})").get_to(read), nlohmann::json::type_error);
}

}  // namespace
