/*
 * Moves the render scale one step down or up from its current value and clamps it to the range, so
 * with the defaults a step down from 0.35 stops at 0.3.
 */
#include "game/quality/RenderScaler.h"

#include <algorithm>

#include "engine/render/RenderSystem.h"

namespace tide {

float RenderScaler::renderScale() const { return renderPipeline ? renderPipeline->renderScale() : ownScale_; }

void RenderScaler::setRenderScale(float scale) {
    // Kept even when a pipeline takes the value, so renderScale still has the last one set here if
    // the pipeline is unset.
    ownScale_ = scale;
    if (renderPipeline) renderPipeline->setRenderScale(scale);
}

void RenderScaler::DownScale() {
    setRenderScale(std::clamp(renderScale() - renderScaleStep, renderScaleRange.Min, renderScaleRange.Max));
}

void RenderScaler::UpScale() {
    setRenderScale(std::clamp(renderScale() + renderScaleStep, renderScaleRange.Min, renderScaleRange.Max));
}

}  // namespace tide
