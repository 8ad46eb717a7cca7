// Assets damaged in a way that still parses (a list emptied, a number set far beyond anything
// the game holds, a value out of the range the game relies on): each is one line naming the file
// and the field, the field keeps its default and the game starts all the same.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/input/InputMap.h"
#include "engine/resources/Resources.h"
#include "game/water/Ocean.h"
#include "support/GameFixture.h"
#include "support/TempPath.h"

namespace {

class DamagedAssetsTest : public twtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::filesystem::copy(TIDEWRIGHT_ASSET_DIR, dir_.path(), std::filesystem::copy_options::recursive);
        tw::Resources::setAssetRoot(dir_.path());
    }
    void TearDown() override {
        GameFixture::TearDown();
        tw::Resources::setAssetRoot({});
    }
    /// Sets the value at `pointer` in the asset's copy; the original is put back afterwards.
    std::filesystem::path damage(const std::string& asset, const std::string& pointer, const nlohmann::json& value) {
        const std::filesystem::path file = dir_.path() / (asset + ".json");
        std::filesystem::copy_file(std::filesystem::path(TIDEWRIGHT_ASSET_DIR) / (asset + ".json"), file,
                                   std::filesystem::copy_options::overwrite_existing);
        nlohmann::json json = nlohmann::json::parse(std::ifstream(file));
        json[nlohmann::json::json_pointer(pointer)] = value;
        std::ofstream(file, std::ios::trunc) << json.dump();
        return file;
    }
    twtest::TempDir dir_{"damaged-assets"};
};

TEST_F(DamagedAssetsTest, EachIsALineNamingTheFileAndTheFieldAndTheGameStarts) {
    struct Case {
        const char* asset;
        const char* pointer;
        nlohmann::json value;
        const char* field;
    };
    const Case cases[] = {
        {"world/PortLayout", "/ports", nlohmann::json::array(), "ports"},
        {"world/PortLayout", "/ports/2/position/0", 1e38, "ports[2].position"},
        {"world/PortLayout", "/ports/1/dockingSeconds", 0, "ports[1].dockingSeconds"},
        {"world/Obstacles", "/obstacles/0/radius", 1e38, "obstacles[0].radius"},
        {"world/Obstacles", "/obstacles/1/radius", -2, "obstacles[1].radius"},
        {"OceanData", "/waveHeight", 1e38, "waveHeight"},
        {"OceanData", "/noiseScale", 0, "noiseScale"},
        {"settings/Advertising", "/gameId", "", "gameId"},
        {"ships/ScriptableBoats", "/boats", nlohmann::json::array(), "boats"},
        {"ships/ScriptableBoats", "/boats/0/skins", nlohmann::json::array(), "boats[0].skins"},
        {"ships/ScriptableBoats", "/boats/1/price", 1e38, "boats[1].price"},
        {"ships/ScriptableBoats", "/boats/0/availableUpgradeStats", nlohmann::json::array(),
         "boats[0].availableUpgradeStats"},
        {"ui/Canvases", "/canvases/0/madeBy", "scenery", "canvases"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.asset) + c.pointer);
        restartEngine();
        log.clear();
        const std::filesystem::path file = damage(c.asset, c.pointer, c.value);
        if (std::string(c.asset) == tide::Ocean::assetPath) {
            tide::Ocean ocean;  // read once a run: its shared copy has been read already
            tw::Resources::loadRecord(tide::Ocean::assetPath, ocean);
            EXPECT_EQ(std::string(c.field) == "waveHeight" ? ocean.waveHeight : ocean.noiseScale,
                      std::string(c.field) == "waveHeight" ? tide::Ocean{}.waveHeight : tide::Ocean{}.noiseScale);
        } else {
            startGame();
            for (int i = 0; i < 10; ++i) engine->step(0.05);
        }
        bool named = false;
        for (const tw::LogLine& line : log.lines)
            named = named || (line.message.find(file.string()) != std::string::npos &&
                              line.message.find(std::string("field '") + c.field + "'") != std::string::npos);
        EXPECT_TRUE(named);
        std::filesystem::copy_file(std::filesystem::path(TIDEWRIGHT_ASSET_DIR) / (std::string(c.asset) + ".json"), file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

// The input map lacking a binding the game reads by name keeps the standard one, with a line.
TEST_F(DamagedAssetsTest, AnInputMapWithoutItsButtonsKeepsTheStandardOnes) {
    const std::filesystem::path file = damage("input/InputMap", "/buttons", nlohmann::json::array());
    const tw::InputMap map = tw::InputMap::loadFile(file);
    ASSERT_NE(map.findButton("SecondaryAction"), nullptr);
    EXPECT_EQ(map.findButton("SecondaryAction")->keys, tw::InputMap::standard().findButton("SecondaryAction")->keys);
    EXPECT_TRUE(log.contains(tw::LogLevel::Error, "Input map '" + file.string() + "': 'buttons' has no 'SecondaryAction'; the standard one is used"));
}

}  // namespace
