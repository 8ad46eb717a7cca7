#include "game/content/OceanSurface.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "game/camera/MainCameraAlign.h"
#include "game/water/OceanMeshUpdater.h"
#include "game/water/OceanSurfaceShader.h"

namespace tide {

tw::GameObject& buildOceanSurface(tw::Engine& engine, const OceanSurfaceSettings& settings) {
    if (settings.withFarSea) {
        // The far sea lies at trough height: the moving surface always covers it where both are.
        tw::GameObject& far = engine.createObject("Far sea");
        auto farMaterial = OceanSurfaceShader::createMaterial(settings.deepColor, settings.crestColor);
        farMaterial->renderQueue = 1990;  // before the moving surface, which then hides it
        far.addComponent<tw::MeshRenderer>(
            tw::ModelBuilder().grid(glm::vec2(settings.farSeaSize), glm::ivec2(8), tw::Color(1.0f)).build("Far sea"),
            farMaterial);
        auto& farFollow = far.addComponent<WaterSystem::MainCameraAlign>();
        farFollow.forwards = 0.0f;
        farFollow.quantizeValue = 100.0f;
        farFollow.yOffset = 0.0f;
    }

    const int cells = std::max(1, settings.verticesPerSide - 1);
    tw::GameObject& ocean = engine.createObject("Ocean");
    ocean.setActive(false);  // set up completely before the updater wakes
    auto mesh = tw::ModelBuilder()
                    .grid(glm::vec2(cells * settings.vertexSpacing), glm::ivec2(cells), tw::Color(1.0f))
                    .build("Ocean surface");
    ocean.addComponent<tw::MeshRenderer>(mesh, OceanSurfaceShader::createMaterial(settings.deepColor, settings.crestColor));
    ocean.addComponent<OceanMeshUpdater>();
    auto& follow = ocean.addComponent<WaterSystem::MainCameraAlign>();
    follow.forwards = settings.aheadOfCamera;
    follow.quantizeValue = settings.followStep;
    follow.yOffset = 0.0f;  // the water's heights are above world height 0, as the floating bodies see them
    ocean.setActive(true);
    return ocean;
}

}  // namespace tide
