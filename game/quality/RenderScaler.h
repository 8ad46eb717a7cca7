#pragma once
// Steps the fraction of the window the 3D picture is drawn at, within a range; bound to a
// quality listener's events. The interface is drawn at full resolution whatever the scale.
#include "engine/core/Component.h"
#include "game/util/Range.h"

namespace tw {
class RenderSystem;
}

namespace tide {

class RenderScaler : public tw::Component {
public:
    /// The pipeline whose render scale it changes; without one it keeps the scale itself.
    tw::RenderSystem* renderPipeline = nullptr;
    Range renderScaleRange{0.3f, 1.0f};
    float renderScaleStep = 0.1f;

    void DownScale();
    void UpScale();
    float renderScale() const;
    void setRenderScale(float scale);

private:
    float ownScale_ = 1.0f;
};

}  // namespace tide
