// The small layout aids: copying another rectangle's size, placing content at the top or one
// area height down, and the late re-layout of a row whose content sized itself after start.
#include "UiWidgetFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/ManuallyUpdateLayoutGroup.h"
#include "game/ui/PositionContentObject.h"
#include "game/ui/PositionScrollContentObject.h"
#include "game/ui/SizeRectToOther.h"

using namespace tide;

namespace {

using LayoutAidsTest = twtest::UiWidgetFixture;

TEST_F(LayoutAidsTest, SizeRectToOtherCopiesTheFittedAxesWithPadding) {
    tw::ui::RectTransform& root = canvas();
    // With the paddings set below, the fitted width is 300 + 10 = 310 and the fitted height 700 -
    // 20 = 680, so a negative padding shrinks. An axis that is not fitted keeps the frame's own 40
    // or 50.
    tw::ui::RectTransform& reference = element("List", root, {500, 500}, {300, 700});
    struct Case {
        bool xFit, yFit;
        glm::vec2 expected;
    } cases[] = {{true, true, {310, 680}}, {true, false, {310, 50}}, {false, true, {40, 680}}, {false, false, {40, 50}}};
    for (const Case& c : cases) {
        // A new frame for each case, so an axis left alone shows its starting size and not the
        // result of an earlier case.
        tw::ui::RectTransform& own = element("Frame", root, {500, 500}, {40, 50});
        auto& sizer = own.gameObject().addComponent<SizeRectToOther>();
        sizer.reference = &reference;
        sizer.xFit = c.xFit;
        sizer.yFit = c.yFit;
        sizer.xPadding = 10.0f;
        sizer.yPadding = -20.0f;
        sizer.SizeRect();
        EXPECT_EQ(own.size(), c.expected) << c.xFit << c.yFit;
    }
}

TEST_F(LayoutAidsTest, SizeRectToOtherAppliesWhenCreatedOrEnabledAsTold) {
    tw::ui::RectTransform& root = canvas();
    tw::ui::RectTransform& reference = element("List", root, {500, 500}, {300, 700});
    struct Case {
        // Sizing on awake happens once, so the frame stays at 300 by 700 after the reference
        // grows. Sizing on enable also runs at creation and follows the reference to 320 by 720
        // when enabled again. With both off the frame never changes.
        bool onAwake, onEnable;
        glm::vec2 afterCreation, afterReenabling;
    } cases[] = {{true, false, {300, 700}, {300, 700}},
                 {false, true, {300, 700}, {320, 720}},
                 {false, false, {40, 50}, {40, 50}}};
    for (const Case& c : cases) {
        // The previous case left the reference at 320 by 720.
        reference.setSizeDelta({300, 700});
        tw::ui::RectTransform& own = element("Frame", root, {500, 500}, {40, 50});
        // The component is added while the object is inactive, so its reference and flags are set
        // before awake and enable run.
        own.gameObject().setActive(false);
        auto& sizer = own.gameObject().addComponent<SizeRectToOther>();
        sizer.reference = &reference;
        sizer.onAwake = c.onAwake;
        sizer.b_onEnable = c.onEnable;
        own.gameObject().setActive(true);
        EXPECT_EQ(own.size(), c.afterCreation) << c.onAwake << c.onEnable;
        // The reference changes before the frame is switched off and on, so the final size tells
        // whether enabling measured it again.
        reference.setSizeDelta({320, 720});
        own.gameObject().setActive(false);
        own.gameObject().setActive(true);
        EXPECT_EQ(own.size(), c.afterReenabling) << c.onAwake << c.onEnable;
    }
}

TEST_F(LayoutAidsTest, ContentIsPlacedAtTheTopOrOneAreaHeightDownKeepingItsX) {
    tw::ui::RectTransform& root = canvas();
    for (bool bottom : {false, true}) {
        tw::ui::RectTransform& area = element("Viewport", root, {500, 500}, {400, 600});
        tw::ui::RectTransform& content = element("Content", area, {35, -80}, {400, 2000});
        tw::ui::RectTransform& scrollContent = element("ScrollContent", area, {-5, 90}, {400, 2000});
        // Both placers need their content and origin before they are created, so the area sleeps
        // while they are set up.
        area.gameObject().setActive(false);
        auto& placer = area.gameObject().addComponent<PositionContentObject>();
        placer.contentObject = &content;
        placer.startOrigin = bottom ? PositionContentObject::RectOrigin::BOTTOM : PositionContentObject::RectOrigin::TOP;
        auto& scrollPlacer = area.gameObject().addComponent<PositionScrollContentObject>();
        scrollPlacer.contentObject = &scrollContent;
        scrollPlacer.startOrigin =
            bottom ? PositionScrollContentObject::RectOrigin::BOTTOM : PositionScrollContentObject::RectOrigin::TOP;
        area.gameObject().setActive(true);  // both place when created
        // One area height is 600, the viewport's own height. The content's 2000 plays no part, and
        // the x values 35 and -5 must come through unchanged.
        const float y = bottom ? 600.0f : 0.0f;
        EXPECT_EQ(content.anchoredPosition(), glm::vec2(35, y)) << bottom;
        EXPECT_EQ(scrollContent.anchoredPosition(), glm::vec2(-5, y)) << bottom;

        // Moves the content away as scrolling would, to show that Position can be called again
        // later and restores only the y.
        content.setAnchoredPosition({35, 333});
        placer.Position();
        EXPECT_EQ(content.anchoredPosition(), glm::vec2(35, y)) << bottom;
    }
}

TEST_F(LayoutAidsTest, ARowIsLaidOutAgainOneSecondAfterItsFirstFrame) {
    ui.reset();  // no interface system: only the late fix lays the row out
    tw::ui::RectTransform& root = canvas();
    tw::ui::RectTransform& row = element("DiamondRow", root, {500, 500}, {10, 60});
    auto& group = row.gameObject().addComponent<tw::ui::HorizontalLayoutGroup>();
    group.padding.left = 8.0f;
    tw::ui::RectTransform& amount = element("Amount", row, {0, 0}, {10, 60});
    auto& text = amount.gameObject().addComponent<tw::ui::Text>();
    auto& fitter = amount.gameObject().addComponent<tw::ui::ContentSizeFitter>();
    fitter.horizontalFit = tw::ui::ContentSizeFitter::FitMode::PreferredSize;
    auto& fix = row.gameObject().addComponent<ManuallyUpdateLayoutGroup>();
    fix.myLayoutGroup = &group;
    fix.childContentSizeFitter = &fitter;
    // This frame starts the one-second delay. The text is filled in after it, so a layout done at
    // start could not have known the final width.
    engine->step(twtest::kFrame);
    text.setText("1250");  // filled in after start
    const float wanted = text.preferredWidth();
    // The label starts 10 wide. If the text were no wider than that, the checks before and after
    // the second could not be told apart.
    ASSERT_GT(wanted, 10.0f);

    // The two runs add up to the one second: after 0.9 s the label still has its old width, and
    // after the last 0.1 s it has the fitted one.
    run(0.9);
    EXPECT_FLOAT_EQ(amount.width(), 10.0f);
    run(0.1);
    EXPECT_FLOAT_EQ(amount.width(), wanted);
    // The group's own measure is renewed as well: the label's width plus the left padding of 8.
    EXPECT_FLOAT_EQ(group.preferredWidth(), wanted + 8.0f);
}

}  // namespace
