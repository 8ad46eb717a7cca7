// The snapping scroll view: gliding to a page ends with that page centred in the viewport, and a
// drag snaps to the nearest page or turns one page when it went far enough.
#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SnapScrollView.h"

namespace uitest {
namespace {

class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        Canvas& c = canvas();
        Image& view = image("viewport", c.rectTransform(), {960, 540}, {400, 300});
        view.gameObject().addComponent<RectMask>();
        scroll = &view.gameObject().addComponent<SnapScrollView>();
        content = &RectTransform::create(*engine, "content", &view.rectTransform());
        content->setAnchors({0, 0.5f}, {0, 0.5f});
        content->setPivot({0, 0.5f});
        HorizontalLayoutGroup& row = content->gameObject().addComponent<HorizontalLayoutGroup>();
        row.spacing = 20;
        content->gameObject().addComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 4; ++i) pages.push_back(&image("page" + std::to_string(i), *content, {0, 0}, {400, 300}).rectTransform());
        scroll->content = content;
        scroll->glideTime = 0.5f;
        scroll->onPageChanged.add(Handler<int>::keyed(this, 0, [this](int p) { changes.push_back(p); }));
        engine->step(kFrame);
        scroll->goToPage(0, true, 0.0f);
    }
    /// How far page `i`'s centre is from the viewport's, in window pixels.
    float offCentre(int i) const {
        return pages[size_t(i)]->screenRect().center().x - scroll->getComponent<RectTransform>()->screenRect().center().x;
    }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) engine->step(kFrame);
    }
    SnapScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<RectTransform*> pages;
    std::vector<int> changes;
};

TEST_F(ScrollTest, GlidingToAPageEndsWithItCentred) {
    EXPECT_NEAR(offCentre(0), 0.0f, 1e-3f);
    scroll->goToPage(2);
    EXPECT_EQ(scroll->currentPage(), 2);
    run(0.25);
    EXPECT_TRUE(scroll->isGliding());
    EXPECT_GT(offCentre(2), 100.0f);   // on its way
    EXPECT_LT(offCentre(2), 2 * 420.0f);
    run(0.3);
    EXPECT_FALSE(scroll->isGliding());
    EXPECT_NEAR(offCentre(2), 0.0f, 1e-3f);

    scroll->goToPage(9, true, 1.0f);  // past the end: the last page, at once
    EXPECT_NEAR(offCentre(3), 0.0f, 1e-3f);
    EXPECT_EQ(changes, (std::vector<int>{2, 3}));
}

TEST_F(ScrollTest, ADragSnapsToTheNearestPageOrTurnsOnePage) {
    struct Row {
        float dragPixels;  // + right, - left
        int expected;
    };
    // Pages are 420 px apart; a drag of 15 % of that (63 px) turns a page.
    const Row rows[] = {{-30, 0}, {-100, 1}, {-250, 2}, {20, 2}, {300, 1}, {-500, 2}, {-900, 3}, {60, 3}};
    for (Row row : rows) {
        SCOPED_TRACE(row.dragPixels);
        const glm::vec2 from = screen({960, 540});
        down(from);
        for (int k = 1; k <= 5; ++k) move(from + glm::vec2(row.dragPixels * float(k) / 5.0f, 0));
        up(from + glm::vec2(row.dragPixels, 0));
        run(0.6);
        EXPECT_EQ(scroll->currentPage(), row.expected);
        EXPECT_NEAR(offCentre(row.expected), 0.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace uitest
