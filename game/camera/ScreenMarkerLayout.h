#pragma once
// Keeps the markers that follow world objects on screen (the ports' name plates) readable: each
// frame it places every active marker where its OffOnScreenIndicator wants it, keeps the whole
// plate inside the screen's safe area, then slides plates out of the interface's controls and
// panels (found by name) and off each other, so no plate hides another plate, the money or a
// button. The markers' own indicators are switched off; this places them.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace tide {

class OffOnScreenIndicator;

class ScreenMarkerLayout : public tw::Component {
public:
    static constexpr float kEdgeMargin = 0.03f;  // of the screen's width kept clear at the sides (notches)
    static constexpr float kGap = 6.0f;          // px between a plate and what it keeps clear of

    /// The interface elements plates keep clear of, by object name; only active ones count.
    std::vector<std::string> keepClearOf;

    void add(OffOnScreenIndicator& marker);
    void lateUpdate() override;

    /// Moves each of `plates` (window pixels, y down; earlier ones keep their place first) into
    /// `safe` and clear of `obstacles` and of the plates placed before it: down past what it
    /// touches, or up when there is no room below.
    static void arrange(std::vector<tw::ui::Rect>& plates, const std::vector<tw::ui::Rect>& obstacles,
                        const tw::ui::Rect& safe);

private:
    std::vector<tw::Ref<OffOnScreenIndicator>> markers_;
    std::vector<tw::Ref<tw::GameObject>> obstacles_;
    bool obstaclesFound_ = false;
    // Reused every frame.
    std::vector<tw::ui::Rect> plates_, obstacleRects_;
    std::vector<size_t> placed_;
};

}  // namespace tide
