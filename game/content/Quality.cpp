#include "game/content/Quality.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "game/quality/OptimizeManager.h"
#include "game/quality/QualityChangeEvent.h"
#include "game/quality/QualityManager.h"
#include "game/quality/RenderScaler.h"
#include "game/water/OceanSurface.h"

namespace tide {
namespace {

/// Shows one of the two sea surfaces for the quality.
class WaterDetailSwitch : public tw::Component, public QualityChangeable {
public:
    tw::Ref<tw::GameObject> high;
    tw::Ref<tw::GameObject> low;
    void IncreaseQuality() override { show(true); }
    void DecreaseQuality() override { show(false); }

private:
    void show(bool highQuality) {
        if (low) low->setActive(!highQuality);
        if (high) high->setActive(highQuality);
    }
};

}  // namespace

const QualitySettings& QualitySettings::get() {
    static const QualitySettings settings = [] {
        QualitySettings s;
        tw::Resources::loadRecord(assetPath, s);
        return s;
    }();
    return settings;
}

void addQualityManagers(tw::GameObject& managers) {
    managers.addComponent<QualityManager>();
    managers.addComponent<OptimizeManager>();
}

void buildQualitySea(tw::Engine& engine) {
    const QualitySettings& q = QualitySettings::get();
    tw::GameObject& high = buildOceanSurface(engine);
    OceanSurfaceSettings coarse;
    coarse.verticesPerSide = q.lowWaterVerticesPerSide;
    coarse.vertexSpacing = q.lowWaterVertexSpacing;
    coarse.withFarSea = false;
    tw::GameObject& low = buildOceanSurface(engine, coarse);
    low.setName("Ocean low");
    low.setActive(false);

    tw::GameObject& quality = engine.createObject("Quality");
    auto& water = quality.addComponent<WaterDetailSwitch>();
    water.high = &high;
    water.low = &low;
    auto& scaler = quality.addComponent<RenderScaler>();
    scaler.renderPipeline = engine.findSystem<tw::RenderSystem>();
    scaler.renderScaleRange = {q.renderScaleMin, q.renderScaleMax};
    scaler.renderScaleStep = q.renderScaleStep;
    auto& events = quality.addComponent<QualityChangeEvent>();
    events.OnQualityDecrease.add(&scaler, &RenderScaler::DownScale);
    events.OnQualityIncrease.add(&scaler, &RenderScaler::UpScale);
}

}  // namespace tide
