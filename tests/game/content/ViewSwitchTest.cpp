// The sailing view switch: a tap on it, through the real pointer routing, moves the camera to
// the ship's next view and the picture changes.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputDriver.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/port/GameManager.h"
#include "game/input/InterfaceLocator.h"
#include "game/ship/Ship.h"
#include "support/GameFixture.h"

namespace {

class ViewSwitchTest : public twtest::GameFixture {};

// Samples every fourth pixel both ways, 14,400 of them at 640 by 360, and counts those whose three
// channel differences add up to more than 0.15. The size is taken from a, so b must be at least as
// large.
int differingPixels(const tw::Image& a, const tw::Image& b) {
    int differing = 0;
    for (int y = 0; y < a.height; y += 4)
        for (int x = 0; x < a.width; x += 4) {
            tw::Color p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.15f) ++differing;
        }
    return differing;
}

TEST_F(ViewSwitchTest, TappingTheViewButtonMovesTheCameraToTheNextView) {
    auto render = tw::RenderSystem::createOffscreen(*engine, 640, 360);
    if (!render) GTEST_SKIP() << "no GL context can be made on this machine";
    tw::InputSystem input(*engine);
    auto ui = std::make_unique<tw::ui::UiSystem>(*engine, &input.pointers(), render.get());
    tw::ScriptedInputDriver driver(input, tide::interfaceLocator(*engine));
    startGame();
    engine->run(2.0, 1.0 / 30.0);
    tw::Image before, after, settled;
    ASSERT_TRUE(render->readFrame(before));
    engine->run(1.0, 1.0 / 30.0);
    ASSERT_TRUE(render->readFrame(settled));
    // The drift is measured over one second, the same time the tap gets below, so both counts hold
    // a like amount of wave movement.
    const int drift = differingPixels(before, settled);  // waves move on their own

    driver.tap("SwitchViewButton");
    engine->run(1.0, 1.0 / 30.0);
    ASSERT_TRUE(render->readFrame(after));
    // The bar scales with the sea's own movement: a drift of 100 samples asks for more than 500.
    // The fixed 200 keeps a nearly still picture from passing on a handful of changed samples.
    EXPECT_GT(differingPixels(settled, after), drift * 3 + 200);

    // Each tap goes one view on, round to the first.
    ASSERT_NE(tide::GameManager::instance(), nullptr);
    tide::Ship* ship = tide::GameManager::instance()->cl_activeShip.get();
    ASSERT_NE(ship, nullptr);
    const int views = static_cast<int>(ship->arr_cameraStandpoints.size());
    ASSERT_GE(views, 2);
    const int first = ship->standPointViewIndexNr;
    // One tap per view must end where it began: with three views and first at 1, the index goes 2,
    // 0, 1.
    for (int i = 1; i <= views; ++i) {
        driver.tap("SwitchViewButton");
        engine->run(0.1, 1.0 / 30.0);
        EXPECT_EQ(ship->standPointViewIndexNr, (first + i) % views);
    }
    engine->quit();
    ui.reset();
}

}  // namespace
