#pragma once
// Surface properties of a collider. Where two colliders touch, their frictions are averaged (or
// the lower one taken, when either surface is slick) and the larger bounciness wins.
namespace tw {

struct PhysicsMaterial {
    float friction = 0.6f;    // Coulomb coefficient, 0 = ice
    float bounciness = 0.0f;  // restitution 0..1: 1 keeps the full normal speed in a bounce
    /// Whatever touches it meets this surface's friction when that is the lower one, not the mean:
    /// a slick thing stays slick against a rough one.
    bool slick = false;
};

}  // namespace tw
