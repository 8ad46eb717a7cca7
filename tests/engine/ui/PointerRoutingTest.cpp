// Pointer routing: the top-most element takes the press, used events stop bubbling, a
// non-interactable button gets no click, canvas groups block or let the pointer through,
// drags begin past the threshold and add up to the move, and two fingers act independently.
#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"

namespace uitest {
namespace {

using Log = std::vector<std::string>;

struct Clicks {
    int count = 0;
    void hit() { ++count; }
};

Button& clickCounter(Image& img, Clicks& clicks) {
    Button& b = img.gameObject().addComponent<Button>();
    b.onClick.addListener(Handler<>::bind(&clicks, &Clicks::hit));
    return b;
}

TEST_F(UiTest, TheTopMostElementTakesThePress) {
    // Two overlapping buttons on one canvas (the later sibling draws on top), and a third on a
    // canvas made earlier but sorted above it.
    Canvas& low = canvas("low", 0);
    Canvas& high = canvas("high", 5);
    Clicks a, b, top;
    clickCounter(image("a", low.rectTransform(), {300, 300}, {200, 200}), a);
    clickCounter(image("b", low.rectTransform(), {400, 300}, {200, 200}), b);
    clickCounter(image("top", high.rectTransform(), {900, 300}, {200, 200}), top);
    clickCounter(image("under top", low.rectTransform(), {900, 300}, {200, 200}), a);

    tap(screen({250, 300}));  // a only
    tap(screen({350, 300}));  // a and b overlap: b is drawn later
    tap(screen({900, 300}));  // the higher canvas wins though it came first in no order
    tap(screen({1500, 800}));  // nothing there
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(b.count, 1);
    EXPECT_EQ(top.count, 1);
}

TEST_F(UiTest, ATouchSurfaceTakesOnlyTheTapsNoOtherElementOfItsCanvasTakes) {
    // A page's button, a later page's full-screen surface over it, and a canvas above both.
    Canvas& c = canvas("pages", 0);
    Canvas& above = canvas("above", 5);
    Clicks button, surface, top;
    clickCounter(image("button", c.rectTransform(), {300, 300}, {200, 200}), button);
    Image& drag = image("surface", c.rectTransform(), {960, 540}, {1920, 1080});
    drag.touchSurface = true;
    clickCounter(drag, surface);
    clickCounter(image("top", above.rectTransform(), {1500, 300}, {200, 200}), top);

    tap(screen({300, 300}));    // the button under the surface
    tap(screen({900, 700}));    // nothing but the surface
    tap(screen({1500, 300}));   // a higher canvas still comes first
    EXPECT_EQ(button.count, 1);
    EXPECT_EQ(surface.count, 1);
    EXPECT_EQ(top.count, 1);
}

TEST_F(UiTest, AUsedEventStopsBubblingToParents) {
    for (bool childUses : {false, true}) {
        SCOPED_TRACE(childUses ? "child uses the press" : "child lets it bubble");
        Log log;
        Canvas& c = canvas();
        RectTransform& panel = element("panel", c.rectTransform(), {500, 500}, {400, 400});
        panel.gameObject().addComponent<Probe>(log, "panel");
        RectTransform& item = element("item", panel, {200, 200}, {100, 100});
        item.gameObject().addComponent<Image>();
        item.gameObject().addComponent<Probe>(log, "item").useDown = childUses;

        down(screen({500, 500}));
        const Log wanted = childUses ? Log{"item:down"} : Log{"item:down", "panel:down"};
        EXPECT_EQ(log, wanted);
        up(screen({500, 500}));
        engine->destroy(c.gameObject());
        engine->step(kFrame);
    }
}

TEST_F(UiTest, SubscribersOfPointerEventsCanStopTheBubbleToo) {
    Canvas& c = canvas();
    Log log;
    RectTransform& panel = element("panel", c.rectTransform(), {500, 500}, {400, 400});
    panel.gameObject().addComponent<Probe>(log, "panel");
    Image& img = image("item", panel, {200, 200}, {100, 100});
    PointerEvents& events = img.gameObject().addComponent<PointerEvents>();
    struct Latch {
        glm::vec2 at{-1.0f};
        void onDown(PointerEventData& e) {
            at = e.position;
            e.use();
        }
    } latch;
    events.pointerDown.add(&latch, &Latch::onDown);
    down({510, 575});
    EXPECT_EQ(latch.at, glm::vec2(510, 575));
    EXPECT_TRUE(log.empty());
}

TEST_F(UiTest, ANonInteractableButtonGetsNoClickAndLetsThePressPass) {
    Canvas& c = canvas();
    Log log;
    RectTransform& panel = element("panel", c.rectTransform(), {500, 500}, {400, 400});
    panel.gameObject().addComponent<Probe>(log, "panel");
    Clicks clicks;
    Image& img = image("button", panel, {200, 200}, {100, 100});
    Button& button = clickCounter(img, clicks);
    int presses = 0;
    button.onPress.add(Handler<PointerEventData&>::keyed(this, 0, [&](PointerEventData&) { ++presses; }));

    tap(screen({500, 500}));
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(log.empty());  // the interactable button used the press and the click

    button.setInteractable(false);
    tap(screen({500, 500}));
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(img.tint, button.colors.disabled);
    EXPECT_EQ(log, (Log{"panel:down", "panel:up", "panel:click"}));

    button.setInteractable(true);
    panel.gameObject().addComponent<CanvasGroup>().interactable = false;  // a group above switches it off
    tap(screen({500, 500}));
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(UiTest, AGroupThatLetsThePointerThroughUncoversWhatIsBeneath) {
    Canvas& c = canvas();
    Clicks below, overlay;
    clickCounter(image("below", c.rectTransform(), {500, 500}, {200, 200}), below);
    RectTransform& cover = element("cover", c.rectTransform(), {500, 500}, {600, 600});
    CanvasGroup& group = cover.gameObject().addComponent<CanvasGroup>();
    cover.gameObject().addComponent<Image>().color.a = 0.0f;  // invisible, still a target
    clickCounter(image("overlay button", cover, {300, 300}, {100, 100}), overlay);

    tap(screen({500, 500}));  // the overlay's button
    tap(screen({420, 420}));  // the cover itself swallows it
    EXPECT_EQ(overlay.count, 1);
    EXPECT_EQ(below.count, 0);

    group.blocksRaycasts = false;
    tap(screen({500, 500}));
    tap(screen({420, 420}));
    EXPECT_EQ(overlay.count, 1);
    EXPECT_EQ(below.count, 2);
}

TEST_F(UiTest, ADragBeginsPastTheThresholdAndItsDeltasAddUpToTheMove) {
    Canvas& c = canvas();
    Log log;
    Image& area = image("area", c.rectTransform(), {960, 540}, {1920, 1080});
    Probe& probe = area.gameObject().addComponent<Probe>(log, "area");

    down({100, 100});
    move({104, 103});  // 5 px: below the 10 px threshold
    EXPECT_EQ(log, (Log{"area:down"}));
    move({130, 100});
    move({150, 110});
    up({150, 110});
    EXPECT_EQ(log, (Log{"area:down", "area:beginDrag", "area:drag", "area:drag", "area:up", "area:endDrag"}));
    ASSERT_EQ(probe.dragDeltas.size(), 2u);
    EXPECT_EQ(probe.dragDeltas[0], glm::vec2(30, 0));  // all the way from the press
    EXPECT_EQ(probe.dragDeltas[1], glm::vec2(20, 10));
    EXPECT_EQ(probe.last.pressPosition, glm::vec2(100, 100));
    EXPECT_EQ(probe.last.position, glm::vec2(150, 110));
    EXPECT_EQ(probe.last.pointerId, kMousePointerId);
}

TEST_F(UiTest, AUsedDragGoesNoFurtherAndEveryoneWhoBeganHearsTheEnd) {
    Canvas& c = canvas();
    Log log;
    RectTransform& panel = element("panel", c.rectTransform(), {500, 500}, {400, 400});
    panel.gameObject().addComponent<Probe>(log, "panel");
    Image& img = image("item", panel, {200, 200}, {100, 100});
    img.gameObject().addComponent<Probe>(log, "item").useDrag = true;

    down(screen({500, 500}));
    move(screen({540, 500}));
    up(screen({540, 500}));
    EXPECT_EQ(log, (Log{"item:down", "panel:down", "item:beginDrag", "panel:beginDrag", "item:drag", "item:up",
                        "panel:up", "item:endDrag", "panel:endDrag"}));
}

TEST_F(UiTest, TwoFingersPressTwoButtonsIndependently) {
    Canvas& c = canvas();
    Clicks left, right;
    Button& a = clickCounter(image("left", c.rectTransform(), {300, 300}, {200, 200}), left);
    Button& b = clickCounter(image("right", c.rectTransform(), {1500, 300}, {200, 200}), right);
    Log log;
    Image& pad = image("pad", c.rectTransform(), {960, 800}, {600, 300});
    Probe& probe = pad.gameObject().addComponent<Probe>(log, "pad");

    down(screen({300, 300}), 0);
    down(screen({1500, 300}), 1);
    EXPECT_TRUE(a.isPressed());
    EXPECT_TRUE(b.isPressed());
    up(screen({300, 300}), 0);
    EXPECT_EQ(left.count, 1);
    EXPECT_FALSE(a.isPressed());
    EXPECT_TRUE(b.isPressed());

    // A third finger drags the pad while finger 1 still holds its button.
    down(screen({900, 800}), 2);
    move(screen({960, 800}), 2);
    EXPECT_EQ(probe.last.pointerId, 2);
    up(screen({960, 800}), 2);
    up(screen({1500, 300}), 1);
    EXPECT_EQ(right.count, 1);
    EXPECT_EQ(log, (Log{"pad:down", "pad:beginDrag", "pad:drag", "pad:up", "pad:endDrag"}));  // no click after a drag
}

TEST_F(UiTest, ReleasingAwayFromThePressedButtonIsNoClick) {
    Canvas& c = canvas();
    Clicks clicks;
    Button& button = clickCounter(image("button", c.rectTransform(), {300, 300}, {200, 200}), clicks);
    int releases = 0;
    button.onRelease.add(Handler<PointerEventData&>::keyed(this, 0, [&](PointerEventData&) { ++releases; }));
    down(screen({300, 300}));
    send(PointerSample::Phase::Up, screen({1200, 900}));
    EXPECT_EQ(clicks.count, 0);
    EXPECT_EQ(releases, 1);  // the release still reaches the pressed button
}

}  // namespace
}  // namespace uitest
