#pragma once
// A sea mine: the first ship that runs into it is thrown away by an explosion and the mine is
// gone a second later. A ship is recognised by a BoatController beside (or under) the colliding
// hull's object in its ship; anything else (a container, a rock) leaves the mine armed.
//
// The blast first shakes a settled hold loose, so the containers aboard stay where they are as
// loose bodies while the hull is thrown from under them: they tumble and may go overboard. The
// push is the hull's own mass times `f_explosionPowerPerKG`, so light and heavy ships are
// thrown alike.
#include "engine/core/Component.h"

namespace tw {
class Collider;
class MeshRenderer;
class Rigidbody;
}  // namespace tw

namespace tide {

class ExplosionEffect;

class Seamine : public tw::Component {
public:
    tw::Ref<ExplosionEffect> explosion;
    float f_explosionPowerPerKG = 500.0f;  // N per kg
    float f_explosionRadius = 5.0f;        // m
    float upwardsModifier = 3.0f;          // m below the mine the push comes from
    float removeAfterSeconds = 1.0f;
    bool hasExploded = false;
    /// Hidden at the blast: the mine's model and body.
    tw::Ref<tw::MeshRenderer> mineRenderer;
    tw::Ref<tw::Collider> mineCollider;

    void onCollisionEnter(const tw::Collision& collision) override;
    /// Throws `ship` away from the mine (its hold shaken loose first).
    void Explode(tw::Rigidbody& ship);
};

}  // namespace tide
