/*
 * Checks rays, box overlaps, box sweeps and closest points against shapes whose faces are easy to
 * work out by hand. The fixture lays out a row of three boxes, and most expected distances are
 * read straight off it. Some tests add shapes of their own, placed away from the row so that it
 * does not disturb their results. No test runs a physics step: objects are queried right after
 * they are created or moved, so queries have to see those changes by themselves.
 */
#include "PhysicsTestScene.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

namespace tw::test {
namespace {

// A row along +x: a trigger at x = 2, a crate at x = 5 (layer 4), a wall at x = 8.
class Queries : public PhysicsScene {
protected:
    // The faces towards the origin lie at x = 1.5, 4.5 and 7.5, which are the ray distances
    // expected below. The wall is 4 m high and wide, the other two are unit boxes.
    Queries() {
        box("zone", glm::vec3(2.0f, 0.0f, 0.0f), glm::vec3(1.0f), true);
        box("crate", glm::vec3(5.0f, 0.0f, 0.0f)).setLayer(4);
        box("wall", glm::vec3(8.0f, 0.0f, 0.0f), glm::vec3(1.0f, 4.0f, 4.0f));
    }
    static std::string nameOf(const RaycastHit& h) { return h.collider->gameObject().name(); }
};

TEST_F(Queries, RaycastNearestIncludesTriggersByDefault) {
    struct Case {
        QueryTriggerInteraction triggers;
        LayerMask mask;
        float maxDistance;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    // The third row masks out the crate's layer, so the ray goes on to the wall. In the fourth the
    // crate at 4.5 lies beyond the 4 m limit. In the last the zone is left out by its layer,
    // although triggers count.
    const Case cases[] = {
        {QueryTriggerInteraction::UseGlobal, kAllLayers, 100, "zone", 1.5f},
        {QueryTriggerInteraction::Ignore, kAllLayers, 100, "crate", 4.5f},
        {QueryTriggerInteraction::Ignore, ~layerBit(4), 100, "wall", 7.5f},
        {QueryTriggerInteraction::Ignore, kAllLayers, 4.0f, nullptr, 0},
        {QueryTriggerInteraction::Collide, layerBit(4), 100, "crate", 4.5f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool found = physics.raycast(glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f), hit, c.maxDistance, c.mask, c.triggers);
        // The message swaps a null name for "none", since a null C string must not be streamed.
        ASSERT_EQ(found, c.expected != nullptr) << (c.expected ? c.expected : "none");
        if (!found) continue;
        EXPECT_EQ(nameOf(hit), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray starts at the origin and runs along +x, so the hit's x equals its distance.
        EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    }
    // Changes what UseGlobal means. The call below names no trigger mode and now skips the zone,
    // which the first row of the table had hit.
    physics.setQueriesHitTriggers(false);
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast(glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f), hit));
    EXPECT_EQ(nameOf(hit), "crate");
}

TEST_F(Queries, RaycastAllReturnsEveryHitNearestFirst) {
    std::vector<RaycastHit> hits;
    ASSERT_EQ(physics.raycastAll(glm::vec3(0.0f), glm::vec3(2.0f, 0.0f, 0.0f), hits), 3u);  // direction need not be unit
    EXPECT_EQ(nameOf(hits[0]), "zone");
    EXPECT_EQ(nameOf(hits[1]), "crate");
    EXPECT_EQ(nameOf(hits[2]), "wall");
    // Distances are in metres and not in multiples of the direction: a vector of length 2 still
    // gives 7.5, not 3.75.
    EXPECT_NEAR(hits[2].distance, 7.5f, 1e-3f);
    // The 6 m limit drops the wall at 7.5 and the trigger mode drops the zone, which leaves the
    // crate.
    EXPECT_EQ(physics.raycastAll(glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f), hits, 6.0f, kAllLayers,
                                 QueryTriggerInteraction::Ignore),
              1u);
    EXPECT_EQ(Physics::raycastAll(glm::vec3(0.0f), glm::vec3(-1.0f, 0.0f, 0.0f), hits), 0u);
}

TEST_F(Queries, RaysHitTheRightPartOfACompoundBody) {
    GameObject& ship = engine.createObject("ship");
    ship.transform().setPosition(glm::vec3(0.0f, 10.0f, 0.0f));
    Rigidbody& rb = body(ship, 50.0f);
    GameObject& bow = engine.createObject("bow", &ship.transform());
    bow.transform().setLocalPosition(glm::vec3(0.0f, 0.0f, 3.0f));
    bow.addComponent<SphereCollider>(1.0f);
    bow.setLayer(2);
    GameObject& stern = engine.createObject("stern", &ship.transform());
    stern.transform().setLocalPosition(glm::vec3(0.0f, 0.0f, -3.0f));
    stern.addComponent<BoxCollider>(glm::vec3(2.0f));
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast(glm::vec3(0.0f, 20.0f, 3.0f), glm::vec3(0.0f, -1.0f, 0.0f), hit));
    EXPECT_EQ(nameOf(hit), "bow");
    // The collider belongs to the child, the body to the ship above it.
    EXPECT_EQ(hit.rigidbody, &rb);
    // The sphere's centre is at y = 10 and its radius is 1, so its top is at 11.
    EXPECT_NEAR(hit.point.y, 11.0f, 1e-3f);
    // Layers are tested per collider, not per body: only the bow is on layer 2. With it masked out
    // the ray meets nothing, as the stern ends at z = -2.
    EXPECT_FALSE(physics.raycast(glm::vec3(0.0f, 20.0f, 3.0f), glm::vec3(0.0f, -1.0f, 0.0f), hit, 100, ~layerBit(2)));
    ASSERT_TRUE(physics.raycast(glm::vec3(0.0f, 20.0f, -3.5f), glm::vec3(0.0f, -1.0f, 0.0f), hit));
    EXPECT_EQ(nameOf(hit), "stern");
}

TEST_F(Queries, BoxOverlapFindsOverlappingCollidersButNotMereNeighbours) {
    std::vector<Collider*> found;
    // A unit box at x = 4 touches the crate's face at 4.5 only: no overlap.
    EXPECT_EQ(physics.overlapBox(glm::vec3(4.0f, 0.0f, 0.0f), glm::vec3(0.5f), found), 0u);
    // The size is given as half extents, so 0.5 makes the unit box that reaches from x = 3.5 to
    // 4.5.
    EXPECT_FALSE(physics.checkBox(glm::vec3(4.0f, 0.0f, 0.0f), glm::vec3(0.5f)));
    // Turned 45° about y it reaches into the crate.
    glm::quat turned = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    // The half diagonal of a unit square is about 0.707, so a corner now reaches x = 4.707, past
    // the crate's face at 4.5.
    ASSERT_EQ(physics.overlapBox(glm::vec3(4.0f, 0.0f, 0.0f), glm::vec3(0.5f), found, turned), 1u);
    EXPECT_EQ(found[0]->gameObject().name(), "crate");
    // A long box over everything, with and without the trigger.
    EXPECT_EQ(physics.overlapBox(glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(4.0f, 0.2f, 0.2f), found), 3u);
    // The box spans x = 1 to 9. Leaving out triggers removes the zone and keeps the crate and the
    // wall.
    EXPECT_EQ(physics.overlapBox(glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(4.0f, 0.2f, 0.2f), found, glm::quat(1, 0, 0, 0),
                                 kAllLayers, QueryTriggerInteraction::Ignore),
              2u);
    EXPECT_TRUE(physics.checkBox(glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(4.0f, 0.2f, 0.2f), glm::quat(1, 0, 0, 0), layerBit(4)));
    // This small box lies wholly inside the crate, so only the layer mask can make the answer
    // false.
    EXPECT_FALSE(physics.checkBox(glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(0.2f), glm::quat(1, 0, 0, 0), layerBit(7)));
}

TEST_F(Queries, BoxCastStopsAtTheFirstObstacleAndSkipsWhatItStartsIn) {
    RaycastHit hit;
    // A box of half size 0.25 swept down from above the crate lands on its top at y = 0.5.
    ASSERT_TRUE(physics.boxCast(glm::vec3(5.0f, 10.0f, 0.0f), glm::vec3(0.25f), glm::vec3(0, -1, 0), hit));
    EXPECT_EQ(nameOf(hit), "crate");
    // The distance is how far the box's centre travels: from 10 down to 0.75, where its underside
    // touches the crate. The hit point lies on the crate's surface instead.
    EXPECT_NEAR(hit.distance, 10.0f - 0.5f - 0.25f, 0.01f);
    EXPECT_NEAR(hit.point.y, 0.5f, 0.01f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // The same sweep needs 9.25 m, so a limit of 5 ends it in the air.
    EXPECT_FALSE(physics.boxCast(glm::vec3(5.0f, 10.0f, 0.0f), glm::vec3(0.25f), glm::vec3(0, -1, 0), hit,
                                 glm::quat(1, 0, 0, 0), 5.0f));
    // Starting inside the crate, moving along +x: the crate is skipped, the wall is met.
    ASSERT_TRUE(physics.boxCast(glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(0.25f), glm::vec3(1, 0, 0), hit,
                                glm::quat(1, 0, 0, 0), 100.0f, kAllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(nameOf(hit), "wall");
    // The box's front starts at x = 5.25 and meets the wall's face at 7.5.
    EXPECT_NEAR(hit.distance, 2.25f, 0.01f);
}

TEST_F(Queries, ClosestPointAndBoundsFollowShapeScaleAndPose) {
    GameObject& o = engine.createObject("shapes");
    o.transform().setPosition(glm::vec3(0.0f, 0.0f, 20.0f));
    // A quarter turn about y takes the object's x to world -z and its z to world x. Extents
    // expected along world z therefore come from the scaled x side.
    o.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    o.transform().setLocalScale(glm::vec3(2.0f, 1.0f, 1.0f));
    auto& b = o.addComponent<BoxCollider>(glm::vec3(1.0f));  // 2 × 1 × 1 after scale, long side along world z
    b.setCenter(glm::vec3(0.5f, 0.0f, 0.0f));                // 1 m along the object's x, i.e. world −z
    auto& capsule = o.addComponent<CapsuleCollider>(0.5f, 3.0f, CapsuleCollider::Axis::Y);
    auto& hull = o.addComponent<MeshCollider>(std::vector<glm::vec3>{
        {-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}});

    ColliderBounds bb = b.bounds();
    // The collider's centre is scaled too: 0.5 becomes 1 m, and the turn puts it at z = 20 - 1.
    EXPECT_NEAR(bb.center.z, 19.0f, 1e-4f);
    EXPECT_NEAR(bb.extents.z, 1.0f, 1e-4f);
    EXPECT_NEAR(bb.extents.x, 0.5f, 1e-4f);
    glm::vec3 inside(0.0f, 0.0f, 19.5f);
    // A point inside the shape comes back unchanged, hence the exact comparison.
    EXPECT_EQ(b.closestPoint(inside), inside);
    glm::vec3 p = b.closestPoint(glm::vec3(3.0f, 0.2f, 19.0f));
    // The box's unscaled z side now lies along world x, so its face is at 0.5. The point's height
    // is within the box and stays as it was.
    EXPECT_NEAR(p.x, 0.5f, 1e-4f);
    EXPECT_NEAR(p.y, 0.2f, 1e-4f);
    // Posed at the origin without rotation, as buoyant bodies test their sample points.
    glm::vec3 q = Physics::closestPoint(glm::vec3(5.0f, 0.0f, 0.0f), b, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    // The given pose replaces the object's position and rotation but not its scale: the centre at
    // 1 plus a half length of 1 puts the face at x = 2.
    EXPECT_NEAR(q.x, 2.0f, 1e-4f);

    EXPECT_NEAR(capsule.closestPoint(glm::vec3(0.0f, 10.0f, 20.0f)).y, 1.5f, 1e-4f);  // tip of the upper cap
    // The height follows the y scale of 1 and stays 3 m, although the radius grows with the scale.
    EXPECT_NEAR(capsule.bounds().extents.y, 1.5f, 1e-4f);
    // The scale doubles the radius to 1, which leaves a 1 m cylinder between the caps.
    EXPECT_NEAR(capsule.volume(), 3.14159f * (1.0f + 4.0f / 3.0f), 1e-3f);
    // The tolerance is wider here than for the box and the capsule, as the hull's result is
    // expected to be less exact.
    EXPECT_NEAR(hull.closestPoint(glm::vec3(0.0f, 5.0f, 20.0f)).y, 1.0f, 0.02f);
    EXPECT_EQ(hull.closestPoint(glm::vec3(0.0f, 0.5f, 20.0f)), glm::vec3(0.0f, 0.5f, 20.0f));
    EXPECT_NEAR(hull.bounds().extents.z, 2.0f, 1e-4f);  // scaled x turned onto world z
}

TEST_F(Queries, HundredsOfCollidersJoiningAtOnceAreAllFound) {
    // The posts stand at y = 10, above the row, and every second one is a trigger, starting with
    // the first.
    for (int i = 0; i < 400; ++i) box("post", glm::vec3(0.0f, 10.0f, 2.0f * i), glm::vec3(0.5f), i % 2 == 0);
    std::vector<RaycastHit> hits;
    EXPECT_EQ(physics.raycastAll(glm::vec3(0.0f, 10.0f, -5.0f), glm::vec3(0, 0, 1), hits), 400u);
    EXPECT_EQ(physics.raycastAll(glm::vec3(0.0f, 10.0f, -5.0f), glm::vec3(0, 0, 1), hits, PhysicsSystem::kInfinity,
                                 kAllLayers, QueryTriggerInteraction::Ignore),
              200u);
    // The last post, number 399, is solid and so ends the list of the second call too. Its near
    // face is at z = 798 - 0.25, and the ray starts 5 m before zero.
    EXPECT_NEAR(hits.back().distance, 5.0f + 2.0f * 399 - 0.25f, 1e-2f);
}

}  // namespace
}  // namespace tw::test
