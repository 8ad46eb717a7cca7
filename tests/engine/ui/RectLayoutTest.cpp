// Rectangles placed by anchors, pivot and scale on canvases of two window shapes: the screen
// rectangles must follow from the canvas size the reference-resolution scaling gives.
#include <cmath>

#include "UiTestSupport.h"

namespace uitest {
namespace {

struct Screen {
    glm::vec2 pixels;
    float scale;  // the geometric mean of the width and height ratios, as matching halfway gives
};

// One rectangle to place and the result it should have. The expectation is a plain function
// pointer, so the lambdas in the table cannot capture anything and get the canvas size as their
// argument.
struct Case {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    float localScale;
    /// The expected rectangle in canvas units (y up), given the canvas size.
    Rect (*expected)(glm::vec2 canvas);
};

// The size delta is added to the span between the anchors. The stretched bar spans the full width
// c.x, and -40 with a centred pivot takes 20 off each side. The doubled 100 by 60 rectangle grows
// about its central pivot, reaching 100 and 60 units to either side.
const Case kCases[] = {
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, 1.0f,
     [](glm::vec2) { return Rect{{10, 20}, {110, 70}}; }},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, 1.0f,
     [](glm::vec2 c) { return Rect{c - glm::vec2(210, 110), c - glm::vec2(10, 10)}; }},
    {"bar stretched along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 120}, 1.0f,
     [](glm::vec2 c) { return Rect{{20, 0}, {c.x - 20, 120}}; }},
    {"centred, scaled twice", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 60}, 2.0f,
     [](glm::vec2 c) { return Rect{c * 0.5f - glm::vec2(100, 60), c * 0.5f + glm::vec2(100, 60)}; }},
    {"right half, pivot left", {0.5f, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}, 1.0f,
     [](glm::vec2 c) { return Rect{{c.x * 0.5f, 0}, c}; }},
};

class RectLayout : public UiTest, public testing::WithParamInterface<Screen> {};

TEST_P(RectLayout, ScreenRectanglesFollowAnchorsPivotAndScale) {
    const Screen s = GetParam();
    ui.setScreenSize(s.pixels);
    Canvas& c = canvas();
    engine->step(kFrame);
    // An ASSERT, because the canvas size and every expected rectangle below are computed from this
    // scale. At 1280 by 960 it is about 0.77, which makes the canvas roughly 1663 by 1247 units.
    ASSERT_NEAR(c.scaleFactor(), s.scale, 1e-4f);
    const glm::vec2 canvasSize = s.pixels / s.scale;
    EXPECT_NEAR(c.rectTransform().width(), canvasSize.x, 1e-2f);

    for (const Case& k : kCases) {
        SCOPED_TRACE(k.name);
        RectTransform& r = RectTransform::create(*engine, k.name, &c.rectTransform());
        r.setAnchors(k.anchorMin, k.anchorMax);
        r.setPivot(k.pivot);
        r.setAnchoredPosition(k.position);
        r.setSizeDelta(k.sizeDelta);
        r.transform().setLocalScale(glm::vec3(k.localScale));

        // The flip swaps the vertical edges: the upper edge in canvas units gives the smaller y on
        // screen. At 1920 by 1080 the bottom-left case, y from 20 to 70, becomes y from 1010 to
        // 1060.
        const Rect units = k.expected(canvasSize);
        // Canvas units -> pixels, then y flipped to the window's top-left origin.
        const Rect want{{units.min.x * s.scale, s.pixels.y - units.max.y * s.scale},
                        {units.max.x * s.scale, s.pixels.y - units.min.y * s.scale}};
        const Rect got = r.screenRect();
        EXPECT_NEAR(got.min.x, want.min.x, 0.01f);
        EXPECT_NEAR(got.min.y, want.min.y, 0.01f);
        EXPECT_NEAR(got.max.x, want.max.x, 0.01f);
        EXPECT_NEAR(got.max.y, want.max.y, 0.01f);
        EXPECT_TRUE(r.containsScreenPoint(want.center()));
        // Two pixels past the right and lower edges, far enough that rounding at the border cannot
        // decide the result.
        EXPECT_FALSE(r.containsScreenPoint(want.max + glm::vec2(2.0f)));
    }
}

INSTANTIATE_TEST_SUITE_P(TwoAspects, RectLayout,
                         testing::Values(Screen{{1920, 1080}, 1.0f},
                                         // 4:3: sqrt(1280/1920 · 960/1080)
                                         Screen{{1280, 960}, std::sqrt((1280.0f / 1920.0f) * (960.0f / 1080.0f))},
                                         // a tall phone held sideways, 19.5:9
                                         Screen{{2340, 1080}, std::sqrt(2340.0f / 1920.0f)}));

TEST_F(UiTest, ScreenPositionPlacesThePivotUnderAScaledParent) {
    ui.setScreenSize({1280, 960});
    Canvas& c = canvas();
    engine->step(kFrame);
    RectTransform& parent = element("parent", c.rectTransform(), {300, 200}, {400, 300});
    parent.transform().setLocalScale(glm::vec3(1.5f));
    RectTransform& child = element("child", parent, {0, 0}, {50, 50}, {1, 1});

    // The target is the middle of the window. To hit it, the position must be converted back
    // through both the canvas scale and the parent's scale of 1.5; leaving out either would put
    // the child elsewhere.
    child.setScreenPosition({640, 480});
    EXPECT_NEAR(child.screenRect().center().x, 640.0f, 1e-3f);
    EXPECT_NEAR(child.screenRect().center().y, 480.0f, 1e-3f);
    EXPECT_NEAR(child.screenRect().width(), 50.0f * 1.5f * c.scaleFactor(), 1e-3f);
}

TEST_F(UiTest, StretchingKeepsToTheParentWhenItChangesSize) {
    Canvas& c = canvas();
    RectTransform& panel = element("panel", c.rectTransform(), {500, 500}, {600, 400});
    RectTransform& fill = RectTransform::create(*engine, "fill", &panel);
    fill.stretchToParent();
    EXPECT_EQ(fill.size(), glm::vec2(600, 400));
    panel.setSizeDelta({300, 100});
    // No frame runs after the parent's change, so the size has to follow from the parent when it
    // is read. The offsets then move each edge 10 units inwards: 300 - 20 = 280 and 100 - 20 = 80.
    EXPECT_EQ(fill.size(), glm::vec2(300, 100));
    fill.setOffsetMin({10, 10});
    fill.setOffsetMax({-10, -10});
    EXPECT_EQ(fill.size(), glm::vec2(280, 80));
    // Sets the resulting width itself, not an amount added to the parent's 300 units.
    fill.setSizeWithCurrentAnchors(Axis::Horizontal, 50);
    EXPECT_EQ(fill.size().x, 50.0f);
}

}  // namespace
}  // namespace uitest
