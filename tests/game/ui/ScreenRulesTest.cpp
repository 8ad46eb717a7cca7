// Every screen of the game, laid out from its layout asset on phone and desktop window shapes,
// keeps to the touch rules: every touchable element at least a finger wide (120 reference
// units a side), no control over another, all on the screen, no text under 36 units tall. The
// shipped layouts read cleanly.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenBuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/TestEngine.h"

namespace {

using tw::ui::BuiltScreen;
using tw::ui::Touch;

constexpr float kSmallestSide = 120.0f;  // reference units
constexpr float kSmallestText = 36.0f;

std::vector<std::string> screenPaths() {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(tw::Resources::assetRoot() / "ui")) {
        nlohmann::ordered_json json;
        std::string path = "ui/" + entry.path().stem().string();
        if (tw::Resources::loadJson(path, json) && json.contains("elements")) paths.push_back(path);
    }
    return paths;
}

bool overlap(const tw::ui::Rect& a, const tw::ui::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(ScreenRules, EveryScreenIsTouchableOnEveryWindowShape) {
    const std::vector<std::string> paths = screenPaths();
    ASSERT_GE(paths.size(), 2u);
    int checked = 0;
    for (const std::string& path : paths) {
        std::vector<std::string> faults;
        tw::ui::ScreenLayout layout = tw::ui::loadScreenLayout(path, &faults);
        EXPECT_TRUE(faults.empty()) << faults.front();
        for (glm::vec2 window : {glm::vec2(1280, 720), glm::vec2(1920, 1080), glm::vec2(2340, 1080), glm::vec2(1080, 2340)}) {
            SCOPED_TRACE(path + " at " + std::to_string(int(window.x)) + "x" + std::to_string(int(window.y)));
            auto engine = twtest::makeTestEngine();
            tw::ui::UiSystem ui(*engine, nullptr);
            ui.setScreenSize(window);
            // A screen without a canvas of its own goes on one like the game's.
            tw::ui::RectTransform* parent = nullptr;
            if (!layout.canvas) {
                auto& canvas = engine->createObject("Canvas").addComponent<tw::ui::Canvas>();
                canvas.narrowMatchWidthOrHeight = 0.0f;
                parent = &canvas.rectTransform();
            }
            BuiltScreen screen = tw::ui::buildScreen(*engine, layout, parent);
            for (auto& e : screen.elements) e.rect->gameObject().setActive(true);  // hidden ones too
            screen.root->gameObject().setActive(true);
            engine->step(1.0 / 60.0);
            ui.layoutAll();

            std::vector<const BuiltScreen::Element*> controls;
            for (const auto& e : screen.elements) {
                if (auto* text = e.rect->gameObject().getComponent<tw::ui::Text>()) {
                    EXPECT_GE(text->style.fontSize, kSmallestText) << e.path;
                }
                if (e.touch == Touch::None) continue;
                const tw::ui::Rect box = e.rect->screenRect();
                const float scale = e.rect->canvas()->scaleFactor();
                EXPECT_GE(box.size().x / scale, kSmallestSide - 0.01f) << e.path;
                EXPECT_GE(box.size().y / scale, kSmallestSide - 0.01f) << e.path;
                EXPECT_TRUE(box.min.x >= -0.5f && box.min.y >= -0.5f && box.max.x <= window.x + 0.5f &&
                            box.max.y <= window.y + 0.5f)
                    << e.path << " leaves the screen";
                if (e.touch == Touch::Control) controls.push_back(&e);
                ++checked;
            }
            for (size_t i = 0; i < controls.size(); ++i)
                for (size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(overlap(controls[i]->rect->screenRect(), controls[j]->rect->screenRect()))
                        << controls[i]->path << " overlaps " << controls[j]->path;
        }
    }
    EXPECT_GE(checked, 4 * 4);  // the sailing controls on each window shape
}

}  // namespace
