#pragma once
// A kind of thing floating at sea (nitro, coin, mine): placed by name from the `kind` of each of
// "world/Obstacles" `pickups`, tuned by the kind's own entry in "world/SeaPickups". A kind lives
// in one file beside its tuning and registers its maker there:
//   const bool registered = registerPickupKind<NitroTuning>("nitro", makeNitro);
#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/resources/Resources.h"
#include "game/core/AssetRecords.h"
#include "game/util/Registry.h"

namespace tw {
class Engine;
class Material;
class Transform;
}  // namespace tw

namespace tide {

/// What the pickups of one scene share.
struct PickupScene {
    tw::Engine& engine;
    tw::Transform& root;  // the pickups' parent
    std::shared_ptr<tw::Material> material;
};

/// Sets out one pickup at `at` (metres, at the sea's surface).
using PickupPlacer = std::function<void(glm::vec3 at)>;
/// Makes what the pickups of its kind share (their models, their tuning) once per scene and
/// returns how to place one.
using PickupMaker = std::function<PickupPlacer(PickupScene&)>;
using PickupKinds = Registry<PickupMaker>;

inline constexpr const char* kSeaPickupTuningPath = "world/SeaPickups";

/// The tuning of `kind`: its entry in "world/SeaPickups", or the defaults when it has none (or a
/// field of the wrong type, which is logged naming the file and the field).
template <class Tuning>
Tuning pickupTuning(const std::string& kind) {
    Tuning tuning;
    const nlohmann::ordered_json* all = AssetRecords::get().json(kSeaPickupTuningPath);
    if (all && all->is_object())
        if (auto entry = all->find(kind); entry != all->end())
            tw::Resources::readRecord(kSeaPickupTuningPath, *entry, tuning);
    return tuning;
}

/// Registers the kind's maker, which is handed the kind's tuning each time a scene is built.
template <class Tuning, class Make>
bool registerPickupKind(const std::string& kind, Make make) {
    return PickupKinds::get().add(kind, [kind, make](PickupScene& scene) -> PickupPlacer {
        return make(scene, pickupTuning<Tuning>(kind));
    });
}

}  // namespace tide
