#pragma once
// A screen-space overlay: the root of a tree of interface elements drawn over the 3D view. The
// canvas's rectangle is the whole window. Layouts are authored for a reference resolution and
// scaled to the window: the scale blends (in log space) the width ratio and the height ratio by
// `matchWidthOrHeight`, so at 0.5 a layout made for 1920×1080 still fits a tall phone and a wide
// tablet. Canvases draw in increasing sort order, the higher one on top and first to take the
// pointer. The interface system tells each canvas the window size every frame and keeps them
// in drawing order, sorting again when one is enabled or disabled or its sort order changes.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tw::ui {

class RectTransform;

class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ~Canvas() override;

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1920.0f, 1080.0f};  // canvas units
    float matchWidthOrHeight = 0.5f;                  // 0 follows the width, 1 the height
    // The match used while the window is narrower than the reference (a tall desktop window):
    // 0 keeps the whole reference width on screen. Below 0: always `matchWidthOrHeight`.
    float narrowMatchWidthOrHeight = -1.0f;
    float constantScaleFactor = 1.0f;                 // pixels per unit for ConstantPixelSize
    int sortOrder = 0;

    /// Window pixels; the reference resolution until the interface system sets it.
    glm::vec2 screenSize() const { return screenSize_; }
    void setScreenSize(glm::vec2 pixels) { screenSize_ = pixels; }
    /// Pixels per canvas unit.
    float scaleFactor() const;
    /// The window in canvas units.
    glm::vec2 size() const { return screenSize_ / scaleFactor(); }

    RectTransform& rectTransform() const;

    /// Every enabled canvas of every engine, in the order they were enabled.
    static const std::vector<Canvas*>& enabledCanvases();
    /// Changes whenever a canvas is enabled or disabled.
    static uint64_t enabledVersion();
    /// The enabled canvases of `engine` in drawing order (sort order, then enabling order).
    static void sortedCanvases(const Engine& engine, std::vector<Canvas*>& out);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    glm::vec2 screenSize_{1920.0f, 1080.0f};
    Ref<RectTransform> rect_;
    bool registered_ = false;
};

}  // namespace tw::ui
