#pragma once
// A headless game engine with the interface system on a 1920 × 1080 window fed by a scripted
// pointer, and helpers that build canvases and elements for the widget tests.
#include <memory>
#include <string>

#include "engine/input/PointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/GameFixture.h"

namespace twtest {

inline constexpr double kFrame = 1.0 / 60.0;

class UiWidgetFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ui = std::make_unique<tw::ui::UiSystem>(*engine, &pointer, nullptr);
        ui->setScreenSize({1920.0f, 1080.0f});
    }
    void TearDown() override {
        ui.reset();
        GameFixture::TearDown();
    }

    tw::ui::RectTransform& canvas(const std::string& name = "Canvas") {
        tw::GameObject& o = engine->createObject(name);
        auto& c = o.addComponent<tw::ui::Canvas>();
        c.scaleMode = tw::ui::Canvas::ScaleMode::ConstantPixelSize;  // canvas units are pixels
        return c.rectTransform();
    }
    /// An element anchored at its parent's bottom-left corner, pivoted at its centre.
    tw::ui::RectTransform& element(const std::string& name, tw::ui::RectTransform& parent, glm::vec2 position,
                                   glm::vec2 size) {
        tw::ui::RectTransform& r = tw::ui::RectTransform::create(*engine, name, &parent);
        r.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        r.setAnchoredPosition(position);
        r.setSizeDelta(size);
        return r;
    }
    /// Frames of `frame` seconds until `seconds` have passed.
    void run(double seconds, double frame = 0.05) { engine->run(seconds, frame); }

    /// One pointer sample, handled in the next frame; `canvasPoint` from the bottom-left.
    void send(tw::PointerSample::Phase phase, glm::vec2 canvasPoint) {
        pointer.push({tw::kMousePointerId, phase, {canvasPoint.x, 1080.0f - canvasPoint.y}});
        engine->step(kFrame);
        pointer.clear();
    }

    tw::PointerInput pointer;
    std::unique_ptr<tw::ui::UiSystem> ui;
};

}  // namespace twtest
