// A gold coin: taking it pays the player, and it comes back a while later.
#include "engine/core/Engine.h"
#include "engine/persist/JsonRecord.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/pickups/PickupModels.h"
#include "game/content/pickups/SeaPickupKind.h"
#include "game/ship/Coin.h"

namespace tide {

struct CoinTuning {
    float timeOutReappear = 30.0f;  // s
    float triggerRadius = 4.0f;     // m
};
TW_JSON_RECORD(CoinTuning, timeOutReappear, triggerRadius)

namespace {

/// A gold coin on edge over the water, about 5 m across.
std::shared_ptr<tw::Mesh> coinMesh() {
    using tw::placement;
    const tw::Color gold = tw::hexColor(0xffd23f), dark = tw::hexColor(0xe0a820);
    const glm::mat4 size = placement({0, 0, 0}, {0, 0, 0}, glm::vec3(kPickupScale));
    tw::ModelBuilder b;
    b.cylinder(1.5f, 0.32f, 20, gold, size * placement({0, 2.4f, 0}, {90, 0, 0}));
    b.cylinder(1.05f, 0.40f, 20, dark, size * placement({0, 2.4f, 0}, {90, 0, 0}));
    b.box({0.35f, 1.1f, 0.46f}, gold, size * placement({0, 2.4f, 0}));  // the mark on its face
    return b.build("Coin");
}

PickupPlacer makeCoin(PickupScene& scene, const CoinTuning& tuning) {
    return [&scene, tuning, mesh = coinMesh()](glm::vec3 at) {
        auto [object, trigger] = addFloatingPickup(scene.engine, scene.root, "Coin", at, tuning.triggerRadius);
        auto& coin = object.addComponent<Coin>();
        coin.timeOutReappear = tuning.timeOutReappear;
        coin.pickupCollider = &trigger;
        coin.pickupRenderer = &addPickupModel(scene.engine, object, mesh, scene.material, 120.0f);
    };
}

const bool registered = registerPickupKind<CoinTuning>("coin", makeCoin);

}  // namespace
}  // namespace tide
