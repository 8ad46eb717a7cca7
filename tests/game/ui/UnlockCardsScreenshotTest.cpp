// The level cards drawn offscreen: shown for a port at level 3, the card in the middle of the
// list carries the third picture. The picture is written to a temporary file for a look.
#include <gtest/gtest.h>

#include <iostream>

#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SnapScrollView.h"
#include "game/progression/LevelingSystem.h"
#include "game/progression/VisualScrollRectLevelElementUnlocker.h"
#include "game/content/screens/UnlockCardsScreen.h"
#include "support/GameFixture.h"
#include "support/OffscreenUi.h"
#include "support/TempPath.h"

using namespace tide;

namespace {

class UnlockCardsScreenshotTest : public twtest::GameFixture {};

TEST_F(UnlockCardsScreenshotTest, TheCardOfThePortsLevelStandsInTheMiddle) {
    twtest::OffscreenUi screen(*engine);
    if (!screen.render) GTEST_SKIP() << "no GL context can be made on this machine";
    tw::RenderSystem* render = screen.render.get();
    VisualScrollRectLevelElementUnlocker& cards = buildUnlockCards(*engine, screen.canvas->rectTransform());
    // Card k's picture: pure red, green or blue by k mod 3, so neighbours differ.
    std::vector<std::shared_ptr<tw::Texture>> pictures;
    for (int k = 0; k < 12; ++k) {
        auto t = std::make_shared<tw::Texture>(8, 8, tw::TextureFormat::RGBA8);
        std::vector<tw::Color> texels(64, tw::Color(k % 3 == 0, k % 3 == 1, k % 3 == 2, 1.0f));
        t->setPixels(texels);
        t->apply();
        pictures.push_back(t);
    }
    auto& port = engine->createObject("Port").addComponent<LevelingSystem>();
    port.DoSetSavedProgress(0, 3);
    engine->step(1.0 / 30.0);
    cards.SetLevelingSystem(&port);
    cards.SetUnlockImages(pictures);
    cards.DoShow();
    engine->run(1.0, 1.0 / 30.0);
    const auto look = twtest::uniqueTempPath("unlock-cards", ".png");
    render->saveScreenshot(look.string());
    std::cout << "The level cards picture is in " << look.string() << "\n";

    tw::Image frame;
    ASSERT_TRUE(render->readFrame(frame));
    const tw::ui::Rect list = cards.ch->getComponent<tw::ui::RectTransform>()->screenRect();
    const tw::Color middle = frame.pixel(int(list.center().x), int(list.center().y) - 10);
    EXPECT_GT(middle.b, 0.8f);  // card 3 (k = 2) is blue
    EXPECT_LT(middle.r, 0.2f);
    EXPECT_LT(middle.g, 0.2f);
}

}  // namespace
