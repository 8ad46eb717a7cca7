#include "game/content/Quality.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/port/GameManager.h"
#include "game/port/Container.h"
#include "game/ship/Ship.h"
#include "game/port/Port.h"
#include "game/quality/CheapForm.h"
#include "game/quality/Optimizable.h"
#include "game/quality/ToggleComponentOnVisibility.h"
#include "game/hold/Crane.h"
#include "game/hold/CraneSoundController.h"
#include "game/ship/ExplosionEffect.h"
#include "game/ship/PickupSpin.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "game/quality/OptimizeManager.h"
#include "game/quality/QualityChangeEvent.h"
#include "game/quality/QualityManager.h"
#include "game/quality/RenderScaler.h"
#include "game/content/OceanSurface.h"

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

/// Distance only: the far form is chosen by how far it is, whether in view or not.
void addFarForm(tw::GameObject& object, std::vector<tw::Ref<tw::GameObject>> smallPieces) {
    auto& form = object.addComponent<CheapForm>();
    form.smallPieces = std::move(smallPieces);
    auto& optimizable = object.addComponent<Optimizable>();
    optimizable.label = object.name();
    optimizable.ignoreVisible = true;
    optimizable.optimizeFromMeters = QualitySettings::get().optimizeFromMeters;
    optimizable.doOptimize.add(&form, &CheapForm::Use);
    optimizable.doDeOptimize.add(&form, &CheapForm::Restore);
}

/// The direct children of `object` except those named `bigMesh`.
std::vector<tw::Ref<tw::GameObject>> childrenBut(tw::GameObject& object, std::string_view bigMesh) {
    std::vector<tw::Ref<tw::GameObject>> out;
    for (tw::Transform* child : object.transform().children())
        if (child->gameObject().name() != bigMesh) out.emplace_back(&child->gameObject());
    return out;
}

/// Far objects keep their full form further out at high quality.
class OptimizeDistanceSwitch : public tw::Component, public QualityChangeable {
public:
    void IncreaseQuality() override { setAll(QualitySettings::get().optimizeFromMetersHigh); }
    void DecreaseQuality() override { setAll(QualitySettings::get().optimizeFromMeters); }

private:
    void setAll(int metres) {
        // Every one in the scene, registered yet or not.
        for (auto& object : engine().objects())
            if (object && !object->isDestroyPending())
                for (Optimizable* o : object->getComponents<Optimizable>()) o->optimizeFromMeters = metres;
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
    // The surface follows the camera in whole cells, so its vertices keep to the world lattice.
    coarse.followStep = std::ceil(coarse.followStep / coarse.vertexSpacing) * coarse.vertexSpacing;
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
    quality.addComponent<OptimizeDistanceSwitch>();
    auto& events = quality.addComponent<QualityChangeEvent>();
    events.OnQualityDecrease.add(&scaler, &RenderScaler::DownScale);
    events.OnQualityIncrease.add(&scaler, &RenderScaler::UpScale);
}

}  // namespace tide

namespace tide {

void addFarForms(tw::Engine& engine) {
    // The scene is still being built: its managers are not active yet, so they are looked up
    // among every object rather than through the accessor (which would make a second one).
    OptimizeManager* optimizer = nullptr;
    tw::GameObject* camera = nullptr;
    std::vector<tw::GameObject*> ports, pickups, buoys, spins, previews, blasts, craneSounds;
    for (auto& object : engine.objects()) {
        if (!object || object->isDestroyPending()) continue;
        tw::GameObject* o = object.get();
        const tw::Transform* parent = o->transform().parent();
        const std::string parentName = parent ? parent->gameObject().name() : std::string();
        if (auto* m = o->getComponent<OptimizeManager>(); m && !optimizer) optimizer = m;
        if (o->getComponent<tw::Camera>() && o->tag() == "MainCamera") camera = o;
        if (o->getComponent<Port>()) ports.push_back(o);
        if (parentName == "SeaPickups") pickups.push_back(o);
        if (parentName == "Obstacles" && o->name() == "Buoy") buoys.push_back(o);
        if (o->getComponent<PickupSpin>() && o->getComponent<tw::MeshRenderer>()) spins.push_back(o);
        if (parentName == "Shipyard" && o->name().starts_with("Preview ") && o->getComponent<tw::MeshRenderer>())
            previews.push_back(o);
        if (o->getComponent<ExplosionEffect>()) blasts.push_back(o);
        if (o->getComponent<CraneSoundController>()) craneSounds.push_back(o);
    }
    if (!optimizer) return;
    optimizer->objectToOptimizeFromDistance = camera;
    // Far away: a port keeps only its quay's merged mesh, a pickup or a buoy draws nothing.
    for (tw::GameObject* port : ports) {
        addFarForm(*port, childrenBut(*port, "Model"));
        // The crates waiting on its quay, and those delivered there, are small pieces too.
        port->getComponent<CheapForm>()->morePieces = [port = tw::Ref<Port>(port->getComponent<Port>())](
                                                         std::vector<tw::GameObject*>& out) {
            if (!port) return;
            // Never one aboard the ship, should the quay's trigger not have heard it leave.
            GameManager* manager = GameManager::instance();
            const Ship* ship = manager ? manager->GetActiveShip() : nullptr;
            const auto aboard = [ship](const Container* c) {
                return ship && std::any_of(ship->loadedContainers.begin(), ship->loadedContainers.end(),
                                           [c](const tw::Ref<Container>& l) { return l.get() == c; });
            };
            for (const auto* list : {&port->list_containersInPickupArea, &port->list_containersInDeliveryArea})
                for (const auto& c : *list)
                    if (c && !aboard(c.get())) out.push_back(&c->gameObject());
        };
    }
    for (tw::GameObject* pickup : pickups) addFarForm(*pickup, childrenBut(*pickup, ""));
    for (tw::GameObject* buoy : buoys) addFarForm(*buoy, {buoy});
    // A ship's model at the shipyard keeps only its hull: no hold, staff or flag.
    for (tw::GameObject* preview : previews) addFarForm(*preview, childrenBut(*preview, ""));
    for (tw::GameObject* spinning : spins) {
        auto& toggle = spinning->addComponent<ToggleComponentOnVisibility>();
        toggle.behaviours.emplace_back(spinning->getComponent<PickupSpin>());
    }
    // A blast runs while its fireball is in view; one that leaves the view is over.
    for (tw::GameObject* blast : blasts) {
        auto* effect = blast->getComponent<ExplosionEffect>();
        if (!effect->fireball) continue;
        auto& toggle = effect->fireball->gameObject().addComponent<ToggleComponentOnVisibility>();
        toggle.behaviours.emplace_back(effect);
    }
    // The crane's motor is heard while its hook is in view.
    for (tw::GameObject* slewing : craneSounds) {
        auto* sound = slewing->getComponent<CraneSoundController>();
        if (!sound->crane || !sound->crane->crane_handle) continue;
        auto& toggle = sound->crane->crane_handle->addComponent<ToggleComponentOnVisibility>();
        toggle.behaviours.emplace_back(sound);
        if (sound->audioSource) toggle.behaviours.emplace_back(sound->audioSource.get());
    }
}

}  // namespace tide
