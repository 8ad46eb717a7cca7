// The level cards after a delivery: whatever the port's level, the row of cards stands in the
// middle of the screen with the level's card in it, and each card says what its level unlocks.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SnapScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/progression/LevelingSystem.h"
#include "game/progression/VisualScrollRectLevelElementUnlocker.h"
#include "game/progression/VisualUnlockElementImage.h"
#include "game/content/screens/UnlockCardsScreen.h"
#include "support/TestEngine.h"

using namespace tide;
using tw::ui::Rect;

namespace {

TEST(UnlockCardsLayout, TheRowOfCardsIsCentredWithTheLevelsCardInItAndEachCardSaysWhatItUnlocks) {
    for (glm::vec2 window : {glm::vec2(1280, 720), glm::vec2(1920, 1080)}) {
        // Level 1 has no card before it to fill the left side, which makes it the hard case for
        // centring; the higher levels need the row to scroll. A fresh engine for each case keeps
        // one scroll position from reaching the next.
        for (int level : {1, 2, 3, 6, 11, 12}) {
            SCOPED_TRACE(std::to_string(int(window.x)) + " wide, level " + std::to_string(level));
            auto engine = twtest::makeTestEngine();
            tw::ui::UiSystem ui(*engine, nullptr);
            ui.setScreenSize(window);
            auto& canvas = engine->createObject("Canvas").addComponent<tw::ui::Canvas>();
            VisualScrollRectLevelElementUnlocker& cards = buildUnlockCards(*engine, canvas.rectTransform());
            auto& port = engine->createObject("Port").addComponent<LevelingSystem>();
            port.DoSetSavedProgress(0, level);
            engine->step(1.0 / 30.0);
            ui.layoutAll();
            cards.SetLevelingSystem(&port);
            cards.SetUnlockTitles({"Shed", "Trees"});
            cards.DoShow();
            // One second of frames gives the scrolling time to settle. The layout is redone after
            // each step so that the rectangles read below match the last movement.
            for (int i = 0; i < 30; ++i) {
                engine->step(1.0 / 30.0);
                ui.layoutAll();
            }
            const Rect view = cards.ch->getComponent<tw::ui::RectTransform>()->screenRect();
            // Starts inside out so that the first visible card sets both corners. Cards at 400 to
            // 600 and 620 to 820 give 400 to 820, centre 610. With no card in view the centre
            // stays at 0 and the centring check fails.
            Rect shown{{1e9f, 1e9f}, {-1e9f, -1e9f}};
            bool levelCardInView = false;
            for (size_t i = 0; i < cards.unlockImages.size(); ++i) {
                const Rect card = cards.unlockImages[i]->getComponent<tw::ui::RectTransform>()->screenRect();
                // A card that merely touches the edge of the view counts as outside; one that is
                // partly visible counts with its full width.
                if (card.max.x <= view.min.x || card.min.x >= view.max.x) continue;
                shown.min = glm::min(shown.min, card.min);
                shown.max = glm::max(shown.max, card.max);
                // Card i belongs to level i + 1, so level 3 looks at index 2. The card must be
                // wholly in view, with one pixel of slack for rounding.
                if (int(i) + 1 == level) levelCardInView = card.min.x >= view.min.x - 1 && card.max.x <= view.max.x + 1;
            }
            EXPECT_NEAR(view.center().x, window.x * 0.5f, 1.0f);
            EXPECT_NEAR(shown.center().x, window.x * 0.5f, 2.0f) << "the cards crowd one side";
            EXPECT_TRUE(levelCardInView);
            EXPECT_EQ(cards.unlockImages[1]->titleText->text(), "Trees");
        }
    }
}

}  // namespace
