/*
 * Checks which enter and exit callbacks the physics sends, to which side and at which step, while
 * bodies move, teleport, switch off or change shape. A test places its colliders, hangs recorders
 * on the sides it cares about, gives a body to what should move and then runs a counted number of
 * fixed steps. A recorder's log keeps its events in order from the start of the test, so comparing
 * the whole log also rules out repeats and strays. The step counts follow from gaps and speeds: at
 * 0.02 s a step, 5 m/s covers 0.1 m each time.
 */
#include <algorithm>

#include "PhysicsTestScene.h"

namespace tw::test {
namespace {

class ContactEvents : public PhysicsScene {
protected:
    // True only for exactly one match, so an event sent twice fails the check just as a missing
    // one does.
    static bool has(const ContactRecorder& r, const std::string& entry) {
        return std::count(r.log.begin(), r.log.end(), entry) == 1;
    }
};

TEST_F(ContactEvents, TriggerTellsBothSidesOnEnterAndOnLeave) {
    GameObject& area = box("area", glm::vec3(0.0f), glm::vec3(2.0f), /*trigger=*/true);
    auto& areaLog = area.addComponent<ContactRecorder>();
    GameObject& crate = box("crate", glm::vec3(-3.0f, 0.0f, 0.0f));
    auto& crateLog = crate.addComponent<ContactRecorder>();
    Rigidbody& rb = body(crate);
    rb.setVelocity(glm::vec3(5.0f, 0.0f, 0.0f));  // through the area in about 1.2 s

    // The crate's front starts at x = -2.5 and meets the area's face at -1 after 1.5 m, about step
    // 15. Its back clears the far face at 1 after 4.5 m, about step 45, so 20 and 60 steps in
    // total fall well to either side.
    steps(20);  // 2 m travelled: inside
    // The overlap has lasted several steps by now, yet the log holds one entry: entering is told
    // once, not on each step.
    EXPECT_EQ(areaLog.log, std::vector<std::string>{"triggerEnter:crate"});
    EXPECT_EQ(crateLog.log, std::vector<std::string>{"triggerEnter:area"});
    steps(40);  // out the other side, the trigger did not slow it
    EXPECT_TRUE(has(areaLog, "triggerExit:crate"));
    EXPECT_TRUE(has(crateLog, "triggerExit:area"));
    // Two entries in all, one of them the exit, leave room for just the single enter seen earlier.
    EXPECT_EQ(areaLog.log.size(), 2u);
    EXPECT_FLOAT_EQ(rb.velocity().x, 5.0f);
}

TEST_F(ContactEvents, ABodysObjectHearsAboutItsChildCollidersAndDeactivationCountsAsLeaving) {
    GameObject& area = box("area", glm::vec3(0.0f), glm::vec3(4.0f), true);
    auto& areaLog = area.addComponent<ContactRecorder>();
    GameObject& ship = engine.createObject("ship");
    ship.transform().setPosition(glm::vec3(0.0f, 0.0f, 10.0f));
    auto& shipLog = ship.addComponent<ContactRecorder>();
    body(ship, 100.0f);
    // The body sits on the ship and the only collider on this child. The area therefore names the
    // hull, the collider's own object, while the ship's recorder hears the event through the body.
    GameObject& hull = engine.createObject("hull", &ship.transform());
    hull.addComponent<BoxCollider>(glm::vec3(1.0f));

    // This step runs with the hull at z = 10, far from the area's face at 2, so the enter that
    // follows can only come from the teleport.
    steps(1);
    ship.transform().setPosition(glm::vec3(0.0f));  // teleported into the area
    steps(1);
    EXPECT_EQ(areaLog.log, std::vector<std::string>{"triggerEnter:hull"});
    EXPECT_EQ(shipLog.log, std::vector<std::string>{"triggerEnter:area"});

    // Deactivating the parent takes the child's collider and the body out of the world. The area
    // gets its exit on the next step, although nothing moved.
    ship.setActive(false);
    steps(1);
    EXPECT_EQ(areaLog.log.back(), "triggerExit:hull");
    EXPECT_EQ(shipLog.log.size(), 1u);  // inactive objects hear nothing
    EXPECT_EQ(physics.bodyCount(), 0u);

    ship.setActive(true);
    steps(1);
    // The ship comes back where it was, still inside the area, and that counts as a fresh enter.
    EXPECT_EQ(areaLog.log.back(), "triggerEnter:hull");
    EXPECT_EQ(physics.bodyCount(), 1u);
}

TEST_F(ContactEvents, StaticAndKinematicBodiesDoNotTriggerStaticTriggersUnlessKinematic) {
    GameObject& area = box("area", glm::vec3(0.0f), glm::vec3(2.0f), true);
    auto& areaLog = area.addComponent<ContactRecorder>();
    box("wall", glm::vec3(0.5f, 0.0f, 0.0f));  // static inside the area: nothing moves, nothing told
    GameObject& carried = box("carried", glm::vec3(-0.5f, 0.0f, 0.0f));
    body(carried).setKinematic(true);  // a kinematic body does tell the trigger
    steps(2);
    EXPECT_EQ(areaLog.log, std::vector<std::string>{"triggerEnter:carried"});
}

TEST_F(ContactEvents, CollisionTellsBothSidesWithContactsAndTheOtherBody) {
    physics.setGravity(glm::vec3(0.0f, -9.81f, 0.0f));
    GameObject& ground = box("ground", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(20.0f, 1.0f, 20.0f));
    auto& groundLog = ground.addComponent<ContactRecorder>();
    GameObject& crate = box("crate", glm::vec3(0.0f, 2.0f, 0.0f));
    auto& crateLog = crate.addComponent<ContactRecorder>();
    Rigidbody& rb = body(crate, 10.0f);

    // The crate's underside has 1.5 m to fall, which takes about 0.55 s or 28 steps. The other
    // steps let it settle before its height is checked.
    steps(60);
    EXPECT_EQ(groundLog.log, std::vector<std::string>{"collisionEnter:crate"});
    EXPECT_EQ(crateLog.log, std::vector<std::string>{"collisionEnter:ground"});
    // Each side is given the other side's body. The ground has none, so the crate's record holds
    // null.
    EXPECT_EQ(groundLog.last.rigidbody, &rb);
    EXPECT_EQ(crateLog.last.rigidbody, nullptr);
    // An assert rather than an expect, because the lines below index the first contact.
    ASSERT_FALSE(crateLog.lastContacts.empty());
    // Normals point from the other side towards the receiver; the impact was about 6 m/s.
    EXPECT_GT(crateLog.lastContacts[0].normal.y, 0.99f);
    EXPECT_LT(groundLog.lastContacts[0].normal.y, -0.99f);
    EXPECT_NEAR(crateLog.lastContacts[0].point.y, 0.0f, 0.1f);
    // Positive although the crate was falling: the value is the other side's velocity as seen from
    // the receiver, here 0 minus a negative speed.
    EXPECT_GT(crateLog.last.relativeVelocity.y, 4.0f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);  // resting on the ground

    // At 10 m/s upwards, ten steps lift the crate by about 1.8 m, clear of the ground.
    rb.setVelocity(glm::vec3(0.0f, 10.0f, 0.0f));
    steps(10);
    EXPECT_EQ(groundLog.log.back(), "collisionExit:crate");
    EXPECT_EQ(crateLog.log.back(), "collisionExit:ground");
}

TEST_F(ContactEvents, IgnoredLayersAndDisabledDetectionPassThrough) {
    GameObject& wall = box("wall", glm::vec3(0.0f), glm::vec3(1.0f, 4.0f, 4.0f));
    wall.setLayer(3);
    auto& wallLog = wall.addComponent<ContactRecorder>();
    GameObject& ghost = box("ghost", glm::vec3(-2.0f, 0.0f, 0.0f));
    ghost.setLayer(5);
    Rigidbody& rb = body(ghost);
    physics.ignoreLayerCollision(3, 5);
    // Asked with the layers swapped: the ignored pair has no order.
    EXPECT_TRUE(physics.layerCollisionIgnored(5, 3));
    rb.setVelocity(glm::vec3(5.0f, 0.0f, 0.0f));
    steps(40);
    // 40 steps at 5 m/s are 4 m, from x = -2 to 2. A solid wall would have held the ghost's centre
    // near -1.
    EXPECT_GT(ghost.transform().position().x, 1.5f);

    // The layers collide again from here, so the way back tests the body's own switch alone.
    physics.ignoreLayerCollision(3, 5, false);
    rb.setDetectCollisions(false);
    rb.setVelocity(glm::vec3(-5.0f, 0.0f, 0.0f));
    steps(40);
    EXPECT_LT(ghost.transform().position().x, -1.5f);
    // Checked once at the end, which covers both passes.
    EXPECT_TRUE(wallLog.log.empty());
}

TEST_F(ContactEvents, ABodyPassesThroughTheOneBodyItIgnoresWhileTheirTriggersStillMeet) {
    // A carrier with a trigger child, a load inside it, and a bystander the load still hits.
    GameObject& carrier = box("carrier", glm::vec3(0.0f), glm::vec3(4.0f, 1.0f, 4.0f));
    Rigidbody& carrierBody = body(carrier, 10.0f);
    GameObject& hold = box("hold", glm::vec3(0.0f), glm::vec3(3.0f), true);
    hold.transform().setParent(&carrier.transform(), false);
    auto& holdLog = hold.addComponent<ContactRecorder>();
    GameObject& load = box("load", glm::vec3(0.0f, 0.4f, 0.0f));  // sunk into the carrier
    Rigidbody& loadBody = body(load);
    auto& loadLog = load.addComponent<ContactRecorder>();
    GameObject& bystander = box("bystander", glm::vec3(3.0f, 0.4f, 0.0f));
    body(bystander, 4.0f);
    // Set on the load alone, and that is enough for neither body to be pushed.
    loadBody.setIgnoredBody(&carrierBody);
    steps(5);
    EXPECT_NEAR(load.transform().position().y, 0.4f, 1e-4f) << "not pushed out of the carrier";
    EXPECT_NEAR(carrier.transform().position().y, 0.0f, 1e-4f);
    // Only the load is listed, although the carrier's own box overlaps the hold as well: colliders
    // of one body do not report each other.
    EXPECT_EQ(holdLog.log, std::vector<std::string>{"triggerEnter:load"});
    loadBody.setVelocity(glm::vec3(6.0f, 0.0f, 0.0f));
    // The load's front at x = 0.5 has 2 m to go to the bystander's face at 2.5. At 0.12 m a step
    // it arrives after about 17 steps.
    steps(30);
    EXPECT_GT(bystander.transform().position().x, 3.1f) << "the load pushed the bystander";
    EXPECT_NE(std::find(loadLog.log.begin(), loadLog.log.end(), "collisionEnter:bystander"), loadLog.log.end());
    EXPECT_EQ(std::count(loadLog.log.begin(), loadLog.log.end(), "collisionEnter:carrier"), 0);

    // Told to meet it again inside it, the two are pushed apart.
    load.transform().setPosition(carrier.transform().position() + glm::vec3(0.0f, 0.4f, 0.0f));
    loadBody.setIgnoredBody(nullptr);
    loadBody.setVelocity(glm::vec3(0.0f));
    steps(20);
    // Two 1 m high boxes just touching have centres 1 m apart; 0.9 allows for a little remaining
    // overlap.
    EXPECT_GT(load.transform().position().y - carrier.transform().position().y, 0.9f);
}

// Picks up whatever enters: turns the entering collider off, as a coin pickup hides itself.
class Collector : public Component {
public:
    // Changes the world from inside a callback. The exit this causes arrives with the next step,
    // not during this one.
    void onTriggerEnter(Collider& other) override {
        ++taken;
        other.setEnabled(false);
    }
    // Counts enters, so a collider reported twice would show up here.
    int taken = 0;
};

TEST_F(ContactEvents, CallbacksMayChangeTheWorldWhileEventsAreBeingSent) {
    GameObject& pickup = box("pickup", glm::vec3(0.0f), glm::vec3(2.0f), true);
    auto& collector = pickup.addComponent<Collector>();
    auto& pickupLog = pickup.addComponent<ContactRecorder>();
    GameObject& a = box("a", glm::vec3(0.2f, 0.0f, 0.0f));
    body(a);
    GameObject& b = box("b", glm::vec3(-0.2f, 0.0f, 5.0f));
    body(b);
    steps(1);
    EXPECT_EQ(collector.taken, 1);
    steps(1);  // a's collider left the world: the pickup hears it go
    EXPECT_EQ(pickupLog.log, (std::vector<std::string>{"triggerEnter:a", "triggerExit:a"}));

    // The order matters: b is moved into the pickup and destroyed before any physics step can see
    // it there.
    b.transform().setPosition(glm::vec3(-0.2f, 0.0f, 0.0f));
    engine.destroy(b);
    engine.step(0.0);  // the end of the frame destroys it
    steps(1);          // moved in, but gone before the step: nobody hears of it
    EXPECT_EQ(collector.taken, 1);
    EXPECT_EQ(physics.bodyCount(), 1u);  // a's body stays, without its collider
}

TEST_F(ContactEvents, ResizingOrTurningAColliderIntoATriggerTakesEffectAtTheNextStep) {
    GameObject& wall = box("wall", glm::vec3(3.0f, 0.0f, 0.0f), glm::vec3(1.0f));
    auto& wallLog = wall.addComponent<ContactRecorder>();
    GameObject& ball = engine.createObject("ball");
    ball.addComponent<SphereCollider>(0.5f);
    Rigidbody& rb = body(ball);
    rb.setVelocity(glm::vec3(2.0f, 0.0f, 0.0f));
    // With its old size the wall's face would be at x = 2.5, out of the ball's reach in 15 steps,
    // so the enter below proves that the new size is in use.
    wall.getComponent<BoxCollider>()->setSize(glm::vec3(4.0f, 1.0f, 1.0f));  // now reaches x = 1
    steps(15);  // the ball's front (0.5 → 1.1) reaches the grown wall
    ASSERT_EQ(wallLog.log, std::vector<std::string>{"collisionEnter:ball"});
    wall.getComponent<BoxCollider>()->setTrigger(true);
    steps(1);
    // The change ends the collision and starts the trigger contact within one step, with the exit
    // logged first.
    EXPECT_EQ(wallLog.log.back(), "triggerEnter:ball");
    EXPECT_EQ(std::count(wallLog.log.begin(), wallLog.log.end(), "collisionExit:ball"), 1);
    // The speed is set anew because the ball has just run into the solid wall. 30 steps then carry
    // it 1.2 m, from about x = 0.5 to 1.7.
    rb.setVelocity(glm::vec3(2.0f, 0.0f, 0.0f));
    steps(30);
    EXPECT_GT(ball.transform().position().x, 1.5f);  // passes through the trigger
}

}  // namespace
}  // namespace tw::test
