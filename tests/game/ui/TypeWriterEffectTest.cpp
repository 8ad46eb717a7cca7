// Typing a text out: letters appear evenly over the duration, each one reported, and completion
// comes one letter's time after the last letter.
#include <string>
#include <utility>
#include <vector>

#include "UiWidgetFixture.h"
#include "engine/ui/Text.h"
#include "game/ui/TypeWriterEffect.h"

using namespace tide;

namespace {

class TypeWriterEffectTest : public twtest::UiWidgetFixture {
protected:
    void SetUp() override {
        UiWidgetFixture::SetUp();
        tw::ui::RectTransform& r = element("Speech", canvas(), {400, 300}, {600, 100});
        label = &r.gameObject().addComponent<tw::ui::Text>();
        // Leaves something in the label, so that the empty-text test can tell a real clearing from
        // a label that never had text.
        label->setText("old");
        typer = &r.gameObject().addComponent<TypeWriterEffect>();
        typer->onUpdate.add(tw::Handler<const std::string&>::keyed(this, 0, [this](const std::string& shown) {
            updates.emplace_back(engine->time().time, shown);
        }));
        typer->onComplete.add(tw::Handler<>::keyed(this, 1, [this] { completedAt.push_back(engine->time().time); }));
    }

    tw::ui::Text* label = nullptr;
    TypeWriterEffect* typer = nullptr;
    std::vector<std::pair<double, std::string>> updates;
    std::vector<double> completedAt;
};

TEST_F(TypeWriterEffectTest, SixLettersOverThreeSecondsShowOneEveryHalfSecond) {
    EXPECT_EQ(typer->myText.get(), label);  // taken from its own object
    typer->text = "Harbor";
    typer->DoTypeWriterEffect();
    // Runs half a second past the expected end at 3 s, so a seventh update or a second completion
    // would be caught.
    run(3.5);
    ASSERT_EQ(updates.size(), 6u);
    for (size_t i = 0; i < updates.size(); ++i) {
        // 3 s over 6 letters is 0.5 s each: the first shows at 0 s and the sixth at 2.5 s, which
        // leaves one share before completion.
        EXPECT_NEAR(updates[i].first, 0.5 * double(i), 1e-6) << i;
        EXPECT_EQ(updates[i].second, std::string("Harbor").substr(0, i + 1));
    }
    ASSERT_EQ(completedAt.size(), 1u);
    EXPECT_NEAR(completedAt[0], 3.0, 1e-6);
    EXPECT_EQ(label->text(), "Harbor");
}

TEST_F(TypeWriterEffectTest, AnEmptyTextClearsTheLabelAndCompletesAtOnce) {
    typer->DoTypeWriterEffect("", 2.0f);
    // No frame has run yet, so the clearing and the completion both happen inside the call.
    EXPECT_EQ(label->text(), "");
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(completedAt.size(), 1u);
}

TEST_F(TypeWriterEffectTest, ALetterOfTwoUnitsIsShownWholeAndTakesTwoShares) {
    // "a", a ship sign outside the basic plane (two 16-bit units), "b": four shares of 1 s.
    const std::string text = "a\xF0\x9F\x9A\xA2" "b";
    typer->DoTypeWriterEffect(text, 4.0f);
    run(4.5);
    // Four units give three updates, because half of a surrogate pair is no letter to show.
    ASSERT_EQ(updates.size(), 3u);
    EXPECT_EQ(updates[1].second, "a\xF0\x9F\x9A\xA2");
    EXPECT_NEAR(updates[1].first, 1.0, 1e-6);
    // The sign shows at 1 s and holds two shares, so "b" comes at 3 s and not at 2 s.
    EXPECT_NEAR(updates[2].first, 3.0, 1e-6);
    ASSERT_EQ(completedAt.size(), 1u);
    EXPECT_NEAR(completedAt[0], 4.0, 1e-6);
}

TEST_F(TypeWriterEffectTest, ANewTypingReplacesTheOneRunning) {
    typer->DoTypeWriterEffect("abcdef", 3.0f);
    run(1.0);
    typer->DoTypeWriterEffect("xy", 1.0f);
    run(2.0);
    EXPECT_EQ(label->text(), "xy");
    // The second typing ends at 1 + 1 = 2 s. The run goes on to 3 s, when the first would have
    // completed as well.
    EXPECT_EQ(completedAt.size(), 1u);
}

}  // namespace
