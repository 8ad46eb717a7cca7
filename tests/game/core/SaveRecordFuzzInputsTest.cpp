// The fuzzer's seed and regression inputs, replayed on every test run (also where no fuzzer can
// be built): each keeps the save record's promises.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fuzz/SaveRecordCheck.h"

namespace {

TEST(SaveRecordFuzzInputsTest, EverySeedAndRegressionInputKeepsTheRecordsPromises) {
    int inputs = 0;
    for (const char* folder : {"corpus/save_record", "regressions/save_record"}) {
        const std::filesystem::path dir = std::filesystem::path(TIDEWRIGHT_SOURCE_DIR "/fuzz") / folder;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text(std::istreambuf_iterator<char>(in), {});
            EXPECT_EQ(tide::fuzz::checkSaveRecordText(text), "") << entry.path();
            ++inputs;
        }
    }
    EXPECT_GE(inputs, 10);
}

}  // namespace
