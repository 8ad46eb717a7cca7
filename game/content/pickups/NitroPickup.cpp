// A nitro canister: taking it gives the ship a boost, and it comes back a while later.
#include "engine/core/Engine.h"
#include "engine/persist/JsonRecord.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/pickups/PickupModels.h"
#include "game/content/pickups/SeaPickupKind.h"
#include "game/ship/Nitro.h"

namespace tide {

struct NitroTuning {
    float timeOutReappear = 20.0f;  // s
    float nitroTime = 5.0f;         // s of boost given
    float triggerRadius = 4.0f;     // m, how near the hull must come
};
TW_JSON_RECORD(NitroTuning, timeOutReappear, nitroTime, triggerRadius)

namespace {

/// A red canister standing over the water, white bands and a grey valve: about 7 m tall.
std::shared_ptr<tw::Mesh> nitroMesh() {
    using tw::placement;
    const tw::Color red = tw::hexColor(0xe0342b), white = tw::hexColor(0xf4f4f4), steel = tw::hexColor(0x8a949c);
    const glm::mat4 size = placement({0, 0, 0}, {0, 0, 0}, glm::vec3(kPickupScale));
    tw::ModelBuilder b;
    b.cylinder(0.8f, 2.6f, 14, red, size * placement({0, 2.3f, 0}));
    b.cylinder(0.82f, 0.28f, 14, white, size * placement({0, 2.9f, 0}));
    b.cylinder(0.82f, 0.28f, 14, white, size * placement({0, 1.7f, 0}));
    b.cylinder(0.45f, 0.35f, 10, steel, size * placement({0, 3.75f, 0}));
    b.box({0.9f, 0.2f, 0.2f}, steel, size * placement({0, 4.0f, 0}));
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f})  // blue flashes all round
        b.box({0.22f, 0.9f, 0.12f}, tw::hexColor(0x2f80ed), size * placement({0, 2.3f, 0}, {0, yaw, 0}) * placement({0, 0, 0.8f}));
    return b.build("Nitro");
}

PickupPlacer makeNitro(PickupScene& scene, const NitroTuning& tuning) {
    return [&scene, tuning, mesh = nitroMesh()](glm::vec3 at) {
        auto [object, trigger] = addFloatingPickup(scene.engine, scene.root, "Nitro", at, tuning.triggerRadius);
        auto& nitro = object.addComponent<Nitro>();
        nitro.nitroTime = tuning.nitroTime;
        nitro.timeOutReappear = tuning.timeOutReappear;
        nitro.pickupCollider = &trigger;
        nitro.pickupRenderer = &addPickupModel(scene.engine, object, mesh, scene.material, 60.0f);
    };
}

const bool registered = registerPickupKind<NitroTuning>("nitro", makeNitro);

}  // namespace
}  // namespace tide
