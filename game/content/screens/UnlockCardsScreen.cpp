/*
 * Builds the panel of level cards under a given parent and returns its controller. The controller
 * goes on first and takes its timings from the unlock record, then the card row is made
 * scrollable, then one card per level is stamped from the layout's template. Switching the root on
 * comes last because the controller gathers the cards at that moment.
 */
#include "game/content/screens/UnlockCardsScreen.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SnapScrollView.h"
#include "engine/ui/Text.h"
#include "game/progression/LevelRule.h"
#include "game/progression/PortUnlocks.h"
#include "game/progression/VisualScrollRectLevelElementUnlocker.h"
#include "game/progression/VisualUnlockElementImage.h"
#include "game/ui/ScreenLoader.h"
#include "game/core/AssetRecords.h"

namespace tide {

VisualScrollRectLevelElementUnlocker& buildUnlockCards(tw::Engine& engine, tw::ui::RectTransform& parent,
                                                       UnlockCardsClose close) {
    VisualScrollRectLevelElementUnlocker* panel = nullptr;
    tw::ui::BuiltScreen screen =
        loadScreen(engine, "ui/UnlockCards", &parent, {{"close_unlock_cards", [&panel] { if (panel) panel->DoClose(); }}});
    tw::ui::RectTransform* root = screen.find("UnlockCards");
    // Without an "UnlockCards" node the controller sits on the root, so the caller still gets a
    // panel back.
    tw::GameObject& owner = root ? root->gameObject() : screen.root->gameObject();
    panel = &owner.addComponent<VisualScrollRectLevelElementUnlocker>();
    const PortUnlocks& unlocks = AssetRecords::get().record<PortUnlocks>();  // the card timings come with the unlocks
    panel->tuning = unlocks.tuning;
    panel->animationTime = unlocks.tuning.cardFadeSeconds;
    panel->canvasRoot = &owner.addComponent<tw::ui::CanvasGroup>();
    // The page that hosts the panel closes it, so a second button would be redundant.
    if (close == UnlockCardsClose::ByPage)
        if (tw::ui::RectTransform* button = screen.find("Unlock Cards Close Button")) button->gameObject().setActive(false);
    tw::ui::RectTransform* list = screen.find("CardList");
    tw::ui::RectTransform* cards = screen.find("CardList/Cards");
    // Scrolling needs both the viewport and the row inside it; if either is missing, the panel's
    // scroll pointer is not set here.
    if (list && cards) {
        list->gameObject().addComponent<tw::ui::RectMask>();
        // The row takes its width from its cards, which are added further down, so the scroll
        // range follows their number.
        cards->gameObject().addComponent<tw::ui::ContentSizeFitter>().horizontalFit =
            tw::ui::ContentSizeFitter::FitMode::PreferredSize;
        auto& scroll = list->gameObject().addComponent<tw::ui::SnapScrollView>();
        scroll.content = cards;
        scroll.keepFilled = true;  // the row of cards stays centred on the screen at either end
        panel->ch = &scroll;
    }
    // Levels count from 1 and the last one is included, so the cards run from "Card 1" to "Card "
    // plus kMaxPortLevel.
    for (int level = 1; level <= kMaxPortLevel; ++level) {
        tw::ui::RectTransform* card = screen.instantiate(engine, "Card", "Card " + std::to_string(level));
        // Every card comes from the same template, so one failure ends the loop.
        if (!card) break;
        auto& info = card->gameObject().addComponent<VisualUnlockElementImage>();
        // Must match the name given to the copy above, as the card's parts are found through it:
        // level 3 reads "Card 3/Title".
        const std::string path = "Card " + std::to_string(level);
        info.myImage = componentAt<tw::ui::Image>(screen, path + "/Picture");
        info.levelText = componentAt<tw::ui::Text>(screen, path + "/LevelBadge/Number");
        info.titleText = componentAt<tw::ui::Text>(screen, path + "/Title");
        if (tw::ui::RectTransform* cover = screen.find(path + "/Locked")) info.lockedCover = &cover->gameObject();
    }
    // Switched on once, so the panel gathers its cards; it stays invisible until shown.
    screen.root->gameObject().setActive(true);
    return *panel;
}

}  // namespace tide
