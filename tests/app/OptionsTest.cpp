// The command line refuses what it cannot use, naming the value, instead of running with
// something else.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Options.h"

namespace {

// A table of sizes goes through the parser one by one. Both ends of the range count as inside: 16
// and 8192 are taken, 15 and 8193 refused.
TEST(OptionsTest, SizesAreTakenOnlyWithinTheirRange) {
    struct Case {
        const char* text;
        int width, height;  // 0: refused
    };
    // The twenty nines exceed even an unsigned 64-bit integer (at most 18446744073709551615), so
    // reading into a wider type is not enough to refuse them; overflow itself has to be noticed.
    const Case cases[] = {
        {"1280x720", 1280, 720},        {"16x16", 16, 16},   {"8192x8192", 8192, 8192},
        {"4294968576x720", 0, 0},  // 2^32 + 1280: must not wrap to 1280
        {"99999999999999999999x720", 0, 0}, {"15x720", 0, 0}, {"8193x720", 0, 0},
        {"-1280x720", 0, 0},            {"+1280x720", 0, 0}, {"1280x720x3", 0, 0},
        {"1280", 0, 0},                 {"x720", 0, 0},      {"1280x 720", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh for each case, so a message left by an earlier refusal cannot satisfy the search
        // below.
        std::string error;
        auto options = app::parseOptions({"--size", c.text}, error);
        if (c.width == 0) {
            EXPECT_FALSE(options);
            EXPECT_NE(error.find(std::string("'") + c.text + "'"), std::string::npos) << error;
            // A refused case holds no options, so the dereferences below must not be reached.
            continue;
        }
        // ASSERT leaves the whole test on failure, skipping the remaining cases; EXPECT would go
        // on to dereference an empty result.
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->width, c.width);
        EXPECT_EQ(options->height, c.height);
    }
}

TEST(OptionsTest, AScriptMustBeAFileNotADirectory) {
    const std::string dir = std::filesystem::temp_directory_path().string();
    std::string error;
    EXPECT_FALSE(app::parseOptions({"--script", dir}, error));
    // Checked before the next parse, which shares the same error string.
    EXPECT_NE(error.find("the directory '" + dir + "'"), std::string::npos) << error;
    EXPECT_FALSE(app::parseOptions({"--script", ""}, error));
    // The macro has to expand to a string literal, because adjacent literals are joined at compile
    // time. The script must exist in the source tree.
    auto options = app::parseOptions({"--script", TIDEWRIGHT_SOURCE_DIR "/scripts/demo/sail.txt"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->script, TIDEWRIGHT_SOURCE_DIR "/scripts/demo/sail.txt");
}

TEST(OptionsTest, TheAutopilotKnowsOneTask) {
    std::string error;
    auto options = app::parseOptions({"--bot", "deliver"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->bot, "deliver");
    EXPECT_FALSE(app::parseOptions({"--bot", "fish"}, error));
    // The refusal has to offer the task that would work, not just repeat the unknown one.
    EXPECT_NE(error.find("deliver"), std::string::npos) << error;
    // The option ends the list here, so its value is missing rather than empty.
    EXPECT_FALSE(app::parseOptions({"--bot"}, error));
}

// Numbers are plain decimal digits: no sign, blank, exponent or hexadecimal that a C library
// reader would also take.
TEST(OptionsTest, SeedsAndSecondsArePlainDecimalDigits) {
    struct Case {
        const char* option;
        const char* text;
        bool taken;
    };
    // The largest seed taken is 2^64 - 1, and one more is refused instead of wrapping to 0.
    // Seconds may have a fraction, but the point needs digits on both sides: 2.5 passes, .5 and 5.
    // do not.
    const Case cases[] = {
        {"--seed", "5", true},        {"--seed", "18446744073709551615", true}, {"--seed", "+5", false},
        {"--seed", " 5", false},      {"--seed", "5 ", false},  {"--seed", "-5", false},
        {"--seed", "0x10", false},    {"--seed", "18446744073709551616", false}, {"--seed", "", false},
        {"--seconds", "90", true},    {"--seconds", "2.5", true}, {"--seconds", "0x10", false},
        {"--seconds", "1e3", false},  {"--seconds", "+5", false}, {"--seconds", " 5", false},
        {"--seconds", ".5", false},   {"--seconds", "5.", false}, {"--seconds", "inf", false},
        {"--seconds", "nan", false},  {"--seconds", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " '" + c.text + "'");
        std::string error;
        auto options = app::parseOptions({c.option, c.text}, error);
        EXPECT_EQ(options.has_value(), c.taken) << error;
        if (!c.taken) {
            // The quotes matter for the empty values: searching for '' demands a real match, while
            // a bare empty string would be found in any message.
            EXPECT_NE(error.find(std::string("'") + c.text + "'"), std::string::npos) << error;
        }
    }
}

TEST(OptionsTest, AnEmptySceneNameIsRefused) {
    std::string error;
    EXPECT_FALSE(app::parseOptions({"--scene", ""}, error));
    // An empty value gives nothing to quote, so the message is searched for the option instead.
    EXPECT_NE(error.find("--scene"), std::string::npos) << error;
    EXPECT_TRUE(app::parseOptions({"--scene", "SeaSandbox"}, error)) << error;
}

// A screenshot that could not be written is refused before the run, naming the path.
TEST(OptionsTest, AScreenshotPathMustBeWritableAtTheStart) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    // Two different obstacles: a parent directory that is missing, and a path that is itself a
    // directory.
    const std::string refused[] = {(dir / "no-such-dir-of-tidewright" / "out.png").string(), dir.string()};
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_FALSE(app::parseOptions({"--screenshot", path}, error));
        EXPECT_NE(error.find("'" + path + "'"), std::string::npos) << error;
    }
    std::string error;
    auto options = app::parseOptions({"--screenshot", (dir / "tidewright-shot.png").string()}, error);
    ASSERT_TRUE(options) << error;
}

}  // namespace
