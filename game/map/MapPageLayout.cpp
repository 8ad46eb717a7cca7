#include "game/map/MapPageLayout.h"

#include <algorithm>
#include <cmath>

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

    // One column: every button in one column at the left, the chart right of it under the
    // taller band; only while the buttons keep their least gap.
    const float onePitch = std::min(m.rowPitch, (page.y - 2.0f * m.margin + m.leastRowGap) / static_cast<float>(std::max(ports, 1)));
    const float oneSide = onePitch >= m.rowHeight + m.leastRowGap
                              ? std::min(page.x - 2.0f * m.margin - m.columnWidth - m.gap, page.y - m.tallTopBand - m.margin)
                              : 0.0f;

    MapPageArrangement a;
    a.columnsBelow = belowSide > besideSide && belowSide >= oneSide;
    a.oneColumn = !a.columnsBelow && oneSide > besideSide;
    a.chartSide = std::max(0.0f, a.columnsBelow ? belowSide : a.oneColumn ? oneSide : besideSide);
    a.chartScale = m.chartUnits > 0.0f ? a.chartSide / m.chartUnits : 1.0f;
    a.rowPitch = m.rowPitch;
    if (a.oneColumn) {
        a.rowPitch = onePitch;
        const float left = -halfW + m.margin;
        const float chartLeft = left + m.columnWidth + m.gap;
        const float chartTop = halfH - m.tallTopBand;
        a.chartCentre = {chartLeft + a.chartSide * 0.5f, chartTop - a.chartSide * 0.5f};
        const int west = std::max(ports, 1) / 2, east = std::max(ports, 1) - west;
        a.columnSize = {m.columnWidth, onePitch * static_cast<float>(east)};
        const float top = halfH - m.margin;
        const float x = left + m.columnWidth * 0.5f;
        a.columnCentre[0] = {x, top - onePitch * static_cast<float>(west) * 0.5f};
        a.columnCentre[1] = {x, top - onePitch * (static_cast<float>(west) + static_cast<float>(east) * 0.5f)};
        a.distanceLineY = chartTop + 50.0f - halfH;  // just over the chart
        // The title over the chart, between the column and the close button in the top right corner.
        const float closeLeft = halfW - 300.0f;
        a.titleX = (chartLeft + closeLeft) * 0.5f;
        a.titleWidth = closeLeft - chartLeft - 2.0f * m.gap;
    } else if (!a.columnsBelow) {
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
        // One column holds only its own rows; two side by side are of one height, each centred on its rows.
        int rows = 0;
        for (tw::Transform* child : column->transform().children())
            if (child->gameObject().getComponent<tw::ui::RectTransform>()) ++rows;
        const glm::vec2 size = a.oneColumn ? glm::vec2(a.columnSize.x, a.rowPitch * static_cast<float>(rows)) : a.columnSize;
        column->setAnchoredPosition(a.columnCentre[side]);
        column->setSizeDelta(size);
        const float slots = std::max(1.0f, std::round(a.columnSize.y / a.rowPitch));
        const float top = a.oneColumn ? 0.0f : a.rowPitch * (slots - static_cast<float>(rows)) * 0.5f;
        int slot = 0;
        for (tw::Transform* child : column->transform().children())
            if (auto* row = child->gameObject().getComponent<tw::ui::RectTransform>()) {
                row->setSizeDelta({a.columnSize.x, row->sizeDelta().y});
                row->setAnchoredPosition({0.0f, -top - a.rowPitch * static_cast<float>(slot++)});
            }
    }
    const bool moved = a.columnsBelow || a.oneColumn;
    if (title) {
        if (!authored_) {
            titleAt_ = title->anchoredPosition();
            titleSize_ = title->sizeDelta();
        }
        title->setAnchoredPosition(moved ? glm::vec2(a.titleX, titleAt_.y) : titleAt_);
        title->setSizeDelta(a.titleWidth > 0.0f ? glm::vec2(std::min(titleSize_.x, a.titleWidth), titleSize_.y) : titleSize_);
    }
    if (distanceLine) {
        if (!authored_) distanceAt_ = distanceLine->anchoredPosition();
        distanceLine->setAnchoredPosition(moved ? glm::vec2(a.oneColumn ? a.chartCentre.x : distanceAt_.x, a.distanceLineY)
                                                : distanceAt_);
    }
    authored_ = true;
}

}  // namespace tide
