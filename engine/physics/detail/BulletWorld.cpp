#include "engine/physics/detail/BulletWorld.h"

#include "engine/physics/detail/ContactSolver.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

namespace tw::detail {
namespace {

Proxy* proxyOf(const btCollisionObject* object) {
    return object ? static_cast<Proxy*>(object->getUserPointer()) : nullptr;
}

// Where two colliders touch: the mean of their frictions (the lower one against a slick
// surface) and the larger bounciness.
btScalar combinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    const Proxy* pa = proxyOf(a);
    const Proxy* pb = proxyOf(b);
    if ((pa && pa->slick) || (pb && pb->slick)) return std::min(a->getFriction(), b->getFriction());
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar combinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
}

}  // namespace

class BulletWorld::Dispatcher : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* config, const BulletWorld& owner) : btCollisionDispatcher(config), owner_(owner) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!a->isActive() && !b->isActive()) return false;
        if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
        const Proxy* pa = proxyOf(a);
        const Proxy* pb = proxyOf(b);
        return !pa || !pb || owner_.interact(*pa, *pb);
    }

private:
    const BulletWorld& owner_;
};

class BulletWorld::PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const BulletWorld& owner) : owner_(owner) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const Proxy* pa = proxyOf(static_cast<const btCollisionObject*>(a->m_clientObject));
        const Proxy* pb = proxyOf(static_cast<const btCollisionObject*>(b->m_clientObject));
        if (!pa || !pb) return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0;
        return owner_.mayInteract(*pa, *pb);
    }

private:
    const BulletWorld& owner_;
};

// Replaces Bullet's velocity prediction with the game's drag model. Bullet would damp the
// velocity first and add the forces in the solver; here the forces (gravity included, added
// by applyGravity before the step) go into the velocity first, then the drag scales it, and
// the solver sees no external forces any more.
class BulletWorld::Dynamics : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar dt) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject()) continue;
            const Proxy* p = proxyOf(body);
            float drag = p ? p->drag : 0.0f;
            float angularDrag = p ? p->angularDrag : 0.0f;
            float maxAngular = p ? p->maxAngularVelocity : 1e30f;
            btVector3 v = body->getLinearVelocity() + body->getTotalForce() * (body->getInvMass() * dt);
            btVector3 w = body->getAngularVelocity() + body->getInvInertiaTensorWorld() * body->getTotalTorque() * dt;
            v *= std::max(btScalar(0), 1 - drag * dt);
            w *= std::max(btScalar(0), 1 - angularDrag * dt);
            btScalar speed = w.length();
            if (speed > maxAngular) w *= maxAngular / speed;
            body->setLinearVelocity(v);
            body->setAngularVelocity(w);
            body->clearForces();
            // Only continuous detection looks ahead along the motion; others skip the prediction.
            if (body->getCcdMotionThreshold() > 0)
                body->predictIntegratedTransform(dt, body->getInterpolationWorldTransform());
        }
    }
};

BulletWorld::BulletWorld() {
    layerMasks_.fill(0xFFFFFFFFu);
    gCalculateCombinedFrictionCallback = &combinedFriction;
    gCalculateCombinedRestitutionCallback = &combinedRestitution;
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<Dispatcher>(config_.get(), *this);
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    // Pairs found once per step over the whole tree rather than for each box as it moves: a
    // packed hold sailing moves every box out of its slack each step.
    broadphase->m_deferedcollide = true;
    broadphase_ = std::move(broadphase);
    solver_ = std::make_unique<ContactSolver>();
    world_ = std::make_unique<Dynamics>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    filter_ = std::make_unique<PairFilter>(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Four solver passes per step, warm-started from the last step's impulses: stacks of three
    // containers in a hold at full rudder stay as still as with more, for two thirds the time.
    world_->getSolverInfo().m_numIterations = 4;
    // Static objects are asleep and get their boxes refreshed only when moved; the rest, every step.
    world_->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
    // Objects still in the world belong to their owners, who take them out; Bullet objects go
    // in reverse order of construction.
    world_.reset();
    filter_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
}

void BulletWorld::step(float dt) { world_->stepSimulation(dt, 0); }

void BulletWorld::setLayerCollision(int a, int b, bool collide) {
    uint32_t bitA = 1u << (a & 31), bitB = 1u << (b & 31);
    auto& ma = layerMasks_[static_cast<size_t>(a & 31)];
    auto& mb = layerMasks_[static_cast<size_t>(b & 31)];
    ma = collide ? (ma | bitB) : (ma & ~bitB);
    mb = collide ? (mb | bitA) : (mb & ~bitA);
}

bool BulletWorld::mayInteract(const Proxy& a, const Proxy& b) const {
    if (a.rigidbody && a.rigidbody == b.rigidbody) return false;  // parts of one body
    if (!a.rigidbody && !b.rigidbody) return false;               // nothing moves
    if (!a.trigger && !b.trigger) {
        if (!a.dynamic && !b.dynamic) return false;  // kinematic against static or kinematic
        if ((a.ignoredBody && a.ignoredBody == b.rigidbody) || (b.ignoredBody && b.ignoredBody == a.rigidbody)) return false;
    }
    uint32_t allowed = 0;
    for (uint32_t bits = a.layers; bits; bits &= bits - 1) allowed |= layerMasks_[static_cast<size_t>(__builtin_ctz(bits))];
    return (allowed & b.layers) != 0;  // a body without colliders has no layers and meets nothing
}

bool BulletWorld::interact(const Proxy& a, const Proxy& b) const {
    return a.detectCollisions && b.detectCollisions && mayInteract(a, b);
}

}  // namespace tw::detail
