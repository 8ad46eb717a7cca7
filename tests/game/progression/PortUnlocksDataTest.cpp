// The unlocks as authored: every port grows through twelve elements, each standing on the
// port's own quay or land, clear of the places where the work is done and the ship berths, of
// the quay's buildings and of each other.
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "game/port/PortLayout.h"
#include "game/progression/LevelRule.h"
#include "game/port/PortUnlockModels.h"

using namespace tide;

TEST(PortUnlocksData, EveryPortHasTwelveElementsOnItsGroundClearOfItsWorkingAreas) {
    PortLayout layout;
    PortUnlocks unlocks;
    // Both records must load before anything is compared; otherwise the loops below would run over
    // empty lists.
    ASSERT_TRUE(tw::Resources::loadRecord(PortLayout::assetPath, layout));
    ASSERT_TRUE(tw::Resources::loadRecord(PortUnlocks::assetPath, unlocks));
    ASSERT_EQ(layout.ports.size(), 7u);
    for (const PortDefinition& port : layout.ports) {
        SCOPED_TRACE(port.portId);
        const PortUnlockSet* set = unlocks.forPort(port.portId);
        ASSERT_TRUE(set);
        // One element belongs to each level, so a missing or surplus one would put elements and
        // levels out of step.
        ASSERT_EQ(set->elements.size(), size_t(kMaxPortLevel));
        const auto areas = portWorkingAreas(port), buildings = portBuildings(port);
        // Holds the footprints of this port's earlier elements. Each new one is compared with
        // those before it, so every pair is checked once and no element is compared with itself.
        std::vector<GroundRect> placed;
        for (const UnlockPlacement& placement : set->elements) {
            // The footprint is taken from the built model and its placement, so a change to either
            // can make this test fail.
            const PortModel model = unlockElementModel(unlocks, placement, port.portId);
            ASSERT_FALSE(model.parts.empty()) << placement.piece;
            const GroundRect r = unlockFootprint(model, placement);
            EXPECT_TRUE(onPortGround(port, r)) << placement.piece;
            for (const GroundRect& other : areas) EXPECT_FALSE(r.overlaps(other)) << placement.piece << " on the " << other.name;
            for (const GroundRect& other : buildings) EXPECT_FALSE(r.overlaps(other)) << placement.piece << " on a " << other.name;
            for (const GroundRect& other : placed) EXPECT_FALSE(r.overlaps(other)) << placement.piece << " on the " << other.name;
            placed.push_back(r);
        }
    }
}

TEST(PortUnlocksData, NeighbouringPortsDoNotGrowAlike) {
    PortUnlocks unlocks;
    ASSERT_TRUE(tw::Resources::loadRecord(PortUnlocks::assetPath, unlocks));
    // Neighbours are ports next to each other in the asset's list, whatever their place on the
    // map. Starting at 1 gives each port a predecessor to be compared with.
    for (size_t i = 1; i < unlocks.ports.size(); ++i) {
        const auto& a = unlocks.ports[i - 1].elements;
        const auto& b = unlocks.ports[i].elements;
        int same = 0;
        // Elements are compared level by level, and one counts as the same only if piece, position
        // and primary all match. The same piece at another level does not count.
        for (size_t k = 0; k < a.size() && k < b.size(); ++k)
            same += a[k].piece == b[k].piece && a[k].position == b[k].position && a[k].primary == b[k].primary;
        // Two matching levels are allowed between neighbours; a third fails.
        EXPECT_LT(same, 3) << unlocks.ports[i].portId;
    }
}
