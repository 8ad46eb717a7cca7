// Screens read from layout data: the builder makes the tree the layout describes, and a broken
// layout is a clear message naming the file, the element and the field, never a crash.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenBuilder.h"
#include "engine/ui/Text.h"
#include "UiTestSupport.h"

namespace {

using namespace tw;
using namespace tw::ui;
using Json = nlohmann::ordered_json;

// Colours that every parsed test layout can use by name. A layout's own "colors" block adds to
// them, as "dim" does in the first test, and a name found in neither is a fault.
const Json kPalette = Json::parse(R"({"colors": {"button": "#1d4e6b", "white": "#ffffff"}})");

class ScreenLayoutTest : public uitest::UiTest {
protected:
    // Parses text held in the test, so nothing is read from disk; "ui/Test.json" is only the name
    // that fault messages carry. The text must be well-formed JSON, since Json::parse throws on
    // anything else. Malformed files are therefore tested through loadScreenLayout instead.
    ScreenLayout parse(const char* text, std::vector<std::string>* faults = nullptr) {
        return parseScreenLayout(Json::parse(text), "ui/Test.json", kPalette, faults);
    }
    /// Built on a canvas, shown and laid out once.
    BuiltScreen show(const ScreenLayout& layout) {
        Canvas& c = canvas();
        BuiltScreen screen = buildScreen(*engine, layout, &c.rectTransform());
        // buildScreen hands the root back inactive, so it has to be switched on before the step
        // for layout groups to place their children.
        screen.root->gameObject().setActive(true);
        engine->step(uitest::kFrame);
        return screen;
    }
};

TEST_F(ScreenLayoutTest, TheBuilderMakesTheTreeTheLayoutDescribes) {
    std::vector<std::string> faults;
    ScreenLayout layout = parse(R"({
      "name": "Pause", "colors": {"dim": "#00000080"},
      "elements": [
        {"name": "Shade", "stretch": true, "image": {"color": "dim", "raycast": false}},
        {"name": "Resume", "anchor": [1, 0], "pivot": [1, 0], "position": [-40, 40], "size": [300, 140],
         "image": {"color": "button", "sprite": "roundedRect"}, "button": {"action": "resume"},
         "text": {"string": "Resume", "size": 48, "color": "white", "align": "middleLeft"}},
        {"name": "Row", "size": [600, 130], "layout": {"spacing": 20, "align": "middleCenter"},
         "children": [{"name": "A", "size": [130, 130], "touch": "control"}]}
      ]})",
                                &faults);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(faults.empty()) << faults.front();
    Canvas& c = canvas();
    BuiltScreen screen = buildScreen(*engine, layout, &c.rectTransform());
    ASSERT_TRUE(screen.root);
    // The builder leaves the root hidden, so a screen can be built ahead of time without
    // appearing.
    EXPECT_FALSE(screen.root->gameObject().activeSelf());  // shown by its controller
    screen.root->gameObject().setActive(true);
    engine->step(uitest::kFrame);

    RectTransform* resume = screen.find("Resume");
    ASSERT_NE(resume, nullptr);
    // Layout y runs up and screen y runs down. Anchor and pivot [1, 0] are both the bottom right
    // corner, so position [-40, 40] puts that corner 40 left of and 40 above the canvas's, at
    // (1880, 1040).
    EXPECT_EQ(resume->screenRect().max, glm::vec2(1920 - 40, 1080 - 40));
    EXPECT_EQ(resume->screenRect().size(), glm::vec2(300, 140));
    EXPECT_EQ(resume->gameObject().getComponent<Image>()->color, hexColor(0x1d4e6b));
    // An element with a "text" beside its image gets the text on a child named Label, which is
    // reached by a path with a slash.
    Text* label = screen.find("Resume/Label")->gameObject().getComponent<Text>();
    EXPECT_EQ(label->text(), "Resume");
    EXPECT_EQ(label->style.alignment, TextAnchor::MiddleLeft);
    ASSERT_EQ(screen.buttons.size(), 1u);
    EXPECT_EQ(screen.buttons[0].action, "resume");
    // The entry in screen.buttons refers to the very component on the element, which lets a
    // controller connect an action without searching the tree.
    EXPECT_EQ(screen.buttons[0].button.get(), resume->gameObject().getComponent<Button>());
    // The last two digits of #00000080 are the alpha: hex 80 is 128, so about 0.5 of 255.
    EXPECT_EQ(screen.find("Shade")->gameObject().getComponent<Image>()->color, hexColor(0x000000, 128 / 255.0f));
    EXPECT_FALSE(screen.find("Shade")->gameObject().getComponent<Image>()->raycastTarget);
    EXPECT_EQ(screen.find("Row/A")->screenRect().center(), glm::vec2(960, 540));  // centred by its row
    // Elements are recorded in layout order, so the last one is Row/A, whose "touch" is "control".
    EXPECT_EQ(screen.elements.back().touch, Touch::Control);
}

// A template is parsed with the rest but left out of elements and buttons until instantiate is
// called with its name. Each copy then joins the screen's lists like an ordinary element.
TEST_F(ScreenLayoutTest, ATemplateIsBuiltOnlyAsTheCopiesItsControllerAsksFor) {
    ScreenLayout layout = parse(R"({"elements": [{"name": "List", "size": [600, 600], "children": [
        {"name": "Row", "template": true, "size": [600, 130], "button": {"action": "pick"}}]}]})");
    Canvas& c = canvas();
    BuiltScreen screen = buildScreen(*engine, layout, &c.rectTransform());
    // Only List counts here: neither the template nor the screen's root is listed.
    EXPECT_EQ(screen.elements.size(), 1u);
    EXPECT_TRUE(screen.buttons.empty());
    RectTransform* second = nullptr;
    // Each pass overwrites the pointer, so the checks below look at the copy named Row 1.
    for (const char* name : {"Row 0", "Row 1"}) second = screen.instantiate(*engine, "Row", name);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->parentRect(), screen.find("List"));
    EXPECT_EQ(screen.find("List/Row 1"), second);
    EXPECT_EQ(screen.buttons.size(), 2u);
    // An unknown template name gives null, so callers have to check the result.
    EXPECT_EQ(screen.instantiate(*engine, "Column", "x"), nullptr);
}

// Placeholders are filled in for names, actions and texts, also in children of the repeated
// element. {index} starts at "first", or 0 without it, and {number} is one more. The second entry
// starts at 3 so that its name does not clash with Row 0 to Row 2.
TEST_F(ScreenLayoutTest, ARepeatedElementIsBuiltOncePerIndexMovedOnByItsStep) {
    std::vector<std::string> faults;
    ScreenLayout layout = parse(R"({"elements": [{"name": "List", "size": [600, 600], "children": [
        {"name": "Row {index}", "position": [0, 100], "size": [600, 130], "button": {"action": "row_{index}_pressed"},
         "repeat": {"count": 3, "step": [0, -150]},
         "children": [{"name": "Number", "text": {"string": "{number}. of 3"}}]},
        {"name": "Row {index}", "repeat": {"count": 1, "first": 3}}]}]})",
                                &faults);
    EXPECT_TRUE(faults.empty()) << faults.front();
    BuiltScreen screen = show(layout);
    ASSERT_EQ(screen.buttons.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const std::string row = "List/Row " + std::to_string(i);
        RectTransform* rect = screen.find(row);
        ASSERT_NE(rect, nullptr) << row;
        // Row i sits at layout y 100 - 150 * i from the centre of List, so the three centres are
        // at screen y 440, 590 and 740.
        EXPECT_EQ(rect->screenRect().center(), glm::vec2(960, 540 - 100 + 150 * i)) << row;  // screen y runs down
        EXPECT_EQ(screen.buttons[i].action, "row_" + std::to_string(i) + "_pressed");
        EXPECT_EQ(screen.find(row + "/Number")->gameObject().getComponent<Text>()->text(),
                  std::to_string(i + 1) + ". of 3");
    }
    // "first" changes the numbering only: the first copy is not moved by the step, even when its
    // index is 3.
    EXPECT_EQ(screen.find("List/Row 3")->screenRect().center(), glm::vec2(960, 540));  // once, in place
}

TEST_F(ScreenLayoutTest, RowsOfARepeatCarryTheirOwnWordsSizesAndCounts) {
    std::vector<std::string> faults;
    // The raw string needs its own delimiter j because the text contains a closing parenthesis
    // followed by a quote, in "({number})", which would end a plain one.
    ScreenLayout layout = parse(R"j({"elements": [{"name": "List", "size": [600, 600], "children": [
        {"name": "{stat} Row", "position": [0, 100], "size": [600, 100], "button": {"action": "buy_{stat}"},
         "repeat": {"each": [{"stat": "Speed", "label": "Top speed", "bars": 4, "barWidth": 20, "shown": true},
                             {"stat": "Fuel", "label": "Fuel of {stat}", "bars": 2, "barWidth": 50, "shown": false}],
                    "step": [0, -150], "first": 5},
         "children": [
           {"name": "Name", "text": {"string": "{label} ({number})"}},
           {"name": "Note", "active": "{shown}", "size": [10, 10]},
           {"name": "Bar {index}", "size": ["{barWidth}", 10], "repeat": {"count": "{bars}", "step": [30, 0]}}]}]}]})j",
                                &faults);
    EXPECT_TRUE(faults.empty()) << faults.front();
    BuiltScreen screen = show(layout);
    ASSERT_EQ(screen.buttons.size(), 2u);
    EXPECT_EQ(screen.buttons[1].action, "buy_Fuel");
    // "first" is 5, so the rows have indices 5 and 6 and show the numbers 6 and 7. The path leaves
    // out List, as find also accepts the tail of a path.
    EXPECT_EQ(screen.find("Speed Row/Name")->gameObject().getComponent<Text>()->text(), "Top speed (6)");
    // Values from an entry are put in as they stand: the {stat} inside the Fuel label is not
    // replaced in a second pass.
    EXPECT_EQ(screen.find("Fuel Row/Name")->gameObject().getComponent<Text>()->text(), "Fuel of {stat} (7)");
    // The step counts copies, not indices: the second row has index 6 but is moved on once, to
    // screen y 590.
    EXPECT_EQ(screen.find("Fuel Row")->screenRect().center(), glm::vec2(960, 540 - 100 + 150));
    // A field that is nothing but a placeholder takes the entry's value with its type, so
    // "{shown}" becomes a boolean and "{barWidth}" and "{bars}" become numbers.
    EXPECT_TRUE(screen.find("Speed Row/Note")->gameObject().activeSelf());
    EXPECT_FALSE(screen.find("Fuel Row/Note")->gameObject().activeSelf());
    // The bars count from 0 in each row, however the rows are numbered.
    EXPECT_EQ(screen.find("Speed Row/Bar 3")->screenRect().size(), glm::vec2(20, 10));
    EXPECT_EQ(screen.find("Fuel Row/Bar 1")->screenRect().size(), glm::vec2(50, 10));
    EXPECT_EQ(screen.find("Fuel Row/Bar 1")->screenRect().center().x - screen.find("Fuel Row/Bar 0")->screenRect().center().x, 30);
    size_t bars = 0;
    for (const BuiltScreen::Element& e : screen.elements) bars += e.path.find("/Bar ") != std::string::npos;
    // Four bars in the Speed row and two in the Fuel row, which shows that each row reads its own
    // "bars".
    EXPECT_EQ(bars, 6u);
}

// One faulty layout and the message it must produce.
struct BadLayout {
    const char* json;
    const char* fault;  // a part of the message
};

class BadLayoutTest : public ScreenLayoutTest, public testing::WithParamInterface<BadLayout> {};

TEST_P(BadLayoutTest, IsReportedWithFileElementAndFieldAndStillBuilds) {
    std::vector<std::string> faults;
    ScreenLayout layout = parse(GetParam().json, &faults);
    // Has to be an ASSERT, because the lines below read the first fault. Only that one is
    // compared, so a new row's expected fault must be the first its layout reports.
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults.front().find("ui/Test.json: "), std::string::npos) << faults.front();
    EXPECT_NE(faults.front().find(GetParam().fault), std::string::npos) << faults.front();
    show(layout);  // a faulty layout still builds and lays out
}

// Faults are matched as parts of the message, so a row can stop before wording that may change,
// such as the upper limit for 'each'. Nested elements are named by path, as in Ok/B, and entries
// of 'each' count from 0, so the bare 2 is entry 1. A count of 2 under the plain name B makes two
// elements called B, which is why it ends in the duplicate name fault.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadLayoutTest,
    testing::Values(
        BadLayout{R"({"elements": [{"name": "Ok", "children": [{"name": "B", "size": [10]}]}]})",
                  "element 'Ok/B': field 'size' must be two numbers"},
        BadLayout{R"({"elements": [{"name": "B", "image": {"color": "sunset"}}]})",
                  "element 'B' image: field 'color': no colour named 'sunset'"},
        BadLayout{R"({"elements": [{"name": "B", "button": {}}]})", "element 'B' button: needs {\"action\""},
        BadLayout{R"({"elements": [{"name": "B", "text": {"string": 5}}]})", "element 'B' text: field 'string' must be a text"},
        BadLayout{R"({"elements": [{"name": "B", "sise": [1, 2]}]})", "element 'B': unknown field 'sise'"},
        BadLayout{R"({"elements": [{"size": [1, 2]}]})", "has no \"name\""},
        BadLayout{R"({"elements": [{"name": "B"}, {"name": "B"}]})", "element 'B': name used twice"},
        BadLayout{R"({"elements": {"name": "B"}})", "children must be a list"},
        BadLayout{R"([1, 2])", "screen: must be an object"},
        BadLayout{R"({"elements": [{"name": "B", "text": {"align": "centre"}}]})", "'centre' is not an alignment"},
        BadLayout{R"({"elements": [{"name": "B", "repeat": {"count": 0}}]})", "repeat: field 'count' must be a whole number"},
        BadLayout{R"({"elements": [{"name": "B", "repeat": {"count": 2.5}}]})", "repeat: field 'count' must be a whole number"},
        BadLayout{R"({"elements": [{"name": "B", "repeat": {"step": [0, 10]}}]})", "repeat: field 'count' must be a whole number"},
        BadLayout{R"({"elements": [{"name": "B", "repeat": {"count": 2}}]})", "element 'B': name used twice"},
        BadLayout{R"({"elements": [{"name": "B{k}", "repeat": {"count": 1, "each": [{"k": 1}]}}]})", "'count' or 'each', not both"},
        BadLayout{R"({"elements": [{"name": "B{k}", "repeat": {"each": []}}]})", "field 'each' must be a list of 1 to"},
        BadLayout{R"({"elements": [{"name": "B{k}", "repeat": {"each": [{"k": 1}, 2]}}]})", "entry 1 of 'each' must be an object"},
        BadLayout{R"({"elements": [{"name": "B{index}", "repeat": {"each": [{"index": 1}]}}]})", "'index' is the copy's own"}));

TEST_F(ScreenLayoutTest, AMissingOrBrokenFileGivesAnEmptyScreenAndSaysWhy) {
    const auto root = std::filesystem::temp_directory_path() / "tidewright-layout-test";
    std::filesystem::create_directories(root / "ui");
    std::FILE* f = std::fopen((root / "ui" / "Broken.json").c_str(), "w");
    // Cut off after the opening bracket, so the file is found but cannot be parsed; ui/Missing
    // covers the file that is not there.
    std::fputs("{\"elements\": [", f);
    std::fclose(f);
    // The asset root is shared by the whole process, so it is set back at the end, before the
    // folder is deleted.
    Resources::setAssetRoot(root);
    for (const char* path : {"ui/Broken", "ui/Missing"}) {
        std::vector<std::string> faults;
        ScreenLayout layout = loadScreenLayout(path, &faults);
        EXPECT_TRUE(layout.elements.empty());
        ASSERT_EQ(faults.size(), 1u);
        // Dropping the three characters of "ui/" leaves the bare file name, which is all the
        // message is required to contain.
        EXPECT_NE(faults[0].find(std::string(path).substr(3)), std::string::npos) << faults[0];
        // Without a parent, and with no elements, the builder still returns a root, so a
        // controller has something to hold after a failed load.
        BuiltScreen screen = buildScreen(*engine, layout);
        EXPECT_TRUE(screen.root);
    }
    Resources::setAssetRoot({});
    std::filesystem::remove_all(root);
}

}  // namespace
