// A text in the world keeps its glyph height until its plate would be wider than allowed; then
// it shrinks to fit, so a label over a narrow crate never spills onto its neighbours.
#include <gtest/gtest.h>

#include "engine/render/WorldText.h"
#include "support/TestEngine.h"

namespace {

TEST(WorldText, ShrinksOnlyWhenThePlateWouldBeTooWide) {
    auto engine = twtest::makeTestEngine();
    auto& text = engine->createObject("label").addComponent<tw::WorldText>();
    text.height = 2.0f;
    EXPECT_GT(tw::WorldText::plateWidth("128"), tw::WorldText::plateWidth("8"));
    struct Case {
        const char* text;
        float maxWidth;
    };
    for (const Case& c : {Case{"8", 0.0f}, Case{"128", 0.0f}, Case{"8", 100.0f}, Case{"128", 2.5f}, Case{"60", 2.5f}}) {
        SCOPED_TRACE(std::string(c.text) + " within " + std::to_string(c.maxWidth));
        text.setText(c.text);
        text.maxWidth = c.maxWidth;
        const float natural = tw::WorldText::plateWidth(c.text) * 2.0f;
        if (c.maxWidth <= 0.0f || natural <= c.maxWidth) {
            EXPECT_FLOAT_EQ(text.drawnHeight(), 2.0f);
        } else {
            EXPECT_LT(text.drawnHeight(), 2.0f);
            EXPECT_NEAR(tw::WorldText::plateWidth(c.text) * text.drawnHeight(), c.maxWidth, 1e-4f);
        }
    }
}

}  // namespace
