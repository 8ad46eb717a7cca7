// The unlocks in the game scene: a port shows the elements of its saved level, they stand in
// one mesh with the quay once risen (the port is drawn in one call), and a port at the top level
// has all twelve.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/CameraStandPoint.h"
#include "game/core/SceneryLayer.h"
#include "game/port/GameManager.h"
#include "game/port/Port.h"
#include "game/port/PortSceneryMesh.h"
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

// With every port at the top level and everything standing, each unlock's camera place sees
// its element: nothing solid between, the camera inside nothing.
TEST_F(PortUnlocksSceneTest, EveryUnlockIsWatchedFromAClearPlace) {
    std::string records;
    for (int id = 1; id <= 7; ++id)
        records += std::string(id > 1 ? "," : "") + R"({"portId":")" + destinationName(Destination(id)) +
                   R"(","xp":0,"level":12})";
    storeSave(R"({"portSaveData":[)" + records + "]}");
    startGame();
    engine->run(3.2, 0.05);
    int checked = 0;
    for (int id = 1; id <= 7; ++id)
        for (auto& element : unlocker(Destination(id)).unlockElements) {
            SCOPED_TRACE(destinationName(Destination(id)) + " " + element->gameObject().name());
            const glm::vec3 eye = element->cameraStandpoint->targetCameraPosition->transform().position();
            const glm::vec3 focus = element->cameraStandpoint->focusPoint->transform().position();
            tw::RaycastHit hit;
            const glm::vec3 line = eye - focus;
            EXPECT_FALSE(tw::Physics::raycast(focus, glm::normalize(line), hit, glm::length(line), kSceneryMask, tw::QueryTriggerInteraction::Ignore));
            EXPECT_FALSE(tw::Physics::checkBox(eye, glm::vec3(0.3f), glm::quat(1, 0, 0, 0), kSceneryMask, tw::QueryTriggerInteraction::Ignore));
            ++checked;
        }
    EXPECT_EQ(checked, 7 * 12);
    EXPECT_FALSE(log.contains(tw::LogLevel::Warning, "An unlock's camera place has no clear view of it"));
}

}  // namespace
