// A horizontal layout group with a content size fitter: children side by side inside the
// padding, the group wrapped around them, and a rebuild on request within the same frame.
#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

class LayoutTest : public UiTest {
protected:
    void SetUp() override {
        Canvas& c = canvas();
        row = &element("row", c.rectTransform(), {100, 500}, {0, 0});
        row->setPivot({0, 1});  // grows right and down from its top-left corner
        group = &row->gameObject().addComponent<HorizontalLayoutGroup>();
        group->padding = {10, 10, 5, 5};
        group->spacing = 8;
        group->childAlignment = TextAnchor::MiddleLeft;
        fitter = &row->gameObject().addComponent<ContentSizeFitter>();
        fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    }
    RectTransform& child(const char* name, glm::vec2 size) { return element(name, *row, {0, 0}, size); }
    /// A child's rectangle in the row's space, from the row's top-left corner, y down.
    Rect placed(const RectTransform& r) const {
        const Rect own = r.screenRect(), parent = row->screenRect();
        return {own.min - parent.min, own.max - parent.min};
    }
    RectTransform* row = nullptr;
    HorizontalLayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

TEST_F(LayoutTest, ChildrenSitSideBySideAndTheFitterWrapsThem) {
    RectTransform& a = child("a", {100, 40});
    RectTransform& b = child("b", {50, 60});
    RectTransform& c = child("c", {30, 20});
    RectTransform& hidden = child("hidden", {500, 500});
    hidden.gameObject().setActive(false);  // inactive children take no room
    engine->step(kFrame);

    EXPECT_EQ(row->size(), glm::vec2(10 + 100 + 8 + 50 + 8 + 30 + 10, 5 + 60 + 5));
    EXPECT_EQ(placed(a), (Rect{{10, 15}, {110, 55}}));  // centred in the 60-unit row
    EXPECT_EQ(placed(b), (Rect{{118, 5}, {168, 65}}));
    EXPECT_EQ(placed(c), (Rect{{176, 25}, {206, 45}}));
}

TEST_F(LayoutTest, ControlledChildrenTakeTheirPreferredSizesAndARebuildAppliesAtOnce) {
    group->controlChildWidth = true;
    Text& label = child("label", {0, 40}).gameObject().addComponent<Text>();
    label.setText("Destination: <b>Bergen</b>");
    RectTransform& icon = child("icon", {0, 40});
    icon.gameObject().addComponent<LayoutElement>().preferredWidthValue = 64;
    LayoutRebuilder::forceRebuild(icon);

    const float textWidth = label.measuredSize().x;
    EXPECT_GT(textWidth, 100.0f);
    EXPECT_FLOAT_EQ(label.rectTransform().width(), textWidth);
    EXPECT_FLOAT_EQ(row->width(), 10 + textWidth + 8 + 64 + 10);

    label.setText("Destination: <b>Bergen harbour</b>");
    LayoutRebuilder::forceRebuild(label.rectTransform());  // no frame in between
    EXPECT_FLOAT_EQ(row->width(), 10 + label.measuredSize().x + 8 + 64 + 10);
    EXPECT_GT(label.measuredSize().x, textWidth);
}

TEST_F(LayoutTest, LayoutPartsAddedDisabledOrDestroyedBetweenFramesCountFromTheNextFrame) {
    // The parts of an element are found once and kept: each change of them must still reach
    // the next layout.
    group->controlChildWidth = true;
    RectTransform& icon = child("icon", {0, 40});
    engine->step(kFrame);
    EXPECT_FLOAT_EQ(row->width(), 10 + 0 + 10);

    LayoutElement& wide = icon.gameObject().addComponent<LayoutElement>();
    wide.preferredWidthValue = 64;
    engine->step(kFrame);
    EXPECT_FLOAT_EQ(row->width(), 10 + 64 + 10);

    wide.setEnabled(false);
    engine->step(kFrame);
    EXPECT_FLOAT_EQ(row->width(), 10 + 0 + 10);

    wide.setEnabled(true);
    LayoutElement& wider = icon.gameObject().addComponent<LayoutElement>();
    wider.preferredWidthValue = 90;  // same priority: the larger wins
    engine->step(kFrame);
    EXPECT_FLOAT_EQ(row->width(), 10 + 90 + 10);

    engine->destroy(wider);
    engine->step(kFrame);  // gone at the end of this frame
    engine->step(kFrame);
    EXPECT_FLOAT_EQ(row->width(), 10 + 64 + 10);

    // A child that gets its rectangle late joins the row.
    tw::GameObject& late = engine->createObject("late", &row->transform());
    engine->step(kFrame);
    EXPECT_FLOAT_EQ(row->width(), 10 + 64 + 10);
    RectTransform::of(late).setSizeDelta({0, 40});
    late.addComponent<LayoutElement>().preferredWidthValue = 20;
    engine->step(kFrame);
    EXPECT_FLOAT_EQ(row->width(), 10 + 64 + 8 + 20 + 10);
}

}  // namespace
}  // namespace uitest
