// Measuring text: the bold markup takes no room of its own and sets its part in the wider bold
// face; lines stack by the font's line height; wrapping keeps lines inside the box.
#include "UiTestSupport.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiMesh.h"

namespace uitest {
namespace {

class TextMeasure : public testing::Test {
protected:
    void SetUp() override {
        font = Font::defaultFont().get();
        ASSERT_TRUE(font->valid()) << "the DejaVu fonts are missing from " << Font::defaultFontDirectory();
    }
    float width(std::string_view text, bool rich = true) const { return measureText(text, *font, 40.0f, rich).x; }
    Font* font = nullptr;
};

TEST_F(TextMeasure, BoldMarkupTakesNoRoomAndSetsItsPartInBold) {
    EXPECT_GT(width("$120"), 40.0f);
    EXPECT_GT(width("<b>$120</b>"), width("$120"));  // bold is wider
    // The tags add nothing: a marked-up text measures as its parts.
    EXPECT_NEAR(width("Rewards:<b>$120</b>"), width("Rewards:") + width("<b>$120</b>"), 1e-3f);
    EXPECT_NEAR(width("<b>a<b>b</b>c</b>d"), width("<b>abc</b>") + width("d"), 1e-3f);  // nested
    // Without markup, or with tags it does not know, the angle brackets are text.
    EXPECT_GT(width("<b>$120</b>", false), width("<b>$120</b>"));
    EXPECT_NEAR(width("<i>x</i>"), width("<i>x</i>", false), 1e-3f);
    // Font size scales linearly.
    EXPECT_NEAR(measureText("Bergen", *font, 80.0f).x, 2.0f * width("Bergen"), 1e-3f);
}

TEST_F(TextMeasure, LinesStackAndWrappingKeepsThemInTheBox) {
    const glm::vec2 one = measureText("Bergen", *font, 40.0f);
    const glm::vec2 two = measureText("Bergen\n<b>Drimic</b>", *font, 40.0f);
    EXPECT_NEAR(two.y, 2.0f * one.y, 1e-3f);
    EXPECT_NEAR(one.y, 40.0f * font->lineHeight(), 1e-3f);

    TextLayout layout;
    TextStyle style;
    style.fontSize = 40.0f;
    style.wrap = true;
    const Rect box{{0, 0}, {300, 400}};
    layout.build("Bonus time limit: <b>45 seconds</b> for this order", *font, style, box);
    EXPECT_GE(layout.lineCount(), 3u);
    EXPECT_LE(layout.size().x, 300.0f);
    for (const LaidGlyph& g : layout.glyphs()) EXPECT_LT(g.pen.x, 300.0f);
}

TEST_F(UiTest, ALabelDrawsOneQuadPerVisibleGlyphInsideItsRectangle) {
    Canvas& c = canvas();
    RectTransform& r = element("label", c.rectTransform(), {400, 300}, {600, 100});
    Text& label = r.gameObject().addComponent<Text>();
    label.style.alignment = TextAnchor::MiddleCenter;
    label.style.fontSize = 48;
    label.setText("<b>$250</b> Tutorial");  // 12 glyphs, one space
    const UiMesh& mesh = ui.buildMesh();
    ASSERT_EQ(mesh.vertices().size(), 12u * 4u);
    // Centred: the ink sits inside the rectangle with equal room either side.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const UiVertex& v : mesh.vertices()) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    EXPECT_GT(lo.x, 100.0f);
    EXPECT_LT(hi.x, 700.0f);
    EXPECT_NEAR((lo.x - 100.0f) - (700.0f - hi.x), 0.0f, 8.0f);
    EXPECT_GT(lo.y, 250.0f);
    EXPECT_LT(hi.y, 350.0f);
}

}  // namespace
}  // namespace uitest
