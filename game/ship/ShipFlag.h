#pragma once
// The flag a ship flies from the staff on its bridge roof (aft, to starboard): the flag in use on the ship's saved
// record, on the sailing ship and on its model at the shipyard alike. The cloth swings round to
// the wind it meets (the breeze less the ship's own velocity), streams out as that wind rises,
// hangs in still air and ripples faster the harder it blows. Only a flag in view is moved.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "game/ship/FlagCatalogue.h"

namespace tw {
class Engine;
class GameObject;
class Material;
class Mesh;
class MeshRenderer;
class Rigidbody;
}  // namespace tw

namespace tide {

struct ShipModel;

class ShipFlag : public tw::Component {
public:
    std::string boatId;
    std::shared_ptr<const FlagCatalogue> catalogue;
    /// The hull whose motion makes the wind; none for a model lying at the pier.
    tw::Ref<tw::Rigidbody> body;
    tw::Ref<tw::MeshRenderer> cloth;
    float length = 3.0f;  // m, pole to fly end
    float height = 1.9f;  // m

    /// Flies that flag (the "default" one for an unknown id).
    void Fly(std::string_view flagId);
    /// Flies the flag in use on the ship's saved record.
    void FlyFlagInUse();
    const std::string& flagShown() const { return shown_; }
    /// The wind the flag meets now (m/s, world).
    glm::vec3 apparentWind() const;
    /// The cloth's direction from the pole (world, horizontal, unit).
    glm::vec3 flyDirection() const;
    /// How far the cloth streams out, 0 (hanging) to 1 (straight out).
    float streaming() const { return streaming_; }

    void start() override;
    void update() override;

private:
    void shape(float seconds);
    std::vector<tw::Color> cellColors_;  // one per cloth cell, row by row from the foot
    std::vector<glm::vec3> positions_;   // the cloth's next shape; traded with the mesh's last

    std::string shown_;
    float yaw_ = 0.0f;    // radians of the cloth's direction about the vertical
    bool haveYaw_ = false;
    float phase_ = 0.0f;  // of the ripple, in waves
    float streaming_ = 0.0f;
    bool colorsStale_ = true;
};

/// A staff on the bridge roof of `hull` (built from `model`) flying the flag in use of `boatId`.
ShipFlag& addShipFlag(tw::Engine& engine, tw::GameObject& hull, const ShipModel& model, const std::string& boatId,
                      std::shared_ptr<const FlagCatalogue> catalogue, const std::shared_ptr<tw::Material>& material,
                      tw::Rigidbody* body);

}  // namespace tide
