#pragma once
// Lets the keyboard and a gamepad work a page made for touch: up and down move a focus from row
// to row, left and right move it along a row or step the focused slider, and the confirm button
// clicks the focused button. A marker laid over the focused control shows where the focus is.
// The named axes and button of the input map drive it ("PrimaryVertical", "PrimaryHorizontal",
// "PrimaryAction"); move and submit do the same from code.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tw::ui {

class RectTransform;
class Selectable;

class KeyNavigation : public Component {
public:
    /// The page's controls, top row first; each row from left to right.
    std::vector<std::vector<Ref<Selectable>>> rows;
    /// Laid over the focused control, a little larger than it; hidden with no focus.
    Ref<RectTransform> focusMarker;
    /// One press of left or right moves a slider this fraction of its range.
    float sliderStep = 0.1f;

    /// dy > 0: down a row; dx > 0: right.
    void move(int dx, int dy);
    /// Clicks the focused button.
    void submit();
    Selectable* focused() const;

    void onEnable() override;
    void update() override;

private:
    void showMarker();
    int row_ = 0;
    int column_ = 0;
    bool heldX_ = false;
    bool heldY_ = false;
};

}  // namespace tw::ui
