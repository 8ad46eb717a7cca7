// Damping areas: the radii and amount as the constructor normalises them, which area counts
// where areas overlap, and how areas enter and leave the ocean's list.
#include <gtest/gtest.h>

#include <limits>

#include "WaterTestSupport.h"
#include "game/water/Ocean.h"
#include "game/water/WaveDampingArea.h"
#include "game/water/WaveDampingAreaData.h"
#include "support/TestEngine.h"

using namespace tide;

namespace {

// Checks damping from a single record up to the live component. The record tests push radii and
// amounts through the constructor and read back the stored values or the scalar for one point. The
// height tests hand spans of such records to the ocean and compare the result with the undamped
// wave. The last two tests work on the ocean's static list, which outlives a test, so each first
// creates a settings scope that empties it before and after.
constexpr float kNotAffected = -1.0f;

// Between the two distances the scalar runs linearly from 1 - amount up to 1. With 15, 5 and 0.25,
// a point at 10 m is half way, so it gets 1 - 0.5 × 0.25 = 0.875.
TEST(WaveDampingAreaDataTest, DampingFollowsTheRadiiAsNormalised) {
    struct Case {
        const char* what;
        float start, end, amount;
        float distance;  // from the centre along x
        float scalar;    // expected dampingScalar, or kNotAffected
    } cases[] = {
        {"exactly at the start distance: untouched", 15, 5, 0.25f, 15.0f, kNotAffected},
        {"beyond the start distance", 15, 5, 0.25f, 40.0f, kNotAffected},
        {"exactly at the end distance: full damping", 15, 5, 0.25f, 5.0f, 0.75f},
        {"inside the end distance", 15, 5, 0.25f, 1.0f, 0.75f},
        {"at the centre", 15, 5, 0.25f, 0.0f, 0.75f},
        {"half way through the band", 15, 5, 0.25f, 10.0f, 0.875f},
        {"end beyond start: full damping inside the end", 4, 20, 0.5f, 19.0f, 0.5f},
        {"end beyond start: nothing at the end itself", 4, 20, 0.5f, 20.0f, kNotAffected},
        {"end beyond start: nothing beyond the end", 4, 20, 0.5f, 21.0f, kNotAffected},
        {"negative end acts as 0: band from the centre", 10, -3, 1.0f, 5.0f, 0.5f},
        {"negative end acts as 0: the centre fully damped", 10, -3, 1.0f, 0.0f, 0.0f},
        {"an amount of 1.5 acts as 1: flat inside", 10, 2, 1.5f, 1.0f, 0.0f},
        {"a negative amount acts as 0", 10, 2, -0.5f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WaveDampingAreaData area({100.0f, 7.0f, -50.0f}, c.start, c.end, c.amount, 1);
        // Starts at a value no case expects, so a call that leaves it unwritten fails in either
        // branch.
        float scalar = 123.0f;
        // Only x and z go in; the centre's height of 7 plays no part in the distance.
        const bool affected = area.IsPointAffectedByArea(100.0f + c.distance, -50.0f, scalar);
        if (c.scalar == kNotAffected) {
            // An unaffected point reports 0, the same number as full damping at amount 1, so
            // callers must test the returned bool before using the scalar.
            EXPECT_FALSE(affected);
            EXPECT_EQ(scalar, 0.0f);
        } else {
            EXPECT_TRUE(affected);
            EXPECT_FLOAT_EQ(scalar, c.scalar);
        }
    }
}

TEST(WaveDampingAreaDataTest, ConstructorNormalisesTheRecord) {
    const WaveDampingAreaData inverted({0, 0, 0}, 4.0f, 20.0f, 2.0f, 9);
    EXPECT_EQ(inverted.DampingEndDistance, 20.0f);
    // The smallest float is lost when added to 20, so start equals end and no band remains. That
    // is why the table has full damping at 19 m and none at 20 m.
    EXPECT_EQ(inverted.DampingStartDistance, 20.0f + std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(inverted.DampingAmount, 1.0f);
    EXPECT_EQ(inverted.GUID, 9);

    const WaveDampingAreaData negative({0, 0, 0}, 10.0f, -3.0f, 0.3f, 2);
    EXPECT_EQ(negative.DampingEndDistance, 0.0f);
    EXPECT_EQ(negative.DampingStartDistance, 10.0f);
    EXPECT_FLOAT_EQ(negative.GetSmoothingRange(), 10.0f);
}

class OceanHeightTest : public ::testing::Test {
protected:
    twtest::OceanSettingsScope settings;
    const float t = 12.5f, speed = 0.3f, scale = 0.05f, waveHeight = 4.0f;

    // The reference height: it takes no areas, so tests can multiply it by the factor they expect.
    float undamped(float x, float z) const {
        return Ocean::GetWaterHeightAtPositionNormalized(x, z, t, speed, scale) * waveHeight;
    }
    float height(float x, float z, std::span<const WaveDampingAreaData> areas) const {
        return Ocean::GetWaterHeightAtPosition(x, z, t, speed, scale, waveHeight, areas);
    }
};

TEST_F(OceanHeightTest, AnAmountAboveOneFlattensTheWaterToZero) {
    const WaveDampingAreaData areas[] = {{{0, 0, 0}, 10.0f, 2.0f, 1.5f, 1}};
    EXPECT_EQ(height(1.0f, 1.0f, areas), 0.0f);
    // Guards against a height that is zero everywhere: this point lies beyond the 10 m start
    // distance and keeps its wave.
    EXPECT_GT(height(30.0f, 1.0f, areas), 0.0f);
}

TEST_F(OceanHeightTest, TheFirstOfOverlappingAreasWinsAndFactorsNeverMultiply) {
    const WaveDampingAreaData first({0, 0, 0}, 20.0f, 10.0f, 0.5f, 1);
    // At x = 24 this centre is 19 m away, 9 m into a 20 m band, which gives 1 - 0.55 × 0.8 = 0.56.
    const WaveDampingAreaData second({5, 0, 0}, 30.0f, 10.0f, 0.8f, 2);
    const WaveDampingAreaData both[] = {first, second};
    const WaveDampingAreaData reversed[] = {second, first};
    const float x = 3.0f, z = 1.0f;  // inside both inner radii
    // Multiplied factors would give 0.5 × 0.2 = 0.1 in both orders; here swapping the list changes
    // the result.
    EXPECT_FLOAT_EQ(height(x, z, both), undamped(x, z) * 0.5f);
    EXPECT_FLOAT_EQ(height(x, z, reversed), undamped(x, z) * 0.2f);
    // Outside the first, in the second's band (19 m from its centre): the second counts there.
    EXPECT_FLOAT_EQ(height(24.0f, 0.0f, both), undamped(24.0f, 0.0f) * (1.0f - (1.0f - 9.0f / 20.0f) * 0.8f));
    EXPECT_FLOAT_EQ(height(60.0f, 0.0f, both), undamped(60.0f, 0.0f));
}

TEST(OceanAreaListTest, RemovalByIdentityTakesEveryCopyAndNothingElse) {
    twtest::OceanSettingsScope settings;
    const WaveDampingAreaData a({0, 0, 0}, 10, 5, 0.5f, 7);
    const WaveDampingAreaData b({50, 0, 0}, 10, 5, 0.5f, 8);
    Ocean::AddWaveDampingArea(a);
    Ocean::AddWaveDampingArea(b);
    // A removal that stopped at the first match would leave this second copy behind.
    Ocean::AddWaveDampingArea(a);
    // Another record with the same identity (the area moved since) still removes them.
    Ocean::RemoveWaveDampingArea(WaveDampingAreaData({999, 0, 999}, 1, 0, 0, 7));
    ASSERT_EQ(Ocean::waveDampingAreas.size(), 1u);
    EXPECT_EQ(Ocean::waveDampingAreas[0].GUID, 8);
    Ocean::RemoveWaveDampingArea(a);  // nothing left to remove
    EXPECT_EQ(Ocean::waveDampingAreas.size(), 1u);
}

TEST(WaveDampingAreaTest, RegistersWhereItStoodWhenCreatedAndLeavesWhenDestroyed) {
    twtest::OceanSettingsScope settings;
    auto engine = twtest::makeTestEngine();
    tw::GameObject& harbour = engine->createObject("Harbour");
    harbour.transform().setPosition({200.0f, 3.0f, -40.0f});
    auto& area = harbour.addComponent<WaveDampingArea>();
    tw::GameObject& other = engine->createObject("Bay");
    other.addComponent<WaveDampingArea>();

    ASSERT_EQ(Ocean::waveDampingAreas.size(), 2u);
    // Copied by value, because the list entry goes away with the harbour while its GUID is still
    // needed below.
    const WaveDampingAreaData record = Ocean::waveDampingAreas[0];
    EXPECT_EQ(record.WorldPosition, glm::vec3(200.0f, 3.0f, -40.0f));
    // No field was set on the component, so these are its defaults.
    EXPECT_EQ(record.DampingStartDistance, 15.0f);
    EXPECT_EQ(record.DampingEndDistance, 5.0f);
    EXPECT_EQ(record.DampingAmount, 0.25f);
    EXPECT_NE(record.GUID, 0);
    EXPECT_NE(record.GUID, Ocean::waveDampingAreas[1].GUID);

    harbour.transform().setPosition({0.0f, 0.0f, 0.0f});
    // The record keeps the place of registration; moving the object does not update it.
    EXPECT_EQ(area.waveDampingAreaData().WorldPosition, glm::vec3(200.0f, 3.0f, -40.0f));

    engine->destroy(harbour);
    engine->step(1.0 / 60.0);
    ASSERT_EQ(Ocean::waveDampingAreas.size(), 1u);
    EXPECT_NE(Ocean::waveDampingAreas[0].GUID, record.GUID);
    // Torn down by hand while the settings scope still lives, since the scope's own clearing would
    // hide an area that failed to leave.
    engine.reset();
    EXPECT_TRUE(Ocean::waveDampingAreas.empty());
}

}  // namespace
