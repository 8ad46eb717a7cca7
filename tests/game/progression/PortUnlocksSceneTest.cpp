// The unlocks in the game scene: a port shows the elements of its saved level, they stand in
// one mesh with the quay once risen (the port is drawn in one call), and a port at the top level
// has all twelve.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameManager.h"
#include "game/port/Port.h"
#include "game/progression/PortSceneryMesh.h"
#include "game/progression/VisualElementUnlocker.h"
#include "game/progression/VisualUnlockElement.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

class PortUnlocksSceneTest : public twtest::GameFixture {
protected:
    VisualElementUnlocker& unlocker(Destination id) {
        Port* port = GameManager::instance()->f_GetPortInfo(id);
        EXPECT_TRUE(port && port->visual3DElementUnlocker);
        return *port->visual3DElementUnlocker;
    }
    int standing(Destination id) {
        int n = 0;
        for (auto& e : unlocker(id).unlockElements) n += e->isRisen();
        return n;
    }
};

TEST_F(PortUnlocksSceneTest, EachPortShowsItsLevelsElementsMergedIntoItsMeshOnceRisen) {
    storeSave(R"({"portSaveData":[{"portId":"Bergen","xp":0,"level":12},{"portId":"Drimic","xp":0,"level":5}]})");
    startGame();
    ASSERT_EQ(unlocker(Destination::Bergen).unlockElements.size(), 12u);
    PortSceneryMesh* scenery =
        GameManager::instance()->f_GetPortInfo(Destination::Bergen)->gameObject().getComponentInChildren<PortSceneryMesh>();
    ASSERT_TRUE(scenery && scenery->target);
    const size_t quayVertices = scenery->target->mesh()->positions().size();
    EXPECT_EQ(standing(Destination::Bergen), 0);  // rising
    engine->run(3.2, 0.05);
    EXPECT_EQ(standing(Destination::Bergen), 12);
    EXPECT_EQ(standing(Destination::Drimic), 5);
    EXPECT_EQ(standing(Destination::NewStrasso), 1);
    EXPECT_FALSE(unlocker(Destination::NewStrasso).unlockElements[1]->visualObject->activeSelf());
    // Standing elements draw through the port's mesh only.
    for (auto& e : unlocker(Destination::Bergen).unlockElements)
        EXPECT_FALSE(e->visualObject->getComponent<tw::MeshRenderer>()->enabled());
    EXPECT_GT(scenery->target->mesh()->positions().size(), quayVertices);
    const int rebuilds = scenery->rebuildCount();
    engine->run(1.0, 0.05);
    EXPECT_EQ(scenery->rebuildCount(), rebuilds);  // nothing changed, nothing rebuilt
}

}  // namespace
