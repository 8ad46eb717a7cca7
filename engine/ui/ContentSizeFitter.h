#pragma once
// Sizes its own element to what the layout elements on it ask for (a label's text, a group's
// row), along each axis it is told to; the anchors and pivot stay, so a fitter on a label
// pivoted at its left edge grows the label to the right.
#include "engine/ui/LayoutWatch.h"

namespace tw::ui {

class ContentSizeFitter : public LayoutControllerComponent {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void setLayoutHorizontal() override;
    void setLayoutVertical() override;
    bool controlsOwnSize() const override { return true; }
    uint64_t settingsHash() const override { return uint64_t(horizontalFit) * 8 + uint64_t(verticalFit); }

private:
    void fit(Axis axis, FitMode mode);
};

}  // namespace tw::ui
