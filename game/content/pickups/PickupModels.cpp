/*
 * Gives a sea pickup its common parts: a parent object that rides the waves and holds the touch
 * sphere, and a child that holds the visible mesh. A maker calls addFloatingPickup first and
 * passes the object it gets back to addPickupModel, so the spin turns the child alone and leaves
 * the parent to the buoyancy.
 */
#include "game/content/pickups/PickupModels.h"

#include "engine/core/Engine.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/ship/PickupSpin.h"
#include "game/water/BuoyantTransform.h"

namespace tide {

FloatingPickup addFloatingPickup(tw::Engine& engine, tw::Transform& parent, const char* name, glm::vec3 at, float radius,
                                 bool trigger) {
    tw::GameObject& object = engine.createObject(name, &parent);
    object.transform().setPosition(at);
    object.addComponent<BuoyantTransform>();  // the sphere and the model ride the waves
    auto& sphere = object.addComponent<tw::SphereCollider>(radius);
    if (trigger) sphere.setTrigger(true);
    return {object, sphere};
}

void addBall(tw::ModelBuilder& b, float radius, tw::Color color, glm::vec3 at) {
    using tw::placement;
    // Ends lie 0.95 radii from the centre along each axis; for a radius of 1.6 that is 1.52.
    b.cylinder(radius * 0.8f, radius * 1.9f, 12, color, placement(at));
    b.cylinder(radius * 0.8f, radius * 1.9f, 12, color, placement(at, {90, 0, 0}));
    b.cylinder(radius * 0.8f, radius * 1.9f, 12, color, placement(at, {0, 0, 90}));
    // A wider, shorter upright drum that fills out the waist between the crossed ones.
    b.cylinder(radius * 0.95f, radius * 1.2f, 12, color, placement(at));
}

tw::MeshRenderer& addPickupModel(tw::Engine& engine, tw::GameObject& pickup, std::shared_ptr<tw::Mesh> mesh,
                                 const std::shared_ptr<tw::Material>& material, float spin) {
    tw::GameObject& model = engine.createObject("Model", &pickup.transform());
    // A still model, such as the mine's with spin 0, gets no spin component at all.
    if (spin != 0.0f) model.addComponent<PickupSpin>().degreesPerSecond = spin;
    return model.addComponent<tw::MeshRenderer>(std::move(mesh), material);
}

}  // namespace tide
