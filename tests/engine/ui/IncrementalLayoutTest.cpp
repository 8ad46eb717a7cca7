// The interface lays out only the branches whose layout inputs changed: a still screen costs no
// layout, a change lays out its own row once, and whatever changed, what one frame leaves is
// what a whole layout from scratch gives. The canvases stay in drawing order as they change.
#include <functional>

#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

// Checks incremental layout on two independent rows of three labels each. SetUp() builds them and
// lets them settle, so the pass and element counters can be read from a still screen. One test
// holds those counters to exact numbers for a single text change; the other makes many kinds of
// change, takes rects() after one frame and compares them with the result of whole layouts. The
// canvas order test at the end needs no rows and uses the plain UiTest fixture.
class IncrementalLayoutTest : public UiTest {
protected:
    /// A row wrapped around its children by a fitter, its labels sized by the group.
    struct Row {
        // These point to components living in the scene; a row owns none of them.
        RectTransform* rect = nullptr;
        HorizontalLayoutGroup* group = nullptr;
        std::vector<Text*> labels;
    };
    void SetUp() override {
        Canvas& c = canvas();
        for (int i = 0; i < 2; ++i) {
            Row row;
            row.rect = &element("row" + std::to_string(i), c.rectTransform(), {100, 900 - 200 * float(i)}, {0, 0});
            // With the pivot on the left edge, a row that gets wider grows to the right and its
            // left edge stays put.
            row.rect->setPivot({0, 1});
            row.group = &row.rect->gameObject().addComponent<HorizontalLayoutGroup>();
            row.group->spacing = 8;
            row.group->padding = {10, 10, 5, 5};
            // The group sets its children's sizes and the fitter wraps the row around them, which
            // is why rows and labels can all be created with size zero. A longer text therefore
            // widens its label and then the row.
            row.group->controlChildWidth = row.group->controlChildHeight = true;
            auto& fitter = row.rect->gameObject().addComponent<ContentSizeFitter>();
            fitter.horizontalFit = fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
            for (const char* text : {"Bergen", "Drimic", "New Strasso"}) {
                Text& label = element(text, *row.rect, {0, 0}, {0, 0}).gameObject().addComponent<Text>();
                label.setText(text);
                row.labels.push_back(&label);
            }
            rows.push_back(row);
        }
        engine->step(kFrame);
        engine->step(kFrame);
    }
    /// Every element's screen rectangle, in hierarchy order.
    std::vector<Rect> rects() const {
        // Follows the rows' own label lists, switched-off labels included, so a test that adds or
        // moves a label must update those lists too.
        std::vector<Rect> out;
        for (const Row& row : rows) {
            out.push_back(row.rect->screenRect());
            for (const Text* label : row.labels) out.push_back(label->rectTransform().screenRect());
        }
        return out;
    }
    std::vector<Row> rows;
};

TEST_F(IncrementalLayoutTest, AStillScreenCostsNoLayoutAndOneTextLaysOutOnlyItsRow) {
    const uint64_t passes = ui.layoutPasses(), elements = ui.laidOutElements();
    for (int i = 0; i < 30; ++i) engine->step(kFrame);
    EXPECT_EQ(ui.layoutPasses(), passes);
    EXPECT_EQ(ui.laidOutElements(), elements);

    // The second row's width is noted as well, to show that a change in the first leaves it alone.
    const float otherWidth = rows[1].rect->width();
    const float before = rows[0].rect->width();
    rows[0].labels[1]->setText("Drimic harbour");
    engine->step(kFrame);
    EXPECT_EQ(ui.layoutPasses(), passes + 1);
    EXPECT_EQ(ui.laidOutElements(), elements + 4);  // the row and its three labels, once
    EXPECT_GT(rows[0].rect->width(), before);
    EXPECT_FLOAT_EQ(rows[1].rect->width(), otherWidth);

    for (int i = 0; i < 5; ++i) engine->step(kFrame);
    EXPECT_EQ(ui.layoutPasses(), passes + 1);  // it settled in one layout
}

// The cases run on one scene and build on each other, so their order matters: switching a child on
// undoes the case before it, and the change of window shape relies on the second row having just
// been stretched across the canvas. A case put in between has to leave that state intact.
TEST_F(IncrementalLayoutTest, EveryKindOfChangeLeavesWhatAWholeLayoutGives) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool laysOut = true;  // false: nothing the layout reads changed
    };
    const std::vector<Case> cases = {
        {"a text", [&] { rows[0].labels[0]->setText("Bergen, the far quay"); }},
        {"a font size", [&] { rows[1].labels[2]->style.fontSize = 60; }},
        {"a child switched off", [&] { rows[0].labels[1]->gameObject().setActive(false); }},
        {"a child switched on again", [&] { rows[0].labels[1]->gameObject().setActive(true); }},
        {"a label disabled", [&] { rows[1].labels[0]->setEnabled(false); }},
        {"the group's spacing", [&] { rows[1].group->spacing = 30; }},
        {"the group's padding", [&] { rows[0].group->padding.left = 40; }},
        {"a child added",
         [&] {
             Text& t = element("late", *rows[0].rect, {0, 0}, {0, 0}).gameObject().addComponent<Text>();
             t.setText("Late");
             rows[0].labels.push_back(&t);
         }},
        {"a child moved to the other row",
         [&] {
             // The label is added to the second row's list before it is erased from the first.
             // After the erase, index 0 would name a different label.
             rows[0].labels[0]->transform().setParent(&rows[1].rect->transform(), false);
             rows[1].labels.push_back(rows[0].labels[0]);
             rows[0].labels.erase(rows[0].labels.begin());
         }},
        {"a layout element on a child",
         [&] { rows[1].labels[1]->gameObject().addComponent<LayoutElement>().minWidthValue = 300; }},
        {"a child placed by hand", [&] { rows[0].labels.back()->rectTransform().setAnchoredPosition({500, 500}); }},
        {"the row moved", [&] { rows[1].rect->setAnchoredPosition({300, 400}); }},
        {"the window size, the rows being sized in canvas units", [&] { ui.setScreenSize({1280, 720}); }, false},
        {"a row anchored across the canvas", [&] { rows[1].rect->setAnchors({0, 1}, {1, 1}); }},
        {"the window's shape, which that row's anchors follow", [&] { ui.setScreenSize({1080, 1080}); }},
        {"the fitter switched off", [&] { rows[0].rect->gameObject().getComponent<ContentSizeFitter>()->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t passes = ui.layoutPasses();
        c.change();
        engine->step(kFrame);
        // Asks only whether any layout ran, since some changes may need more than one pass; the
        // exact count is held by the test above.
        EXPECT_EQ(ui.layoutPasses() > passes, c.laysOut);
        // Copied before the whole layouts, which overwrite the positions that rects() reads.
        const std::vector<Rect> incremental = rects();
        // Done twice, so a frame's result that a second whole layout would still shift does not
        // pass as settled.
        ui.layoutAll();
        ui.layoutAll();
        EXPECT_EQ(rects(), incremental);
        // Lets any layout still owed after the forced ones run now, so it is not counted towards
        // the next case.
        engine->step(kFrame);
    }
}

// Lower sort orders come first: 0 before the two at 5. Changing the order or switching a canvas on
// or off has to show in canvases() at once, with no frame in between.
TEST_F(UiTest, CanvasesStayInDrawingOrderAsTheyAreEnabledReorderedAndDestroyed) {
    Canvas& a = canvas("a", 5);
    Canvas& b = canvas("b", 0);
    Canvas& c = canvas("c", 5);
    engine->step(kFrame);
    EXPECT_EQ(ui.canvases(), (std::vector<Canvas*>{&b, &a, &c}));  // ties keep the enabling order
    // Written straight to the field, so the list has to notice the new value when it is next read.
    // At 9, b passes both canvases at 5.
    b.sortOrder = 9;
    EXPECT_EQ(ui.canvases(), (std::vector<Canvas*>{&a, &c, &b}));
    a.gameObject().setActive(false);
    EXPECT_EQ(ui.canvases(), (std::vector<Canvas*>{&c, &b}));
    a.gameObject().setActive(true);
    EXPECT_EQ(ui.canvases(), (std::vector<Canvas*>{&c, &a, &b}));  // enabled again: after c
    engine->destroy(c.gameObject());
    // Unlike the changes above, the destruction is given a frame before the list is checked.
    engine->step(kFrame);
    EXPECT_EQ(ui.canvases(), (std::vector<Canvas*>{&a, &b}));
}

}  // namespace
}  // namespace uitest
