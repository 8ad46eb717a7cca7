#pragma once
// Sizes its own element to what the layout elements on it ask for (a label's text, a group's
// row), along each axis it is told to; the anchors and pivot stay, so a fitter on a label
// pivoted at its left edge grows the label to the right.
#include "engine/ui/LayoutElement.h"

namespace tw::ui {

class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void setLayoutHorizontal() override;
    void setLayoutVertical() override;
    bool controlsOwnSize() const override { return true; }

private:
    void fit(Axis axis, FitMode mode);
};

}  // namespace tw::ui
