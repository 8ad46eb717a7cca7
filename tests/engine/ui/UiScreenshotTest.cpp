// Draws a canvas over the 3D picture offscreen (SDL's offscreen driver, no display) and checks
// known pixels: a coloured image where its rectangle lies, a white label's ink inside its
// rectangle and nowhere else, and the camera's background around them. The picture is written
// to a temporary file for a look (its name is printed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/TempPath.h"

namespace {

using namespace tw;
using namespace tw::ui;

constexpr int kWidth = 320, kHeight = 180;

bool near(Color a, Color b, float tolerance = 2.0f / 255.0f) {
    for (int k = 0; k < 3; ++k)
        if (std::abs(a[k] - b[k]) > tolerance) return false;
    return true;
}

TEST(UiScreenshot, ACanvasIsDrawnOverTheSceneWhereItsLayoutPutsIt) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine(std::make_unique<ManualClock>());
    auto render = RenderSystem::createOffscreen(engine, kWidth, kHeight);
    if (!render) GTEST_SKIP() << "no GL context can be made on this machine";
    {
        UiSystem ui(engine, nullptr, render.get());
        const Color sky = hexColor(0x204060), red = hexColor(0xd02020), panel = hexColor(0x101010);
        engine.createObject("Camera").addComponent<Camera>().backgroundColor = sky;

        GameObject& root = engine.createObject("Canvas");
        Canvas& canvas = root.addComponent<Canvas>();
        canvas.referenceResolution = {kWidth, kHeight};  // one unit per pixel
        RectTransform& box = RectTransform::create(engine, "box", &canvas.rectTransform());
        box.setAnchors({0, 0}, {0, 0});
        box.setPivot({0, 0});
        box.setAnchoredPosition({20, 20});
        box.setSizeDelta({100, 60});  // pixels x 20..120, y 100..160 from the top
        box.gameObject().addComponent<ui::Image>().color = red;

        RectTransform& labelRect = RectTransform::create(engine, "label", &canvas.rectTransform());
        labelRect.setAnchors({1, 1}, {1, 1});
        labelRect.setPivot({1, 1});
        labelRect.setAnchoredPosition({-10, -10});
        labelRect.setSizeDelta({160, 70});  // pixels x 150..310, y 10..80 from the top
        labelRect.gameObject().addComponent<ui::Image>().color = panel;
        RectTransform& inkRect = RectTransform::create(engine, "ink", &labelRect);
        inkRect.stretchToParent();
        Text& label = inkRect.gameObject().addComponent<Text>();
        label.style.fontSize = 48;
        label.style.alignment = TextAnchor::MiddleCenter;
        label.setText("<b>$250</b>");

        engine.step(1.0 / 60.0);
        tw::Image shot;
        ASSERT_TRUE(render->readFrame(shot));
        const std::filesystem::path look = twtest::uniqueTempPath("ui-screenshot", ".png");  // kept for a look
        render->saveScreenshot(look.string());
        std::cout << "The interface screenshot is in " << look.string() << "\n";
        ASSERT_EQ(shot.width, kWidth);

        EXPECT_TRUE(near(shot.pixel(5, 5), sky));
        EXPECT_TRUE(near(shot.pixel(70, 130), red));        // inside the image
        EXPECT_TRUE(near(shot.pixel(21, 101), red));        // its corners are where the layout says
        EXPECT_TRUE(near(shot.pixel(119, 159), red));
        EXPECT_TRUE(near(shot.pixel(18, 130), sky));
        EXPECT_TRUE(near(shot.pixel(70, 162), sky));
        EXPECT_TRUE(near(shot.pixel(152, 12), panel));      // the label's panel corner, no ink there

        int ink = 0, stray = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Color c = shot.pixel(x, y);
                if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) {
                    const bool inLabel = x >= 150 && x < 310 && y >= 10 && y < 80;
                    (inLabel ? ink : stray)++;
                }
            }
        EXPECT_GT(ink, 300);  // four bold glyphs at 48 px
        EXPECT_EQ(stray, 0);
    }
}

}  // namespace
