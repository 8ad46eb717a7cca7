/*
 * Sets off a mine once, when a ship's hull strikes it. The collision handler finds the ship's body
 * through its controller and hands it to `Explode`, which throws the ship, hides the mine and
 * schedules its removal.
 */
#include "game/ship/Seamine.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/hold/CargoSettler.h"
#include "game/ship/BoatController.h"
#include "game/ship/ExplosionEffect.h"

namespace tide {

void Seamine::onCollisionEnter(const tw::Collision& collision) {
    if (hasExploded || !collision.gameObject) return;
    // The search starts at the hull's parent because the controller may sit beside the hull
    // instead of under it.
    tw::Transform* parent = collision.gameObject->transform().parent();
    if (!parent) return;
    auto* controller = parent->gameObject().getComponentInChildren<BoatController>();
    if (!controller || !controller->rigidBody) return;
    // Set before the blast, as more contacts can arrive while the mine waits for removal.
    hasExploded = true;
    Explode(*controller->rigidBody);
}

void Seamine::Explode(tw::Rigidbody& ship) {
    if (auto* settler = ship.gameObject().getComponent<CargoSettler>()) settler->wake();
    // The hull alone, without the cargo it carries (which the blast has just turned loose).
    ship.addExplosionForce(ship.ownMass() * f_explosionPowerPerKG, transform().position(), f_explosionRadius,
                           upwardsModifier);
    if (explosion) explosion->Play();
    if (mineRenderer) mineRenderer->setEnabled(false);
    if (mineCollider) mineCollider->setEnabled(false);
    // Destruction is delayed so the explosion has time to play; the mine is already hidden and
    // without its collider.
    invoke("Remove", [this] { tw::Component::engine().destroy(gameObject()); }, removeAfterSeconds);
}

}  // namespace tide
