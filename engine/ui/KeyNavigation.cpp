/*
 * Keeps a row and column into a grid of controls and turns axis and button input into focus moves,
 * slider steps and button clicks. Each frame the update turns a held axis into one press, passes
 * it to the move, then handles the confirm button. Moves and clicks both finish by placing the
 * marker on whatever the indices now point at. The target is looked up afresh each time, so an
 * index with no control behind it simply means no focus.
 */
#include "engine/ui/KeyNavigation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace tw::ui {
namespace {
constexpr float kMarkerMargin = 10.0f;  // canvas units around the control
constexpr float kAxisPress = 0.5f;      // an axis past this counts as one press until it returns
}  // namespace

// The rows are public and may change between calls, so both indices are checked here rather than
// trusted. An empty slot also gives null.
Selectable* KeyNavigation::focused() const {
    if (row_ < 0 || row_ >= static_cast<int>(rows.size())) return nullptr;
    const auto& row = rows[static_cast<size_t>(row_)];
    if (column_ < 0 || column_ >= static_cast<int>(row.size())) return nullptr;
    return row[static_cast<size_t>(column_)].get();
}

void KeyNavigation::onEnable() {
    row_ = 0;
    column_ = 0;
    heldX_ = heldY_ = false;
    if (focusMarker) focusMarker->gameObject().setActive(false);  // shown at the first key
}

// Vertical wins when both deltas are set, and only their signs count. Focus stops at the edges
// instead of wrapping.
void KeyNavigation::move(int dx, int dy) {
    if (rows.empty()) return;
    if (dy != 0) {
        row_ = std::clamp(row_ + (dy > 0 ? 1 : -1), 0, static_cast<int>(rows.size()) - 1);
        // A shorter row pulls the column in: from column 3 into a row of two controls gives column
        // 1, and going back does not restore 3. An empty row gives column 0 and no focus.
        column_ = std::min(column_, std::max(0, static_cast<int>(rows[static_cast<size_t>(row_)].size()) - 1));
    } else if (dx != 0) {
        // An interactable slider takes left and right for itself, so focus leaves it only by up or
        // down. One that is not interactable is passed like any other control. With a range of 0
        // to 50 and a step of 0.1, a press changes the value by 5.
        if (auto* slider = dynamic_cast<Slider*>(focused()); slider && slider->isInteractable()) {
            const float step = sliderStep * (slider->maxValue() - slider->minValue());
            slider->setValue(slider->value() + (dx > 0 ? step : -step));
        } else {
            const int n = static_cast<int>(rows[static_cast<size_t>(row_)].size());
            column_ = std::clamp(column_ + (dx > 0 ? 1 : -1), 0, std::max(0, n - 1));
        }
    }
    showMarker();
}

void KeyNavigation::submit() {
    if (auto* button = dynamic_cast<Button*>(focused())) button->click();
    showMarker();
}

void KeyNavigation::showMarker() {
    if (!focusMarker) return;
    Selectable* target = focused();
    if (!target) {
        focusMarker->gameObject().setActive(false);
        return;
    }
    // Made the last child of the control, so it draws over it.
    focusMarker->gameObject().transform().setParent(&target->gameObject().transform(), false);
    focusMarker->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    focusMarker->setPivot({0.5f, 0.5f});
    focusMarker->setAnchoredPosition({0.0f, 0.0f});
    // With the anchors stretched, the size delta is added to the control's own size: a 200 by 50
    // control gets a 220 by 70 marker, 10 units over on each side.
    focusMarker->setSizeDelta({2.0f * kMarkerMargin, 2.0f * kMarkerMargin});
    focusMarker->gameObject().setActive(true);
}

void KeyNavigation::update() {
    InputSystem* input = InputSystem::of(engine());
    if (!input) return;
    const float x = input->axis("PrimaryHorizontal");
    const float y = input->axis("PrimaryVertical");
    const bool pastX = std::abs(x) > kAxisPress;
    const bool pastY = std::abs(y) > kAxisPress;
    // Only the change from below to past the threshold moves the focus; the held flags are stored
    // after both tests. Submit comes last, so a confirm in the same frame acts on the new focus.
    if (pastY && !heldY_) move(0, y > 0 ? -1 : 1);  // up is positive on the axis
    if (pastX && !heldX_) move(x > 0 ? 1 : -1, 0);
    heldX_ = pastX;
    heldY_ = pastY;
    if (input->buttonDown("PrimaryAction")) submit();
}

}  // namespace tw::ui
