#pragma once
// The Bullet world the physics system steps, with the parts Bullet needs (broadphase,
// dispatcher, solver) and the game's rules on top:
// - Drag: in each step a body first gains the step's acceleration (forces / mass + gravity),
//   then its velocity is multiplied by (1 − drag × dt), clamped at 0; the same with the
//   angular drag on the angular velocity. Bullet's own damping stays 0. The boat's thrust is
//   sized for exactly this model.
// - Which pairs meet: at least one side moves with a body; solid pairs need a dynamic body;
//   the layer matrix may rule a pair out; a body with collision detection off meets nothing;
//   a body never touches the one body it is told to pass through.
// Internal to the physics module.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/physics/detail/Proxy.h"

class btDiscreteDynamicsWorld;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDefaultCollisionConfiguration;
class btOverlapFilterCallback;

namespace tw::detail {

class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }
    btCollisionDispatcher& dispatcher() { return *dispatcher_; }

    /// One step of `dt` seconds with no sub-steps and no interpolation.
    void step(float dt);

    /// Bits of the layers that `layer` collides with (all by default).
    uint32_t layerMask(int layer) const { return layerMasks_[static_cast<size_t>(layer & 31)]; }
    void setLayerCollision(int a, int b, bool collide);
    /// Whether the simulation looks at the pair at all (the rules above).
    bool interact(const Proxy& a, const Proxy& b) const;
    /// The rules that do not change while both objects stay in the world (broadphase level).
    bool mayInteract(const Proxy& a, const Proxy& b) const;

private:
    class Dispatcher;
    class PairFilter;
    class Dynamics;

    std::array<uint32_t, 32> layerMasks_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

}  // namespace tw::detail
