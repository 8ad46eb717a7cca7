// Data assets by resource path: found under the asset folder (also in subfolders), refused
// outside it, and every failure logged with the resource path, the file and the fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/TempPath.h"

namespace sample {

// Each test gets a fresh temporary asset folder holding good and deliberately bad JSON files,
// points Resources at it and loads by path without the extension. This record is the load target;
// its initial values show which fields a load left alone. The asset root and the environment
// variable are process-wide, so TearDown clears both before deleting the folder.
struct Waves {
    float height = 1.0f;
    int octaves = 3;
    std::vector<std::string> layers;
};
// The field names double as the JSON keys, so renaming a field here also means changing the sample
// files written in SetUp.
TW_JSON_RECORD(Waves, height, octaves, layers)

/// A record with a check of its own: a period the sea can have and at least one set of waves.
struct Swell {
    float period = 8.0f;
    std::vector<int> sets{1};
};
TW_JSON_RECORD(Swell, period, sets)
inline void checkRecord(Swell& swell, tw::Resources::RecordCheck& check) {
    check.inRange("period", swell.period, 1.0f, 30.0f, Swell{}.period);
    if (!check.atLeast("sets", swell.sets.size(), 1)) swell.sets = Swell{}.sets;
}

}  // namespace sample

using namespace tw;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = twtest::uniqueTempPath("assets");
        // create_directories returns true only when it made something new, so a leftover folder
        // from another run stops the test here.
        ASSERT_TRUE(std::filesystem::create_directories(dir_));
        // The root sits one level below dir_, so the file written outside it still lands in dir_
        // and is removed with it.
        root_ = dir_ / "assets";
        write("OceanData.json", R"({"height":2.5,"layers":["swell"]})");
        write("ships/ScriptableBoats.json", R"({"boats":[{"boatID":"small"}]})");
        write("Broken.json", "{\n  \"height\": 1,\n    x\n}");
        write("WrongType.json", R"({"octaves":"many"})");
        // 1e400 is beyond even a double. The valid octaves beside it lets the failure test detect
        // a half-applied record.
        write("Overflow.json", R"({"height":1e400,"octaves":2})");
        write("TooManyOctaves.json", R"({"octaves":3000000000})");
        std::filesystem::create_directories(root_ / "Folder.json");
        // Comes after the other writes because a path through ".." resolves only once the asset
        // folder itself exists.
        write("../outside.json", "{}");  // there, but outside the asset folder
        Resources::setAssetRoot(root_);
    }
    void TearDown() override {
        Resources::setAssetRoot({});
        unsetenv("TIDEWRIGHT_ASSETS");
        std::filesystem::remove_all(dir_);
    }
    void write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((root_ / name).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test loads it.
        std::ofstream(root_ / name) << text;
    }

    std::filesystem::path dir_;
    std::filesystem::path root_;
};

TEST_F(ResourcesTest, LoadsJsonAndRecordsFromTheAssetFolderAndItsSubfolders) {
    nlohmann::ordered_json json;
    std::string error;
    ASSERT_TRUE(Resources::loadJson("ships/ScriptableBoats", json, &error)) << error;
    EXPECT_EQ(json["boats"][0]["boatID"], "small");

    sample::Waves waves;
    ASSERT_TRUE(Resources::loadRecord("OceanData", waves, &error)) << error;
    EXPECT_EQ(waves.height, 2.5f);
    EXPECT_EQ(waves.octaves, 3);  // absent from the asset: the default stays
    EXPECT_EQ(waves.layers, std::vector<std::string>{"swell"});
}

// Peels off one source at a time: the override wins while the variable is set, clearing it exposes
// the variable, and unsetting that leaves the compiled-in folder. The root must therefore be
// looked up afresh on each call, not cached.
TEST_F(ResourcesTest, AssetFolderIsTheOverrideThenTheEnvironmentThenTheProjectFolder) {
    setenv("TIDEWRIGHT_ASSETS", "/from/environment", 1);
    EXPECT_EQ(Resources::assetRoot(), root_);
    Resources::setAssetRoot({});
    EXPECT_EQ(Resources::assetRoot(), "/from/environment");
    unsetenv("TIDEWRIGHT_ASSETS");
    EXPECT_EQ(Resources::assetRoot(), TIDEWRIGHT_ASSET_DIR);
    EXPECT_EQ(Resources::resolve("ships/ScriptableBoats", ".json"),
              std::filesystem::path(TIDEWRIGHT_ASSET_DIR) / "ships/ScriptableBoats.json");
}

TEST_F(ResourcesTest, FailuresNameThePathAndTheFaultAndAreLogged) {
    const std::string root = root_.string();
    struct Case {
        const char* path;
        std::string error;  // how the message starts
    };
    // Messages are compared by prefix, so wording after the given part may vary. Both "outside"
    // paths lead to a real file holding {}, which would load with defaults, so only the refusal
    // can make them fail.
    const Case cases[] = {
        {"Missing", "asset Missing: cannot open " + root + "/Missing.json: No such file or directory"},
        {"ships/Missing", "asset ships/Missing: cannot open " + root + "/ships/Missing.json: No such file"},
        {"Broken", "asset Broken: " + root + "/Broken.json: parse error at line 3, column 5: syntax error"},
        {"Folder", "asset Folder: cannot read " + root + "/Folder.json: Is a directory"},
        {"WrongType", "asset WrongType: " + root + "/WrongType.json: /octaves: type must be number, but is string"},
        {"Overflow", "asset Overflow: " + root + "/Overflow.json: /height: number 1e400 is out of range for a 32-bit float"},
        {"TooManyOctaves", "asset TooManyOctaves: " + root +
                               "/TooManyOctaves.json: /octaves: number 3000000000 is out of range for a 32-bit integer"},
        {"../outside", "asset ../outside: \"..\" is refused"},
        {"ships/../../outside", "asset ships/../../outside: \"..\" is refused"},
        {"/etc/passwd", "asset /etc/passwd: absolute paths are refused"},
        {"", "asset : empty resource path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CapturingLogSink log;
        sample::Waves waves;
        // Differs from the default 3, so both a reset and a partial load would show. Overflow.json
        // offers octaves 2 next to its bad height, yet 9 must survive.
        waves.octaves = 9;
        std::string error;
        EXPECT_FALSE(Resources::loadRecord(c.path, waves, &error));
        EXPECT_TRUE(error.starts_with(c.error)) << error;
        // Stops the test on a wrong count, since the next line reads the first captured entry.
        ASSERT_EQ(log.count(LogLevel::Error), 1u);
        EXPECT_EQ(log.lines[0].message, error);
        EXPECT_EQ(waves.octaves, 9);
        EXPECT_EQ(waves.height, 1.0f);
    }
}

// Damage that still parses: a number beyond what any asset holds, a value out of the range the
// game relies on, a list emptied. Each is one line naming the file and the field, which keeps its
// default; the rest of the record is read.
TEST_F(ResourcesTest, DamageThatStillParsesNamesTheFileAndTheFieldAndKeepsTheDefault) {
    struct Case {
        const char* text;
        std::vector<std::string> fields;  // named in the lines, in order
        float height, period;
        int octaves;
        size_t sets;
    };
    const Case cases[] = {
        {R"({"height":1e38,"octaves":2})", {"height"}, 1.0f, 8.0f, 2, 1},
        {R"({"height":-3e7,"octaves":20000000})", {"height", "octaves"}, 1.0f, 8.0f, 3, 1},
        {R"({"height":2,"layers":["a"],"period":0.5,"sets":[]})", {"period", "sets"}, 2.0f, 8.0f, 3, 1},
        {R"({"period":12,"sets":[1e38, 2]})", {"sets"}, 1.0f, 12.0f, 3, 1},
        {R"({"height":9999999,"period":30,"sets":[4,5]})", {}, 9999999.0f, 30.0f, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write("Damaged.json", c.text);
        CapturingLogSink log;
        sample::Waves waves;
        sample::Swell swell;
        std::string error;
        ASSERT_TRUE(Resources::loadRecord("Damaged", waves, &error)) << error;
        ASSERT_TRUE(Resources::loadRecord("Damaged", swell, &error)) << error;
        EXPECT_EQ(waves.height, c.height);
        EXPECT_EQ(waves.octaves, c.octaves);
        EXPECT_EQ(swell.period, c.period);
        EXPECT_EQ(swell.sets.size(), c.sets);
        std::vector<std::string> named;
        for (const auto& line : log.lines) {
            EXPECT_NE(line.message.find((root_ / "Damaged.json").string()), std::string::npos) << line.message;
            const size_t at = line.message.find("field '");
            ASSERT_NE(at, std::string::npos) << line.message;
            const std::string field = line.message.substr(at + 7, line.message.find('\'', at + 7) - at - 7);
            // The big numbers are named by both reads of the file.
            if (std::find(named.begin(), named.end(), field) == named.end()) named.push_back(field);
        }
        EXPECT_EQ(named, c.fields);
    }
}

}  // namespace
