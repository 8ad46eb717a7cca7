// Views that fade through their canvas group (screen views and popups) and the sliding drawer.
#include "UiWidgetFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/Drawer.h"
#include "game/ui/Popup.h"
#include "game/ui/ScreenView.h"

using namespace tide;

namespace {

class FadingViewsTest : public twtest::UiWidgetFixture {
protected:
    /// An inactive element with a canvas group at `alpha`, so a widget added to it is set up
    /// before it is created.
    tw::ui::CanvasGroup& dormantGroup(const char* name, float alpha) {
        tw::ui::RectTransform& r = element(name, canvas(), {300, 300}, {200, 200});
        r.gameObject().setActive(false);
        auto& group = r.gameObject().addComponent<tw::ui::CanvasGroup>();
        group.alpha = alpha;
        return group;
    }
    // This and the next helper are not opposites: each needs both flags to agree, so a group with
    // just one of them set satisfies neither.
    static bool takesPointer(const tw::ui::CanvasGroup& g) { return g.interactable && g.blocksRaycasts; }
    static bool letsPointerThrough(const tw::ui::CanvasGroup& g) { return !g.interactable && !g.blocksRaycasts; }
};

TEST_F(FadingViewsTest, AScreenViewTakesThePointerOnlyWhenCreatedFullyShown) {
    // 0.99 looks fully shown but must not count: only an alpha of exactly 1 takes the pointer.
    for (float alpha : {1.0f, 0.99f, 0.0f}) {
        tw::ui::CanvasGroup& group = dormantGroup("Page", alpha);
        group.gameObject().addComponent<ScreenView>();
        // Activation is what creates the view, so it reads the alpha chosen above.
        group.gameObject().setActive(true);
        EXPECT_EQ(takesPointer(group), alpha == 1.0f) << alpha;
        EXPECT_EQ(letsPointerThrough(group), alpha != 1.0f) << alpha;
    }
}

TEST_F(FadingViewsTest, AScreenViewFadesFromTheOppositeEndAndTakesThePointerWhenDone) {
    tw::ui::CanvasGroup& group = dormantGroup("Page", 1.0f);
    auto& view = group.gameObject().addComponent<ScreenView>();
    group.gameObject().setActive(true);

    int shown = 0;
    view.DoShow([&] { ++shown; });  // already shown: it blinks
    // The fade lasts 0.7 s. After 0.05 s alpha is about 0.05 / 0.7 = 0.07, at 0.65 s the callback
    // is still due, and at 0.7 s it has run.
    run(0.05);
    EXPECT_LT(group.alpha, 0.1f);
    run(0.6);
    EXPECT_EQ(shown, 0);
    run(0.05);
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(takesPointer(group));

    int hidden = 0;
    view.DoHide([&] { ++hidden; });
    // Half of the 0.7 s, so alpha is about 0.5. The view keeps the pointer until the fade ends,
    // unlike a popup, which gives it up as soon as hiding starts.
    run(0.35);
    EXPECT_TRUE(takesPointer(group));  // until the fade is done
    EXPECT_NEAR(group.alpha, 0.5f, 0.01f);
    run(0.35);
    EXPECT_EQ(hidden, 1);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    EXPECT_TRUE(letsPointerThrough(group));

    // A null callback is allowed. After 0.05 s alpha has only dropped to about 0.93, which shows
    // that the fade restarted from 1 and not from the current 0.
    view.DoHide(nullptr);  // hidden already: fades from 1 again, without a callback
    run(0.05);
    EXPECT_GT(group.alpha, 0.9f);
}

TEST_F(FadingViewsTest, APopupCoversItsParentHidesWhenCreatedAndSwitchesThePointerAtOnce) {
    tw::ui::CanvasGroup& group = dormantGroup("Popup", 1.0f);
    auto& popup = group.gameObject().addComponent<Popup>();
    group.gameObject().setActive(true);
    auto& rect = tw::ui::RectTransform::of(group.gameObject());
    // Anchors at the parent's corners with zero offsets make the popup as large as its parent,
    // replacing the 200 by 200 it was given.
    EXPECT_EQ(rect.anchorMin(), glm::vec2(0.0f));
    EXPECT_EQ(rect.anchorMax(), glm::vec2(1.0f));
    EXPECT_EQ(rect.offsetMin(), glm::vec2(0.0f));
    EXPECT_EQ(rect.offsetMax(), glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    EXPECT_TRUE(letsPointerThrough(group));

    popup.DoShow();
    EXPECT_TRUE(takesPointer(group));
    run(0.35);
    EXPECT_NEAR(group.alpha, 0.5f, 0.01f);
    popup.DoHide();  // mid-fade: fades back from where it is
    EXPECT_TRUE(letsPointerThrough(group));
    // A whole fade length, so the way back from half is over, and so is whatever the interrupted
    // show had left to run.
    run(0.7);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);

    popup.DoShow();
    run(0.3);
    // The show has 0.4 s left at this point. Unless it is cancelled, it would raise alpha again
    // during the 0.7 s that follow.
    popup.DoHideInstant();
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    run(0.7);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);  // the show's fade does not come back
}

// The menu stays inactive until the drawer has its panel, background and image, because activating
// it creates the drawer, which then puts the panel in its closed place.
class DrawerTest : public twtest::UiWidgetFixture {
protected:
    void SetUp() override {
        UiWidgetFixture::SetUp();
        tw::ui::RectTransform& root = canvas("Shop");
        tw::ui::RectTransform& menu = element("UpgradeMenu", root, {0, 0}, {0, 0});
        menu.gameObject().setActive(false);
        bg = &element("Background", menu, {960, 540}, {1920, 1080});
        image = &bg->gameObject().addComponent<tw::ui::Image>();
        // This alpha is the background's level when open. Being neither 0 nor 1, it shows that the
        // drawer fades back to the image's own value.
        image->color = {0, 0, 0, 0.2f};
        panel = &element("Slider", menu, {0, 540}, {500, 1080});
        drawer = &menu.gameObject().addComponent<Drawer>();
        drawer->sliderRoot = panel;
        drawer->background = &bg->gameObject();
        drawer->bgImage = image;
        menu.gameObject().setActive(true);
        engine->step(twtest::kFrame);
    }
    float x() const { return panel->anchoredPosition().x; }
    bool backgroundShown() const { return bg->gameObject().activeSelf(); }

    tw::ui::RectTransform* bg = nullptr;
    tw::ui::RectTransform* panel = nullptr;
    tw::ui::Image* image = nullptr;
    Drawer* drawer = nullptr;
};

TEST_F(DrawerTest, ItStartsClosedOutOfSightWithoutBackground) {
    EXPECT_FLOAT_EQ(x(), -600.0f);  // its 500 width and a margin of 100 left of the edge
    EXPECT_FALSE(backgroundShown());
    EXPECT_FALSE(drawer->opened);
}

TEST_F(DrawerTest, TogglingTwiceSlidesInAndBackAndTheBackgroundGoesWhenItsFadeEnds) {
    drawer->ToggleSlide();
    EXPECT_TRUE(drawer->opened);
    EXPECT_TRUE(backgroundShown());
    run(0.35);
    EXPECT_GT(x(), -300.0f);  // eased out: past half way at half time
    EXPECT_LT(x(), 0.0f);
    run(0.35);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_FLOAT_EQ(image->color.a, 0.2f);

    drawer->ToggleSlide();
    EXPECT_FALSE(drawer->opened);
    // 0.7 / 1.5 is about 0.467 s, so 0.45 s falls just before the end and the further 0.05 s just
    // after it. The background must stay active until then, or its fade would be cut off.
    run(0.45);  // closing takes 0.7 / 1.5 s
    EXPECT_TRUE(backgroundShown());
    EXPECT_GT(image->color.a, 0.0f);
    run(0.05);
    EXPECT_FLOAT_EQ(x(), -600.0f);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    EXPECT_FALSE(backgroundShown());
}

TEST_F(DrawerTest, AToggleMidSlideTakesOverTheMove) {
    drawer->ToggleSlide();
    run(0.2);
    drawer->ToggleSlide();  // closes before it was fully open
    // Longer than a complete opening, so if the first slide were still running it would have
    // pulled the panel back to 0 by now.
    run(1.0);
    EXPECT_FLOAT_EQ(x(), -600.0f);
    EXPECT_FALSE(backgroundShown());

    drawer->ToggleSlide();
    run(1.0);
    drawer->ToggleSlide();
    run(0.2);
    // The closing fade was going to switch the background off when it ended. Reopening has to
    // cancel that too, or the drawer would stand open without its background.
    drawer->ToggleSlide();  // opens again while the background fades out
    run(1.0);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_TRUE(backgroundShown());
    EXPECT_FLOAT_EQ(image->color.a, 0.2f);
}

}  // namespace
