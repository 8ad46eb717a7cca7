#pragma once
// The map page fitted to the window: the chart as large as the window allows, with the two
// columns of port buttons beside it on a wide window, under it on a tall one, or stacked as one
// column at its left on a nearly square one (whichever leaves the larger chart), all inside the
// page's margins and clear of the title band. The
// chart is scaled as a whole; its pins and port names keep their size, so they stay a finger
// wide and readable on any chart.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace tw::ui {
class RectTransform;
}

namespace tide {

/// Sizes of the page, canvas units.
struct MapPageMetrics {
    float margin = 36.0f;        // from the page's edges
    float gap = 24.0f;           // between the chart and the columns, and between the columns
    float topBand = 180.0f;      // the title, the distance line and the close button above the chart
    float tallTopBand = 260.0f;  // the same on a tall page, where the distance line goes under the close button
    float columnWidth = 460.0f;  // widest a column of port buttons grows
    float rowPitch = 150.0f;     // a port button and the space under it
    float rowHeight = 120.0f;    // a port button
    float leastRowGap = 20.0f;   // between port buttons, however tight the page
    float chartUnits = 860.0f;   // the chart's own size, its marks placed in these units
};

/// Where everything goes on a page of `page` units, from the page's middle (y up).
struct MapPageArrangement {
    bool columnsBelow = false;  // a tall page: the columns under the chart
    bool oneColumn = false;     // a nearly square page: the west column over the east one, left of the chart
    float rowPitch = 0.0f;      // from one port button's top to the next one's
    glm::vec2 chartCentre{0.0f};
    float chartSide = 0.0f;
    float chartScale = 1.0f;  // chartSide over the chart's own units
    glm::vec2 columnCentre[2]{};  // west, east
    glm::vec2 columnSize{0.0f};
    // On a tall or nearly square page (else they stay where the layout puts them):
    float distanceLineY = 0.0f;  // the distance line's centre, from the page's top
    float titleX = 0.0f;         // the title's centre, from the page's middle
    float titleWidth = 0.0f;     // the room the title has there (0: its own width)
};

MapPageArrangement arrangeMapPage(glm::vec2 page, int ports, const MapPageMetrics& metrics = {});

class MapPageLayout : public tw::Component {
public:
    MapPageMetrics metrics;
    int ports = 7;
    tw::Ref<tw::ui::RectTransform> page;
    /// Scaled together: the chart and the layer of the ship's marker and course over it.
    std::vector<tw::Ref<tw::ui::RectTransform>> chartLayers;
    /// On the chart, kept at their own size as it scales (pins, port names).
    std::vector<tw::Ref<tw::ui::RectTransform>> unscaled;
    tw::Ref<tw::ui::RectTransform> columns[2];
    tw::Ref<tw::ui::RectTransform> title;
    tw::Ref<tw::ui::RectTransform> distanceLine;

    void lateUpdate() override;
    /// Lays the page out for its present size now.
    void apply();

private:
    glm::vec2 laidOutFor_{-1.0f};
    bool authored_ = false;  // the title's and distance line's own places read
    glm::vec2 titleAt_{0.0f}, titleSize_{0.0f}, distanceAt_{0.0f};
};

}  // namespace tide
