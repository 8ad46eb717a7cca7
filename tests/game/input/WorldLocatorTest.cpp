// A scripted tap on a world object by its name finds the one of that name the camera shows, when
// others of the same name lie out of view (every order has its "Container 0").
#include "engine/render/Camera.h"
#include "game/camera/GameCamera.h"
#include "game/camera/SmoothFollow.h"
#include "game/input/WorldLocator.h"
#include "support/GameFixture.h"

namespace {

class WorldLocatorTest : public twtest::GameFixture {};

TEST_F(WorldLocatorTest, TheNamedObjectInViewIsFoundPastOthersOfItsName) {
    tw::Engine& engine = *this->engine;
    tw::GameObject& cameraObject = engine.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition({0, 10, -20});
    cameraObject.transform().lookAt({0, 0, 0});
    tw::Camera& camera = cameraObject.addComponent<tw::Camera>();
    cameraObject.addComponent<tide::SmoothFollow>();
    cameraObject.addComponent<tide::GameCamera>();
    engine.createObject("Container 0").transform().setPosition({0, 0, -60});  // behind the camera
    engine.createObject("Container 0").transform().setPosition({500, 0, 0});  // far off to the side
    tw::GameObject& seen = engine.createObject("Container 0");
    seen.transform().setPosition({2, 0, 0});
    engine.step(0.02);
    const auto found = tide::worldLocator(engine)("Container 0");
    ASSERT_TRUE(found);
    const glm::vec3 expected = camera.worldToScreenPoint(seen.transform().position());
    EXPECT_NEAR(found->centre.x, expected.x, 0.5f);
    EXPECT_NEAR(found->centre.y, expected.y, 0.5f);
    EXPECT_FALSE(tide::worldLocator(engine)("Container 9"));
}

}  // namespace
