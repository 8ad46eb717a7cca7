#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/content/GameScene.h"
#include "game/core/LevelLoader.h"
#include "support/GameFixture.h"

namespace {

class GameScreenshotTest : public twtest::GameFixture {};

// The game scene rendered offscreen: the money label is drawn inside the rectangle the layout
// gives it, light digits on its dark panel, with the scene around it.
TEST_F(GameScreenshotTest, TheMoneyLabelIsDrawnWhereTheLayoutPutsIt) {
    auto render = tw::RenderSystem::createOffscreen(*engine, 960, 540);
    if (!render) GTEST_SKIP() << "no GL context can be made on this machine";
    tw::InputSystem input(*engine);
    auto ui = std::make_unique<tw::ui::UiSystem>(*engine, &input.pointers(), render.get());
    startGame();
    engine->run(0.5, 1.0 / 30.0);

    tw::GameObject* counter = engine->find("MoneyCounter");
    ASSERT_NE(counter, nullptr);
    tw::ui::Rect box = tw::ui::RectTransform::of(*counter).screenRect();
    EXPECT_GT(box.min.x, 960 * 0.6f);  // top right
    EXPECT_LT(box.max.y, 540 * 0.25f);
    tw::Image frame;
    ASSERT_TRUE(render->readFrame(frame));
    int light = 0, dark = 0;
    for (int y = int(box.min.y); y < int(box.max.y); ++y)
        for (int x = int(box.min.x); x < int(box.max.x); ++x) {
            tw::Color c = frame.pixel(x, y);
            if (c.r > 0.85f && c.g > 0.85f && c.b > 0.85f) ++light;
            if (c.r < 0.45f && c.b < 0.6f) ++dark;
        }
    EXPECT_GT(light, 40);  // the digits "$0"
    EXPECT_GT(dark, 400);  // the panel behind them
    tw::Color beside = frame.pixel(int(box.min.x) - 200, int(box.center().y));
    EXPECT_GT(beside.b, 0.5f);  // beside the label: the sea or the sky, neither panel nor digits
    EXPECT_LT(beside.r, 0.8f);
    engine->quit();
    ui.reset();  // before the render system it draws with
}

}  // namespace
