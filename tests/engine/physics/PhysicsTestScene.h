/*
 * Shared ground for the physics tests: a fixture whose world moves only when a test asks for
 * steps, and a component that logs the contact callbacks it gets. Tests create objects, attach
 * recorders and bodies, call steps and then read the logs or the transforms.
 */
#pragma once
// A manual-clock engine with a physics system, and helpers to build bodies quickly.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace tw::test {

class PhysicsScene : public ::testing::Test {
protected:
    // Without gravity an undisturbed body keeps its speed, so tests can work out positions by
    // hand. Those that need gravity set it themselves.
    PhysicsScene() { physics.setGravity(glm::vec3(0.0f)); }

    GameObject& box(std::string name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f), bool trigger = false) {
        GameObject& o = engine.createObject(std::move(name));
        o.transform().setPosition(position);
        o.addComponent<BoxCollider>(size).setTrigger(trigger);
        return o;
    }
    Rigidbody& body(GameObject& o, float mass = 1.0f) {
        Rigidbody& rb = o.addComponent<Rigidbody>();
        rb.setMass(mass);
        return rb;
    }
    // Drives the physics directly and not through the engine's frame, so a test that needs
    // end-of-frame work, such as destroying objects, must call engine.step itself.
    void steps(int n) {
        for (int i = 0; i < n; ++i) physics.physicsStep(Time::fixedDeltaTime);
    }

    // Must stay declared before physics, which is built from it and has to be destroyed first.
    Engine engine{std::make_unique<ManualClock>()};
    PhysicsSystem physics{engine};
};

/// Writes down every physics notification its object receives, as "enter:<other name>" etc.
class ContactRecorder : public Component {
public:
    void onTriggerEnter(Collider& other) override { log.push_back("triggerEnter:" + other.gameObject().name()); }
    void onTriggerExit(Collider& other) override { log.push_back("triggerExit:" + other.gameObject().name()); }
    void onCollisionEnter(const Collision& c) override {
        log.push_back("collisionEnter:" + c.gameObject->name());
        last = c;
        lastContacts.assign(c.contacts.begin(), c.contacts.end());
    }
    // Leaves last and lastContacts alone, so after an exit they still describe the latest enter.
    void onCollisionExit(const Collision& c) override { log.push_back("collisionExit:" + c.gameObject->name()); }

    std::vector<std::string> log;
    Collision last;
    std::vector<ContactPoint> lastContacts;
};

}  // namespace tw::test
