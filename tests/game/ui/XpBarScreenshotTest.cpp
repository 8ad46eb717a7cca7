// The experience bar drawn offscreen: at 50 of 400 XP the fill covers an eighth of the track,
// from its left end, and the level-up frame shows the grown bar with its sparks. Both pictures
// are written to temporary files for a look (their names are printed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/progression/LevelingSystem.h"
#include "game/content/screens/XpBarScreen.h"
#include "support/GameFixture.h"
#include "support/OffscreenUi.h"
#include "support/TempPath.h"

using namespace tide;

namespace {

class XpBarScreenshotTest : public twtest::GameFixture {
protected:
    void save(tw::RenderSystem& render, const char* name) {
        const auto look = twtest::uniqueTempPath(name, ".png");
        render.saveScreenshot(look.string());
        std::cout << "The experience bar picture is in " << look.string() << "\n";
    }
};

/// The fill colour "good" (#88ff25) where the bar is drawn.
bool isFill(tw::Color c) { return c.g > 0.85f && c.r > 0.4f && c.r < 0.65f && c.b < 0.3f; }

TEST_F(XpBarScreenshotTest, TheFillCoversTheShareOfTheThresholdReached) {
    twtest::OffscreenUi screen(*engine);
    if (!screen.render) GTEST_SKIP() << "no GL context can be made on this machine";
    tw::RenderSystem* render = screen.render.get();
    LevelingSystemProgress& bar =
        buildXpBar(*engine, screen.canvas->rectTransform(), LevelingSystemProgress::UpdateMode::Buffer);
    auto& port = engine->createObject("Port").addComponent<LevelingSystem>();
    port.DoSetSavedProgress(250, 1);
    bar.SetLevelingSystem(&port);
    engine->run(1.2, 1.0 / 30.0);
    port.AddExperience(100);
    bar.DoPlayUnlockBuffer(nullptr);
    engine->run(1.15, 1.0 / 30.0);  // the bar is full under level 2 and bouncing
    save(*render, "xp-bar-level-up");
    EXPECT_GT(bar.xpSlider->transform().localScale().x, 1.05f);
    engine->run(3.0, 1.0 / 30.0);  // settled at 50 of 400
    save(*render, "xp-bar");

    tw::Image frame;
    ASSERT_TRUE(render->readFrame(frame));
    const tw::ui::Rect track = bar.xpSlider->rectTransform().screenRect();
    const int row = int(track.center().y);
    int fill = 0, firstFill = -1;
    for (int x = int(track.min.x) - 10; x < int(track.max.x) + 10; ++x)
        if (isFill(frame.pixel(x, row))) {
            ++fill;
            if (firstFill < 0) firstFill = x;
        }
    EXPECT_NEAR(fill, track.size().x / 8.0f, 3.0f);
    EXPECT_NEAR(firstFill, track.min.x, 2.0f);
}

}  // namespace
