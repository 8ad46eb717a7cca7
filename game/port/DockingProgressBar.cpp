/*
 * Builds the docking bar from code on its own canvas and hands back the slider that drives it. The
 * first call creates a track, a fill and a label and leaves the bar hidden; later calls find the
 * canvas by name and return the same slider. Whoever uses it has to activate the bar's object to
 * show it.
 */
#include "game/port/DockingProgressBar.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"

namespace tide {
namespace {

constexpr const char* kCanvasName = "DockingCanvas";
constexpr int kSortOrder = 5;  // over the sailing controls

}  // namespace

tw::ui::Slider& dockingProgressBar(tw::Engine& engine) {
    using tw::ui::RectTransform;
    // The bar starts out inactive, so the search passes true to reach it; otherwise a later call
    // would build a second canvas.
    if (tw::GameObject* existing = engine.find(kCanvasName))
        if (auto* slider = existing->getComponentInChildren<tw::ui::Slider>(true)) return *slider;
    tw::GameObject& canvasObject = engine.createObject(kCanvasName);
    canvasObject.addComponent<tw::ui::Canvas>().sortOrder = kSortOrder;
    RectTransform& root = RectTransform::of(canvasObject);

    RectTransform& bar = RectTransform::create(engine, "DockingProgressBar", &root);
    // Both anchors sit at the middle of the bottom edge, so the bar stays centred there at any
    // window width.
    bar.setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    bar.setAnchoredPosition({0, 230});
    bar.setSizeDelta({640, 44});
    auto& track = bar.gameObject().addComponent<tw::ui::Image>();
    track.color = tw::hexColor(0x10222e, 0.7f);
    track.sprite = tw::ui::Sprites::roundedRect();
    // The bar is for display, so neither it nor its fill takes presses meant for the controls
    // beneath.
    track.raycastTarget = false;

    RectTransform& fill = RectTransform::create(engine, "Fill", &bar);
    fill.stretchToParent();
    auto& fillImage = fill.gameObject().addComponent<tw::ui::Image>();
    fillImage.color = tw::hexColor(0xf0b429);
    fillImage.sprite = tw::ui::Sprites::roundedRect();
    fillImage.raycastTarget = false;

    RectTransform& label = RectTransform::create(engine, "Label", &bar);
    // Anchored along the bar's top edge: a width delta of 0 makes the label as wide as the bar.
    label.setAnchors({0, 1}, {1, 1});
    label.setAnchoredPosition({0, 34});
    label.setSizeDelta({0, 50});
    auto& text = label.gameObject().addComponent<tw::ui::Text>();
    text.style.fontSize = 38.0f;
    text.style.alignment = tw::ui::TextAnchor::MiddleCenter;
    text.color = tw::hexColor(0xffffff);
    text.setText("Docking...");

    auto& slider = bar.gameObject().addComponent<tw::ui::Slider>();
    slider.fillRect = &fill;
    slider.setInteractable(false);
    // Hides the bar but not its canvas, which must remain findable by name.
    bar.gameObject().setActive(false);
    return slider;
}

}  // namespace tide
