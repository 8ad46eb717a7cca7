// The solver's vector rows against Bullet's own: the same scenes, stepped with each, end in the
// same places. Each scene leans on other rows: a box resting on a box (contact rows, lower
// limit only), one sliding across a box (friction rows at both limits) and a stack tipping
// over a ledge (many rows at once, with turns).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/ContactSolver.h"

namespace {

struct Start {
    btVector3 position;
    btVector3 velocity;
};

struct Scene {
    const char* name;
    std::vector<Start> boxes;  // 1 m boxes of 100 kg on a fixed floor box
};

/// Steps the scene 120 times with `solver` and returns where each box ended.
std::vector<btTransform> sail(const Scene& scene, std::unique_ptr<btSequentialImpulseConstraintSolver> solver) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, solver.get(), &config);
    world.getSolverInfo().m_numIterations = 4;
    btBoxShape floorShape(btVector3(2, 0.5f, 2)), boxShape(btVector3(0.5f, 0.5f, 0.5f));
    btRigidBody floor(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &floorShape));
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addRigidBody(&floor);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btVector3 inertia;
    boxShape.calculateLocalInertia(100, inertia);
    for (const Start& s : scene.boxes) {
        auto& body = bodies.emplace_back(
            std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(100, nullptr, &boxShape, inertia)));
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), s.position));
        body->setLinearVelocity(s.velocity);
        body->setFriction(0.6f);
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
    }
    for (int i = 0; i < 120; ++i) world.stepSimulation(0.02f, 0);
    std::vector<btTransform> ends;
    for (auto& body : bodies) {
        ends.push_back(body->getWorldTransform());
        world.removeRigidBody(body.get());
    }
    world.removeRigidBody(&floor);
    return ends;
}

TEST(ContactSolverTest, EndsWhereBulletsOwnRowsEnd) {
    const Scene scenes[] = {
        {"resting", {{{0, 0.5f, 0}, {0, 0, 0}}}},
        {"sliding", {{{-1.2f, 0.5f, 0}, {4, 0, 1}}}},
        {"tipping stack", {{{1.6f, 0.5f, 0}, {0, 0, 0}}, {{1.9f, 1.5f, 0.1f}, {0.5f, 0, 0}}}},
    };
    for (const Scene& scene : scenes) {
        const auto mine = sail(scene, std::make_unique<tw::detail::ContactSolver>());
        const auto bullets = sail(scene, std::make_unique<btSequentialImpulseConstraintSolver>());
        for (size_t i = 0; i < mine.size(); ++i) {
            SCOPED_TRACE(scene.name);
            EXPECT_LT((mine[i].getOrigin() - bullets[i].getOrigin()).length(), 1e-3f) << "m, box " << i;
            EXPECT_GT(std::abs(mine[i].getRotation().dot(bullets[i].getRotation())), 1.0f - 1e-5f) << "box " << i;
        }
    }
}

}  // namespace
