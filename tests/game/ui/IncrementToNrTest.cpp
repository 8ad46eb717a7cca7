// The counting label: one step per frame, truncated towards zero, ending exactly on the target;
// counts run side by side and the one that ends last decides what stays.
#include <string>
#include <vector>

#include "UiWidgetFixture.h"
#include "engine/ui/Text.h"
#include "game/util/IncrementToNr.h"

using namespace tide;

namespace {

class IncrementToNrTest : public twtest::UiWidgetFixture {
protected:
    void SetUp() override {
        UiWidgetFixture::SetUp();
        tw::ui::RectTransform& r = element("Counter", canvas(), {200, 200}, {300, 60});
        label = &r.gameObject().addComponent<tw::ui::Text>();
        counter = &r.gameObject().addComponent<IncrementToNr>();
        counter->txt_el = label;
    }
    /// The label after each of `frames` frames of `frame` seconds.
    std::vector<std::string> frames(int count, double frame) {
        std::vector<std::string> seen;
        for (int i = 0; i < count; ++i) {
            engine->step(frame);
            seen.push_back(label->text());
        }
        return seen;
    }

    tw::ui::Text* label = nullptr;
    IncrementToNr* counter = nullptr;
};

TEST_F(IncrementToNrTest, ACountShowsItsStartFirstAndEndsOnTheTargetWithoutOvershoot) {
    counter->GoToNumber(10, "$", nullptr);
    std::vector<std::string> seen = frames(130, twtest::kFrame);
    EXPECT_EQ(seen.front(), "$0");
    EXPECT_EQ(seen.back(), "$10");
    std::vector<int> numbers;
    for (const std::string& s : seen) numbers.push_back(std::stoi(s.substr(1)));
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    EXPECT_EQ(*std::max_element(numbers.begin(), numbers.end()), 10);
    EXPECT_EQ(counter->currentScore, 10);
}

TEST_F(IncrementToNrTest, IntermediateNumbersAreTruncatedTowardsZero) {
    // 0.1 s frames over 2 s: the second frame shows start + (target - start) / 20.
    struct Case {
        int start, target;
        const char* second;
    } cases[] = {{0, 10, "0"}, {0, -10, "0"}, {10, 0, "9"}, {-10, 0, "-9"}, {0, 30, "1"}, {0, -30, "-1"}};
    for (const Case& c : cases) {
        counter->SetScore(c.start, "");
        counter->GoToNumber(c.target, "", nullptr);
        std::vector<std::string> seen = frames(25, 0.1);
        EXPECT_EQ(seen[0], std::to_string(c.start)) << c.start << " to " << c.target;
        EXPECT_EQ(seen[1], c.second) << c.start << " to " << c.target;
        EXPECT_EQ(seen.back(), std::to_string(c.target)) << c.start << " to " << c.target;
    }
}

TEST_F(IncrementToNrTest, OverlappingCountsSettleOnTheOneThatEndsLast) {
    // The second count starts 0.5 s into the first and so ends 0.5 s after it.
    struct Case {
        bool add;
        int second, expected;
    } cases[] = {{true, 50, 150}, {false, -100, -100}};
    for (const Case& c : cases) {
        counter->SetScore(0, "$");
        counter->f_AddScore(100, "$");
        frames(10, 0.05);
        if (c.add)
            counter->f_AddScore(c.second, "$");
        else
            counter->GoToNumber(c.second, "$", nullptr);
        frames(34, 0.05);  // the first count has ended, the second has not
        EXPECT_NE(label->text(), "$" + std::to_string(c.expected)) << c.second;
        frames(8, 0.05);
        EXPECT_EQ(label->text(), "$" + std::to_string(c.expected)) << c.second;
        EXPECT_EQ(counter->targetScore, c.expected);
    }
}

TEST_F(IncrementToNrTest, CompletionIsCalledOnArrivalAndAHiddenLabelShowsItsTarget) {
    int completed = 0;
    counter->GoToNumber(40, "$", [&] { ++completed; });
    frames(30, 0.05);
    EXPECT_EQ(completed, 0);
    frames(12, 0.05);
    EXPECT_EQ(completed, 1);

    counter->f_AddScore(60, "$");
    frames(5, 0.05);
    counter->gameObject().setActive(false);  // stops the count midway
    EXPECT_EQ(label->text(), "$100");
    counter->f_AddScore(5, "$");  // no frames run while hidden
    EXPECT_EQ(label->text(), "$105");
}

}  // namespace
