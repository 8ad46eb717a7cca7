// A ship catalogue with a number beyond any number type is an asset fault like any other: it is
// reported with its file and field and the game starts all the same.
#include <filesystem>
#include <fstream>

#include "engine/resources/Resources.h"
#include "game/core/GameState.h"
#include "support/GameFixture.h"

namespace {

class DamagedShipCatalogueTest : public twtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        char pattern[] = "/tmp/tw_damaged_assets_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::filesystem::copy(TIDEWRIGHT_ASSET_DIR, dir_, std::filesystem::copy_options::recursive);
        tw::Resources::setAssetRoot(dir_);
    }
    void TearDown() override {
        GameFixture::TearDown();
        tw::Resources::setAssetRoot({});
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(DamagedShipCatalogueTest, ANumberOutOfRangeIsReportedWithItsFileAndFieldAndTheGameStarts) {
    const std::filesystem::path catalogue = dir_ / "ships/ScriptableBoats.json";
    std::ofstream(catalogue, std::ios::trunc) << R"({"boats":[{"boatID":"small","price":1e400}]})";
    startGame();
    engine->step(1.0);
    bool reported = false;
    for (const tw::LogLine& line : log.lines)
        reported = reported || (line.level == tw::LogLevel::Error &&
                                line.message == "asset ships/ScriptableBoats: " + catalogue.string() +
                                                    ": /boats/0/price: number 1e400 is out of range for a 32-bit integer");
    EXPECT_TRUE(reported);
    EXPECT_TRUE(tide::GameState::instance()->SaveGame());
}

}  // namespace
