#include "game/map/MapPageLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace tide {

MapPageArrangement arrangeMapPage(glm::vec2 page, int ports, const MapPageMetrics& m) {
    const int perColumn = (std::max(ports, 1) + 1) / 2;
    const float columnHeight = m.rowPitch * static_cast<float>(perColumn);
    const float halfW = page.x * 0.5f, halfH = page.y * 0.5f;

    // Beside: the columns at the page's sides, the chart between them under the title band.
    const float besideSide = std::min(page.x - 2.0f * (m.margin + m.columnWidth + m.gap), page.y - m.topBand - m.margin);
    // Below: the chart across the page under the taller band, the columns side by side under it.
    const float belowWidth = std::min(m.columnWidth, (page.x - 2.0f * m.margin - m.gap) * 0.5f);
    const float belowSide =
        std::min(page.x - 2.0f * m.margin, page.y - m.tallTopBand - m.gap - columnHeight - m.margin);

    MapPageArrangement a;
    a.columnsBelow = belowSide > besideSide;
    a.chartSide = std::max(0.0f, a.columnsBelow ? belowSide : besideSide);
    a.chartScale = m.chartUnits > 0.0f ? a.chartSide / m.chartUnits : 1.0f;
    if (!a.columnsBelow) {
        const float top = halfH - m.topBand, bottom = -halfH + m.margin;
        a.chartCentre = {0.0f, (top + bottom) * 0.5f};
        a.columnSize = {m.columnWidth, columnHeight};
        // Beside the chart, as one group in the middle of a wide page; at the page's sides when tight.
        const float x = std::min(halfW - m.margin, a.chartSide * 0.5f + 2.0f * m.gap + m.columnWidth) - m.columnWidth * 0.5f;
        a.columnCentre[0] = {-x, a.chartCentre.y};
        a.columnCentre[1] = {x, a.chartCentre.y};
    } else {
        // The chart and the columns as one group in the middle of the room under the title band.
        const float spare = std::max(0.0f, page.y - m.tallTopBand - a.chartSide - m.gap - columnHeight - m.margin);
        const float chartTop = halfH - m.tallTopBand - spare * 0.5f;
        a.chartCentre = {0.0f, chartTop - a.chartSide * 0.5f};
        a.columnSize = {belowWidth, columnHeight};
        const float y = chartTop - a.chartSide - m.gap - columnHeight * 0.5f;
        const float x = (m.gap + belowWidth) * 0.5f;
        a.columnCentre[0] = {-x, y};
        a.columnCentre[1] = {x, y};
        a.distanceLineY = chartTop + 50.0f - halfH;  // just over the chart
        // The title moves left of the close button in the top right corner.
        a.titleX = -halfW + m.margin + 350.0f;
    }
    return a;
}

void MapPageLayout::lateUpdate() {
    if (page && page->size() != laidOutFor_) apply();
}

void MapPageLayout::apply() {
    if (!page) return;
    laidOutFor_ = page->size();
    const MapPageArrangement a = arrangeMapPage(laidOutFor_, ports, metrics);
    const float scale = std::max(a.chartScale, 1e-3f);
    for (auto& layer : chartLayers) {
        if (!layer) continue;
        layer->setAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
        layer->setAnchoredPosition(a.chartCentre);
        layer->transform().setLocalScale(glm::vec3(scale, scale, 1.0f));
    }
    for (auto& mark : unscaled)
        if (mark) mark->transform().setLocalScale(glm::vec3(1.0f / scale, 1.0f / scale, 1.0f));
    for (int side = 0; side < 2; ++side) {
        tw::ui::RectTransform* column = columns[side].get();
        if (!column) continue;
        column->setAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
        column->setPivot(glm::vec2(0.5f));
        column->setAnchoredPosition(a.columnCentre[side]);
        column->setSizeDelta(a.columnSize);
        for (tw::Transform* child : column->transform().children())
            if (auto* row = child->gameObject().getComponent<tw::ui::RectTransform>())
                row->setSizeDelta({a.columnSize.x, row->sizeDelta().y});
    }
    if (title) {
        if (!authored_) titleAt_ = title->anchoredPosition();
        title->setAnchoredPosition(a.columnsBelow ? glm::vec2(a.titleX, titleAt_.y) : titleAt_);
    }
    if (distanceLine) {
        if (!authored_) distanceAt_ = distanceLine->anchoredPosition();
        distanceLine->setAnchoredPosition(a.columnsBelow ? glm::vec2(distanceAt_.x, a.distanceLineY) : distanceAt_);
    }
    authored_ = true;
}

}  // namespace tide
