/*
 * Keeps the scene's colliders and rigid bodies in step with a Bullet world, runs the physics step
 * and turns contacts into enter and exit callbacks. Colliders sit in numbered slots, rigid bodies
 * in records; changes mark them dirty and flush() rebuilds them, bodies before slots. A step
 * detects changes, flushes, copies hand-made moves into Bullet, simulates, writes poses back,
 * compares touching pairs with the last step's and delivers events. Queries flush first too, so
 * they see new registrations and sizes, but a moved object only after syncTransforms() or a step.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyRecord.h"
#include "engine/physics/detail/BulletMemory.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/Convert.h"

namespace {
// Before any Bullet object exists: blocks must be freed by the allocator that made them.
const bool bulletMemoryInstalled = (tw::detail::installBulletMemory(), true);
}  // namespace

namespace tw {

using detail::BodyRecord;
using detail::Proxy;
using detail::toBt;
using detail::toGlm;

namespace {

// A function-local static is built on first use, so the list exists whenever the first system is
// constructed, whatever the order of static initialisation.
std::vector<PhysicsSystem*>& systems() {
    static std::vector<PhysicsSystem*> list;
    return list;
}

// Contacts closer than this count as touching for collision events (Bullet keeps points a
// little apart too, up to its breaking threshold).
constexpr float kTouchDistance = 0.01f;  // m
// Contact points kept from earlier steps that have drawn further apart than this stay out of
// the solver (Bullet keeps them up to several centimetres for large boxes): a packed hold has
// hundreds of them, each a solver row that pushes nothing. A point further apart joins the
// solver once it comes this close, so only what closes faster than 5 cm/s can touch first.
constexpr float kSolvedContactDistance = 0.001f;  // m
// Box overlaps must go deeper than this, so neighbours that only touch do not count.
constexpr float kOverlapTolerance = 0.001f;  // m
// Rays longer than this are cut: float precision along the ray would suffer.
constexpr float kMaxRayLength = 1e5f;  // m

// Null for a Bullet object without a user pointer, such as the probe of a box query; callers skip
// those.
Proxy* proxyOf(const btCollisionObject* object) {
    return object ? static_cast<Proxy*>(object->getUserPointer()) : nullptr;
}

// A quaternion shorter than 1e-6 has no usable direction, so it becomes the identity instead of
// being divided by almost zero.
glm::quat normalizedOrIdentity(glm::quat q) {
    float len = glm::length(q);
    return len > 1e-6f ? q / len : glm::quat(1, 0, 0, 0);
}

// One registered collider: its shape, and for static colliders and triggers its own Bullet object.
struct Slot {
    // Not cleared when the collider is removed, so outside a live slot it may be followed only
    // after checking that `id` is still alive.
    Collider* collider = nullptr;
    ObjectId id;
    // False for slot 0 and from remove() until the slot is used again.
    bool live = false;
    bool asTrigger = false;  // attached as a trigger (its own object) or as a solid
    // Not owned: the record belongs to Impl::bodies, and remove(Rigidbody&) clears this before it
    // frees the record. Null for a static collider.
    BodyRecord* body = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    // The signed scale the shape was made for. It is compared exactly with lossyScale(), so
    // storing the absolute value would make a mirrored object look changed at each check.
    glm::vec3 shapeScale{0.0f};
    bool shapeDirty = true;
    std::unique_ptr<btCollisionObject> object;  // static colliders and triggers
    // The Bullet object's user pointer leads here, so the slot must not move in memory while that
    // object exists.
    Proxy proxy;
    bool inWorld = false;
    // Separate from `dirty`: this one only keeps the index from entering dirtySlots twice, while
    // `dirty` says whether a rebuild is still owed.
    bool queued = false;  // in the list of dirty slots
    bool dirty = true;
    glm::vec3 lastPosition{0.0f};  // of its object: static colliders notice moves by these
    glm::quat lastRotation{1, 0, 0, 0};
    // The all-ones start value stands for "not looked at yet", so the first comparison finds a
    // difference.
    uint64_t lastVersion = ~uint64_t(0);  // the transform's world version at that pose
    uint64_t checkedVersion = ~uint64_t(0);  // the world version its scale and place in its body were last found unchanged at
    btTransform inBody = btTransform::getIdentity();  // collider frame in the body object's frame
    // The same frame from the local transforms between the collider and its body, which do not
    // round as the body sails far from the origin: what a shape change is told by.
    btTransform localInBody = btTransform::getIdentity();
};

// A collider pair touching in the last step; slots a < b.
struct Pair {
    // Slot a in the high 32 bits and b in the low ones, so sorting by key sorts by a, then b.
    // Slots 2 and 5 give (2 << 32) | 5.
    uint64_t key = 0;
    uint32_t a = 0, b = 0;
    bool trigger = false;
    // Read only while the step that found the pair is being compared; in previousPairs it may
    // already point to a manifold Bullet has dropped.
    const btPersistentManifold* manifold = nullptr;
    bool operator<(const Pair& o) const { return key < o.key; }
};

// An enter or exit waiting for dispatch(). It names slots rather than colliders, because a handler
// that runs earlier may destroy either side.
struct PendingEvent {
    uint32_t a = 0, b = 0;
    bool trigger = false;
    bool enter = false;
    // A range in Impl::contacts given by index, since that vector can reallocate while further
    // events are collected.
    size_t firstContact = 0, contactCount = 0;  // contacts as seen from a
    glm::vec3 relativeVelocity{0.0f};            // of b relative to a
    glm::vec3 impulse{0.0f};                     // on a
};

}  // namespace

// The world is the first member and so is destroyed last, after the shapes, objects and bodies
// declared below it.
struct PhysicsSystem::Impl {
    detail::BulletWorld world;
    std::deque<Slot> slots = std::deque<Slot>(1);  // slot 0 is never used; a deque keeps each proxy in place
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> pendingFree;  // freed after the next contact comparison
    // Held by pointer so that a BodyRecord keeps its address when the vector grows; slots, rigid
    // bodies and Bullet's user pointers refer to it.
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<BodyRecord*> dirtyBodies;
    std::vector<uint32_t> dirtySlots;
    std::vector<Pair> pairs, previousPairs;
    std::vector<PendingEvent> events;
    std::vector<ContactPoint> contacts;
    // The contacts of one event as the second side sees them, refilled for each collision event in
    // dispatch().
    std::vector<ContactPoint> flipped;
    // Used as a stack by deliver(): each call appends its own range and cuts the vector back to
    // where it began.
    std::vector<std::pair<Component*, ObjectId>> receivers;

    // Only queues the body. Code that has made its shape or flags stale also calls takeOut(), so
    // that Bullet does not use them before flush() puts the body back.
    void markDirty(BodyRecord* r) {
        r->dirty = true;
        if (!r->queued) {
            r->queued = true;
            dirtyBodies.push_back(r);
        }
    }
    void markDirty(uint32_t s) {
        slots[s].dirty = true;
        if (!slots[s].queued) {
            slots[s].queued = true;
            dirtySlots.push_back(s);
        }
    }
    // May be called repeatedly: the inWorld flag makes a second call do nothing, so callers need
    // not know whether the body is in the world at the moment.
    void takeOut(BodyRecord& r) {
        if (r.inWorld) world.world().removeRigidBody(r.body.get());
        r.inWorld = false;
    }
    void takeOut(Slot& s) {
        if (s.inWorld) world.world().removeCollisionObject(s.object.get());
        s.inWorld = false;
    }

    // Needed by findBody(), which accepts only bodies of this system, and for the topology flag
    // and the layer table.
    PhysicsSystem* owner = nullptr;

    BodyRecord* findBody(const Collider& collider) const;
    void detach(uint32_t slot);
    void attach(uint32_t slot, BodyRecord* body, bool trigger);
    void reassign();
    void flush();
    void ensureShape(Slot& s, glm::vec3 scale);
    void rebuildBody(BodyRecord& r);
    size_t bodyBuilds = 0;
    std::vector<float> volumeScratch;
    static btTransform localFrameInBody(const Collider& c, const Transform& body);
    void rebuildSlot(uint32_t slot);
    void detectChanges();
    void placeBodies();
    void placeTriggers(BodyRecord& r, const btTransform& objectPose);
    void writeBack();
    void comparePairs();
    void dispatch();
    template <class F>
    void deliver(const Slot& self, F&& call);
};

// --- Construction ---

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
    // Set before any flush, because reassign() reaches findBody(), which compares against it.
    impl_->owner = this;
    systems().push_back(this);
    engine_.addSystem(this);
    impl_->pairs.reserve(256);
    impl_->previousPairs.reserve(256);
    // Components enabled before the system existed join now.
    for (auto& object : engine_.objects()) {
        // Objects waiting for destruction or inactive in the hierarchy are left out.
        if (object->isDestroyPending() || !object->activeInHierarchy()) continue;
        for (auto& c : object->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && !body->system_) add(*body);
            // Bodies and colliders may join in any order here: add() only registers them, and
            // which collider belongs to which body is worked out at the next flush.
            if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && !collider->system_) add(*collider);
        }
    }
}

PhysicsSystem::~PhysicsSystem() {
    engine_.removeSystem(this);
    auto& list = systems();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Everything leaves the world while the world is still whole, and the components' back
    // pointers are cleared because components can outlive the system.
    for (Slot& s : impl_->slots) {
        impl_->takeOut(s);
        // Only live slots are followed; the collider pointer of a removed one may refer to a
        // destroyed component.
        if (s.live) {
            s.collider->system_ = nullptr;
            s.collider->slot_ = 0;
        }
    }
    for (auto& r : impl_->bodies) {
        impl_->takeOut(*r);
        r->rigidbody->system_ = nullptr;
        r->rigidbody->record_ = nullptr;
    }
}

// A linear search over the systems that exist; null when the engine has none.
PhysicsSystem* PhysicsSystem::of(const Engine& engine) {
    for (PhysicsSystem* s : systems())
        if (&s->engine_ == &engine) return s;
    return nullptr;
}

PhysicsSystem* PhysicsSystem::current() {
    Engine* engine = Engine::current();
    return engine ? of(*engine) : nullptr;
}

// --- Settings ---

glm::vec3 PhysicsSystem::gravity() const { return toGlm(impl_->world.world().getGravity()); }

void PhysicsSystem::setGravity(glm::vec3 gravity) {
    // Bullet copies the world's gravity into each body when it is added; set it on all of them.
    impl_->world.world().setGravity(toBt(gravity));
    // Bodies with gravity switched off are passed over and keep the zero gravity that
    // rebuildBody() gave them.
    for (auto& r : impl_->bodies)
        if (r->rigidbody->useGravity()) r->body->setGravity(toBt(gravity));
}

void PhysicsSystem::ignoreLayerCollision(int a, int b, bool ignore) {
    // Checked before anything changes, so a bad number leaves both the table and the existing
    // pairs alone.
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::error("Layer numbers run from 0 to 31; the layer collision is left as it was");
        return;
    }
    impl_->world.setLayerCollision(a, b, !ignore);
    // Pairs are filtered when they form: put everything in again so existing pairs are judged anew.
    for (auto& r : impl_->bodies) impl_->markDirty(r.get());
    // Only slots with a Bullet object of their own need this; solid colliders of a body go in
    // again as part of it. Slot 0 is skipped.
    for (uint32_t i = 1; i < impl_->slots.size(); ++i)
        if (impl_->slots[i].live && impl_->slots[i].object) impl_->markDirty(i);
}

bool PhysicsSystem::layerCollisionIgnored(int a, int b) const {
    return (impl_->world.layerMask(a) & layerBit(b)) == 0;
}

size_t PhysicsSystem::bodyCount() const { return impl_->bodies.size(); }

// Grows by one with each rebuildBody() call and is not reset, so a steady rise during play shows
// bodies being rebuilt again and again.
size_t PhysicsSystem::bodyBuildCount() const { return impl_->bodyBuilds; }

// Counts live slots one by one, including the colliders that are part of a body and have no object
// of their own.
size_t PhysicsSystem::colliderCount() const {
    size_t n = 0;
    for (const Slot& s : impl_->slots) n += s.live ? 1 : 0;
    return n;
}

// --- Registration ---

void PhysicsSystem::add(Collider& collider) {
    if (collider.system_) return;
    Impl& im = *impl_;
    uint32_t index;
    // A freed index is used again before the deque grows, which keeps the loops over all slots
    // short.
    if (!im.freeSlots.empty()) {
        index = im.freeSlots.back();
        im.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(im.slots.size());
        im.slots.emplace_back();
    }
    Slot& s = im.slots[index];
    // Wipes what an earlier collider left behind, such as flags, versions and proxy, while the
    // slot itself stays at its address.
    s = Slot{};
    s.collider = &collider;
    s.id = collider.id();
    s.live = true;
    collider.system_ = this;
    collider.slot_ = index;
    // The body is looked up at the next flush rather than here, so a collider may be registered
    // before the Rigidbody it will move with.
    topologyDirty_ = true;
}

void PhysicsSystem::remove(Collider& collider) {
    // Makes a second removal harmless, for example when a collider is disabled first and destroyed
    // afterwards.
    if (collider.system_ != this) return;
    Impl& im = *impl_;
    uint32_t index = collider.slot_;
    Slot& s = im.slots[index];
    im.takeOut(s);
    if (s.body) {
        // The body's shape may hold this collider's shape: take the body out until it is rebuilt.
        im.takeOut(*s.body);
        auto& list = s.asTrigger ? s.body->triggers : s.body->solids;
        list.erase(std::remove(list.begin(), list.end(), index), list.end());
        im.markDirty(s.body);
    }
    // The slot keeps `collider` and `id`, so a collider that was removed but still exists can take
    // part in its exit events; dispatch() checks the id before using the pointer.
    s.live = false;
    s.body = nullptr;
    s.object.reset();
    s.shape.reset();
    // The index is not free at once: queued events still name this slot, and dispatch() releases
    // it only after its event loop, so they cannot meet another collider under the same number.
    im.pendingFree.push_back(index);
    collider.system_ = nullptr;
    collider.slot_ = 0;
}

void PhysicsSystem::changed(Collider& collider) {
    if (collider.system_ != this) return;
    Slot& s = impl_->slots[collider.slot_];
    s.shapeDirty = true;
    // Solids and triggers are held in different lists of the body, so a changed trigger flag needs
    // reassign() and not just a new shape.
    if (s.asTrigger != collider.isTrigger()) topologyDirty_ = true;
    // Tests how the collider is attached now, not what it is about to become, because that decides
    // which Bullet object holds the old shape.
    if (s.body && !s.asTrigger) {
        impl_->takeOut(*s.body);  // its compound refers to the old shape
        impl_->markDirty(s.body);
    } else {
        impl_->takeOut(s);
        impl_->markDirty(collider.slot_);
    }
}

void PhysicsSystem::add(Rigidbody& rb) {
    // A body that is already registered, with this system or another one, is left as it is.
    if (rb.system_) return;
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &rb;
    // Bullet wants a shape at construction and the colliders are not known yet. A body without
    // solid colliders goes on using this sphere.
    record->placeholder = std::make_unique<btSphereShape>(0.05f);
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, record->placeholder.get());
    record->body = std::make_unique<btRigidBody>(info);
    record->body->setUserPointer(&record->proxy);
    record->proxy.object = record->body.get();
    record->proxy.rigidbody = &rb;
    // Carries over the velocities stored in the component, which remove() wrote there if the body
    // was registered before.
    record->body->setLinearVelocity(toBt(rb.velocity_));
    record->body->setAngularVelocity(toBt(rb.angularVelocity_));
    rb.system_ = this;
    rb.record_ = record.get();
    impl_->markDirty(record.get());
    // The raw pointers handed out above stay valid, because moving the unique_ptr does not move
    // the record.
    impl_->bodies.push_back(std::move(record));
    topologyDirty_ = true;
}

void PhysicsSystem::remove(Rigidbody& rb) {
    if (rb.system_ != this) return;
    Impl& im = *impl_;
    BodyRecord* r = rb.record_;
    // Saved into the component because the Bullet body is about to go; add() reads them back if
    // the body returns.
    rb.velocity_ = toGlm(r->body->getLinearVelocity());
    rb.angularVelocity_ = toGlm(r->body->getAngularVelocity());
    im.takeOut(*r);
    // Its colliders become static or move to another body at the next rebuild.
    for (uint32_t s : r->solids) im.slots[s].body = nullptr, im.takeOut(im.slots[s]);
    for (uint32_t s : r->triggers) {
        im.takeOut(im.slots[s]);
        im.slots[s].body = nullptr;
        // With neither a body nor an object the slot no longer counts as placed in reassign(), so
        // it gets a new home even when no other body is found.
        im.slots[s].object.reset();
    }
    // Must happen before the record is erased below, or flush() would follow a pointer to freed
    // memory.
    im.dirtyBodies.erase(std::remove(im.dirtyBodies.begin(), im.dirtyBodies.end(), r), im.dirtyBodies.end());
    auto it = std::find_if(im.bodies.begin(), im.bodies.end(), [r](auto& p) { return p.get() == r; });
    im.bodies.erase(it);
    rb.system_ = nullptr;
    rb.record_ = nullptr;
    topologyDirty_ = true;
}

void PhysicsSystem::changed(Rigidbody& rb) {
    if (rb.system_ != this) return;
    // The body stays out of the world until the next flush has rebuilt it with the new settings.
    impl_->takeOut(*rb.record_);
    impl_->markDirty(rb.record_);
}

void PhysicsSystem::objectDestroyed(GameObject& object) {
    for (auto& c : object.components()) componentDestroyed(*c);
}

// May be called for any component: other types fail both casts, and remove() ignores what is not
// registered here.
void PhysicsSystem::componentDestroyed(Component& component) {
    if (auto* collider = dynamic_cast<Collider*>(&component)) remove(*collider);
    if (auto* body = dynamic_cast<Rigidbody*>(&component)) remove(*body);
}

// --- Rebuilding ---

namespace {

btTransform poseOf(const Transform& t) { return toBt(t.position(), normalizedOrIdentity(t.rotation())); }

// Tolerant, so that rounding does not cause rebuilds. The outer abs of the dot product treats q
// and -q as the same rotation. A limit of 1e-6 on 1 - cos(angle / 2) allows about 0.0028 rad, or
// 0.16 degrees.
bool nearlyEqual(const btTransform& a, const btTransform& b) {
    const float kPosition = 1e-5f, kRotation = 1e-6f;
    if ((a.getOrigin() - b.getOrigin()).length2() > kPosition * kPosition) return false;
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::abs(std::abs(qa.dot(qb)) - 1) < kRotation;
}

uint32_t layerBitOf(const Collider& c) { return layerBit(c.gameObject().layer()); }

}  // namespace

// A collider's frame in its body's frame from the local transforms in between (the body's own
// scale included), so that it does not depend on how far from the origin the body is. Falls back
// to world poses when the collider is not below the body.
btTransform PhysicsSystem::Impl::localFrameInBody(const Collider& c, const Transform& body) {
    // p and q are the collider object's origin and rotation, seen from one level higher after each
    // pass. A collider on the body's own object needs no pass and stays at zero and identity.
    glm::vec3 p(0.0f);
    glm::quat q(1, 0, 0, 0);
    const Transform* t = &c.transform();
    for (; t && t != &body; t = t->parent()) {
        // Scale, then rotate, then move. A child at (1, 0, 0) under an unrotated parent at (0, 3,
        // 0) with scale 2 gives (2, 3, 0) after the second pass.
        p = t->localPosition() + t->localRotation() * (t->localScale() * p);
        q = t->localRotation() * q;
    }
    const glm::vec3 scale = c.transform().lossyScale();
    glm::vec3 fp;
    glm::quat fq;
    // The climb ran out of parents without meeting the body.
    if (!t) {
        c.framePose(c.transform().position(), normalizedOrIdentity(c.transform().rotation()), scale, fp, fq);
        return poseOf(body).inverse() * toBt(fp, fq);
    }
    // The loop stops below the body, so its own scale is applied here. Its position and rotation
    // stay out, since the result is relative to them.
    c.framePose(body.lossyScale() * p, normalizedOrIdentity(q), scale, fp, fq);
    return toBt(fp, fq);
}

// Climbs from the collider's own object, so the nearest body wins. A Rigidbody that is not
// registered with this system is passed over and the search goes on upwards.
BodyRecord* PhysicsSystem::Impl::findBody(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->record_ && rb->system_ == owner) return rb->record_;
    return nullptr;
}

// Undoes attach(), using the body and trigger flag still stored in the slot, so it has to run
// before those change. The shape is kept and ensureShape() can use it again.
void PhysicsSystem::Impl::detach(uint32_t index) {
    Slot& s = slots[index];
    if (s.body) {
        auto& list = s.asTrigger ? s.body->triggers : s.body->solids;
        list.erase(std::remove(list.begin(), list.end(), index), list.end());
        // Out of the world until rebuilt, since its compound may still hold this collider's shape.
        takeOut(*s.body);
        markDirty(s.body);
    }
    takeOut(s);
    s.object.reset();
    s.body = nullptr;
}

void PhysicsSystem::Impl::attach(uint32_t index, BodyRecord* body, bool trigger) {
    Slot& s = slots[index];
    s.body = body;
    s.asTrigger = trigger;
    // A solid collider gets no Bullet object: its shape goes into the body at the body's rebuild.
    // Static colliders and triggers take the other branch and are built by rebuildSlot().
    if (body && !trigger) {
        body->solids.push_back(index);
        takeOut(*body);
        markDirty(body);
    } else {
        if (body) body->triggers.push_back(index);
        markDirty(index);
    }
}

void PhysicsSystem::Impl::reassign() {
    for (uint32_t i = 1; i < slots.size(); ++i) {
        Slot& s = slots[i];
        if (!s.live) continue;
        BodyRecord* body = findBody(*s.collider);
        bool trigger = s.collider->isTrigger();
        // A new slot has no body and is not a trigger, which is just what a static collider looks
        // like. Without this test it would be taken for finished and never get its object.
        bool placed = (s.body && !s.asTrigger) || s.object || s.queued;
        if (body == s.body && trigger == s.asTrigger && placed) continue;
        detach(i);
        attach(i, body, trigger);
    }
}

void PhysicsSystem::Impl::flush() {
    if (owner->topologyDirty_) {
        // Cleared before the work, so a change of topology raised during it is kept for the next
        // flush.
        owner->topologyDirty_ = false;
        reassign();
    }
    // Bodies come first: rebuildBody() marks the body's triggers dirty, and the slot loop below
    // then places them by the body's new frame. Indexing tolerates entries appended on the way.
    for (size_t i = 0; i < dirtyBodies.size(); ++i) {
        BodyRecord* r = dirtyBodies[i];
        r->queued = false;
        if (r->dirty) rebuildBody(*r);
    }
    dirtyBodies.clear();
    for (size_t i = 0; i < dirtySlots.size(); ++i) {
        Slot& s = slots[dirtySlots[i]];
        s.queued = false;
        // The collider may have been removed since it was queued, in which case there is nothing
        // left to build.
        if (!s.live || !s.dirty) continue;
        // A collider changed before it joined a body is part of that body's shape now, rebuilt
        // with it; an object of its own would stay behind where it was built.
        if (s.body && !s.asTrigger)
            s.dirty = false;
        else
            rebuildSlot(dirtySlots[i]);
    }
    dirtySlots.clear();
}

void PhysicsSystem::Impl::ensureShape(Slot& s, glm::vec3 scale) {
    if (s.shape && !s.shapeDirty && scale == s.shapeScale) return;
    // Shapes are built for positive sizes only, so a mirrored object gets the shape of its
    // unmirrored size.
    s.shape = s.collider->createShape(glm::abs(scale));
    s.shapeScale = scale;
    s.shapeDirty = false;
}

namespace {

// The inertia of a point mass `m` at `d` from the centre it is taken about.
btMatrix3x3 pointInertia(float m, const btVector3& d) {
    // m times (|d|² on the diagonal minus the outer product of d). For m = 2 and d = (0, 3, 0) the
    // diagonal is 18, 0, 18: no resistance about the axis that d lies on.
    const float d2 = d.length2();
    return btMatrix3x3(m * (d2 - d.x() * d.x()), -m * d.x() * d.y(), -m * d.x() * d.z(),  //
                       -m * d.y() * d.x(), m * (d2 - d.y() * d.y()), -m * d.y() * d.z(),  //
                       -m * d.z() * d.x(), -m * d.z() * d.y(), m * (d2 - d.z() * d.z()));
}

// Adds rigidly carried loads to a body's mass, centre and inertia (about that centre).
void addCarriedMasses(const std::vector<Rigidbody::CarriedMass>& loads, float& mass, btVector3& centre,
                      btMatrix3x3& inertia) {
    float total = mass;
    btVector3 weighted = centre * mass;
    for (const Rigidbody::CarriedMass& load : loads) {
        total += load.mass;
        weighted += toBt(load.centre) * load.mass;
    }
    // The common centre. Body and load of 10 kg each at x = 0 and x = 2 meet at x = 1.
    const btVector3 combined = weighted / total;
    // Moves the body's own inertia to the new centre. In that example it adds 10 to the y and z
    // moments, and the load's offset adds another 10 below.
    inertia = inertia + pointInertia(mass, centre - combined);
    for (const Rigidbody::CarriedMass& load : loads) {
        const btMatrix3x3 axes(toBt(glm::normalize(load.axes)));
        const btMatrix3x3 own(load.inertia.x, 0, 0, 0, load.inertia.y, 0, 0, 0, load.inertia.z);
        // The load's moments are given along its own axes, so they are turned into the object's
        // axes before they are added.
        inertia = inertia + axes * own * axes.transpose() + pointInertia(load.mass, toBt(load.centre) - combined);
    }
    // Written last, because the lines above still need the old mass and centre.
    mass = total;
    centre = combined;
}

}  // namespace

void PhysicsSystem::Impl::rebuildBody(BodyRecord& r) {
    ++bodyBuilds;
    Rigidbody& rb = *r.rigidbody;
    // Where its centre of mass was on the object, so that a moved centre keeps the material's velocity.
    const bool wasBuilt = r.built;
    const btVector3 oldCentre = r.comFrame.getOrigin();
    // Shape, mass and flags are about to change, so the body leaves the world and is added again
    // at the end.
    takeOut(r);
    const Transform& t = rb.transform();
    const uint64_t version = t.worldVersion();
    glm::vec3 position = t.position();
    glm::quat rotation = t.rotation();
    btTransform pose = toBt(position, normalizedOrIdentity(rotation));
    btTransform toObject = pose.inverse();
    float mass = rb.mass_;

    // Each solid collider's frame in the object's frame, its volume and the volume-weighted centre.
    float totalVolume = 0;
    btVector3 weighted(0, 0, 0);
    std::vector<float>& volumes = volumeScratch;  // kept: a rebuild allocates nothing
    volumes.assign(r.solids.size(), 0.0f);
    for (size_t k = 0; k < r.solids.size(); ++k) {
        Slot& s = slots[r.solids[k]];
        const Collider& c = *s.collider;
        glm::vec3 scale = c.transform().lossyScale();
        ensureShape(s, scale);
        glm::vec3 fp;
        glm::quat fq;
        c.framePose(c.transform().position(), normalizedOrIdentity(c.transform().rotation()), scale, fp, fq);
        // Taken from world poses, while localInBody comes from the local chain. This one places
        // the shape; the other is what detectChanges() compares against.
        s.inBody = toObject * toBt(fp, fq);
        s.localInBody = localFrameInBody(c, t);
        // Clamped at zero, so a negative volume cannot pull the centre or the mass shares the
        // wrong way.
        volumes[k] = std::max(0.0f, c.localVolume(glm::abs(scale)));
        totalVolume += volumes[k];
        weighted += s.inBody.getOrigin() * volumes[k];
    }
    // The centre set by the user wins, then the mean of the colliders weighted by volume, then the
    // object's origin. Volumes 1 and 3 at x = 0 and x = 4 give x = 3.
    btVector3 com(0, 0, 0);
    if (rb.hasCenterOfMass_)
        com = toBt(rb.centerOfMass_);
    else if (totalVolume > 0)
        com = weighted / totalVolume;

    // Inertia about the centre of mass: each part's own, turned into the object's axes, moved
    // there by the parallel-axis rule; then its principal axes.
    btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
    if (totalVolume > 0) {
        for (size_t k = 0; k < r.solids.size(); ++k) {
            Slot& s = slots[r.solids[k]];
            // Mass is shared out by volume: 8 kg over volumes 1 and 3 becomes 2 kg and 6 kg.
            float part = mass * volumes[k] / totalVolume;
            btVector3 local;
            s.shape->calculateLocalInertia(part, local);
            const btMatrix3x3& basis = s.inBody.getBasis();
            btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
            inertia = inertia + basis * diag * basis.transpose();
            btVector3 d = s.inBody.getOrigin() - com;
            float d2 = d.length2();
            inertia = inertia + btMatrix3x3(part * (d2 - d.x() * d.x()), -part * d.x() * d.y(), -part * d.x() * d.z(),
                                            -part * d.y() * d.x(), part * (d2 - d.y() * d.y()), -part * d.y() * d.z(),
                                            -part * d.z() * d.x(), -part * d.z() * d.y(), part * (d2 - d.z() * d.z()));
        }
    } else {
        // Two fifths of m r² with r = 0.5, used when there is no volume to derive an inertia from.
        float i = 0.1f * mass;  // a solid ball of 0.5 m
        inertia.setValue(i, 0, 0, 0, i, 0, 0, 0, i);
    }
    // Kept from before the loads are added, so the centre reported by the component is the body's
    // own and not the combined one.
    const btVector3 ownCentre = com;
    if (rb.carriedMass_ > 0) addCarriedMasses(rb.carried_, mass, com, inertia);
    btMatrix3x3 axes = btMatrix3x3::getIdentity();
    float offDiagonal = std::abs(inertia[0][1]) + std::abs(inertia[0][2]) + std::abs(inertia[1][2]);
    float trace = inertia[0][0] + inertia[1][1] + inertia[2][2];
    // An almost diagonal tensor is left alone. The axes then stay the identity, which lets a
    // single centred collider use its shape directly below.
    if (offDiagonal > 1e-6f * trace) inertia.diagonalize(axes, 1e-9f, 32);
    // Bullet reads a moment of zero as "cannot turn about this axis", so a very thin body gets a
    // tiny positive one instead.
    btVector3 principal(std::max(inertia[0][0], 1e-6f * mass), std::max(inertia[1][1], 1e-6f * mass),
                        std::max(inertia[2][2], 1e-6f * mass));
    // Bullet wants a body's origin at its centre of mass and its axes along the principal ones.
    // The Bullet pose is therefore the object pose times this frame, and each exchange of poses
    // goes through it.
    r.comFrame = btTransform(axes, com);
    if (!rb.hasCenterOfMass_) rb.centerOfMass_ = toGlm(ownCentre);
    rb.inertia_ = toGlm(principal);

    // The shape: a collider's own when it alone sits exactly on the centre-of-mass frame.
    btCollisionShape* shape = r.placeholder.get();
    r.compound.reset();
    btTransform fromCom = r.comFrame.inverse();
    if (r.solids.size() == 1 && nearlyEqual(fromCom * slots[r.solids[0]].inBody, btTransform::getIdentity())) {
        shape = slots[r.solids[0]].shape.get();
    } else if (!r.solids.empty()) {
        // The first argument turns on Bullet's tree over the children, which is done here from
        // five colliders on.
        r.compound = std::make_unique<btCompoundShape>(r.solids.size() > 4, static_cast<int>(r.solids.size()));
        // The child order must stay that of r.solids: the proxy's collider list is filled in the
        // same order, and contacts name a collider by its child index.
        for (uint32_t index : r.solids) r.compound->addChildShape(fromCom * slots[index].inBody, slots[index].shape.get());
        shape = r.compound.get();
    }

    btRigidBody& body = *r.body;
    body.setCollisionShape(shape);
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    // Bullet treats a body of mass zero as one that forces do not move, which is what a kinematic
    // body needs.
    if (rb.isKinematic_)
        body.setMassProps(0, btVector3(0, 0, 0));
    else
        body.setMassProps(mass, principal);
    body.setFlags(rb.useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);  // no gyroscopic term
    body.setDamping(0, 0);                                         // the drag model does it
    // Asked before the activation state is overwritten below.
    const bool sleeping = rb.isSleeping();  // a rebuilt body sleeps on when it slept
    // With thresholds of zero and deactivation disabled, Bullet does not put the body to sleep on
    // its own.
    body.setSleepingThresholds(0, 0);
    body.setContactProcessingThreshold(kSolvedContactDistance);
    body.forceActivationState(sleeping ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    // The first solid collider with a material decides for the whole body; without one the
    // defaults stay.
    PhysicsMaterial material;
    for (uint32_t index : r.solids)
        if (slots[index].collider->material()) {
            material = *slots[index].collider->material();
            break;
        }
    body.setFriction(material.friction);
    body.setRestitution(material.bounciness);
    btTransform xf = pose * r.comFrame;
    body.setCenterOfMassTransform(xf);
    // Set together with the real pose, so Bullet does not see a jump between the two.
    body.setInterpolationWorldTransform(xf);
    // The velocity is that of the centre of mass, so a shifted centre needs v + ω × shift. Turning
    // at 2 rad/s about z with the centre moved 1 m along x adds 2 m/s along y. A first build has
    // no old centre to correct for.
    if (rb.isKinematic_)
        body.setLinearVelocity(btVector3(0, 0, 0)), body.setAngularVelocity(btVector3(0, 0, 0));
    else if (wasBuilt)
        body.setLinearVelocity(body.getLinearVelocity() +
                               body.getAngularVelocity().cross(pose.getBasis() * (r.comFrame.getOrigin() - oldCentre)));
    // Remembered as already known, so that placeBodies() does not take the current pose for a
    // teleport.
    r.lastPosition = position;
    r.lastRotation = rotation;
    r.lastVersion = version;

    Proxy& p = r.proxy;
    p.object = &body;
    p.rigidbody = &rb;
    p.trigger = false;
    p.dynamic = !rb.isKinematic_;
    p.detectCollisions = rb.detectCollisions_;
    p.ignoredBody = rb.ignoredBody_.get();
    p.slick = material.slick;
    p.layers = 0;
    p.colliders.clear();
    for (uint32_t index : r.solids) {
        p.colliders.push_back(slots[index].collider);
        // The union of the layers, as the whole body is one Bullet object. Finer tests per
        // collider follow in comparePairs() and QueryFilter::collider().
        p.layers |= layerBitOf(*slots[index].collider);
    }
    p.drag = rb.drag_;
    p.angularDrag = rb.angularDrag_;
    p.maxAngularVelocity = rb.maxAngularVelocity_;
    rb.applyDetectionMode();

    world.world().addRigidBody(&body);
    // With world gravity disabled, addRigidBody() leaves the body's own value alone, so one from
    // before the switch has to be cleared here.
    if (!rb.useGravity_) body.setGravity(btVector3(0, 0, 0));
    r.inWorld = true;
    r.built = true;
    r.dirty = false;
    // Their poses and collision setting follow the body. flush() handles them after the last body.
    for (uint32_t index : r.triggers) markDirty(index);
}

void PhysicsSystem::Impl::rebuildSlot(uint32_t index) {
    Slot& s = slots[index];
    Collider& c = *s.collider;
    takeOut(s);
    const Transform& t = c.transform();
    glm::vec3 scale = t.lossyScale();
    ensureShape(s, scale);
    if (!s.object) {
        s.object = std::make_unique<btCollisionObject>();
        // The object is kept over later rebuilds, and the proxy it points to stays at its address
        // because the slots are in a deque.
        s.object->setUserPointer(&s.proxy);
    }
    btCollisionObject& object = *s.object;
    object.setCollisionShape(s.shape.get());
    // A slot with a body is a trigger that travels with it, hence kinematic; all others here stand
    // still until moved by hand.
    int flags = s.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (s.asTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    // Static objects sleep: Bullet then skips refreshing their boxes each step.
    object.forceActivationState(s.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    glm::vec3 fp;
    glm::quat fq;
    c.framePose(t.position(), normalizedOrIdentity(t.rotation()), scale, fp, fq);
    btTransform frame = toBt(fp, fq);
    if (s.body) {
        s.inBody = poseOf(s.body->rigidbody->transform()).inverse() * frame;
        s.localInBody = localFrameInBody(c, s.body->rigidbody->transform());
        // Placed from the pose Bullet holds for the body rather than from the transform, so
        // trigger and body agree even when the two differ.
        frame = s.body->objectPose() * s.inBody;
    }
    object.setWorldTransform(frame);
    object.setInterpolationWorldTransform(frame);
    PhysicsMaterial material = c.material().value_or(PhysicsMaterial{});
    object.setFriction(material.friction);
    object.setRestitution(material.bounciness);
    s.lastPosition = t.position();
    s.lastRotation = t.rotation();
    s.lastVersion = t.worldVersion();
    // Only solid colliders use this shortcut; it is reset in case the collider becomes one.
    s.checkedVersion = ~uint64_t(0);

    Proxy& p = s.proxy;
    p.object = &object;
    p.rigidbody = s.body ? s.body->rigidbody : nullptr;
    p.trigger = s.asTrigger;
    p.dynamic = false;
    p.detectCollisions = s.body ? s.body->rigidbody->detectCollisions_ : true;
    p.layers = layerBitOf(c);
    p.slick = material.slick;
    p.colliders.assign(1, &c);

    world.world().addCollisionObject(&object, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
    s.inWorld = true;
    s.dirty = false;
}

// --- Stepping ---

void PhysicsSystem::Impl::detectChanges() {
    for (auto& rp : bodies) {
        BodyRecord& r = *rp;
        // It will be rebuilt anyway, and its stored frames may be out of date.
        if (r.dirty) continue;
        uint32_t layers = 0;
        const GameObject* own = &r.rigidbody->gameObject();
        bool moved = false;
        for (uint32_t index : r.solids) {
            Slot& s = slots[index];
            const Collider& c = *s.collider;
            // Gathered before the shortcut below, so that the union also covers colliders whose
            // transform did not change.
            layers |= layerBitOf(c);
            // Nothing between the collider and the root moved since it was last looked at.
            const uint64_t version = c.transform().worldVersion();
            if (version == s.checkedVersion) continue;
            if (c.transform().lossyScale() != s.shapeScale) moved = true;
            // A collider on a child object: its place in the body may have changed.
            if (&c.gameObject() != own && !moved && !nearlyEqual(localFrameInBody(c, r.rigidbody->transform()), s.localInBody))
                moved = true;
            // Recorded only when nothing had moved, so a collider that did move is examined again
            // after the rebuild.
            if (!moved) s.checkedVersion = version;
        }
        if (moved || layers != r.proxy.layers) {
            takeOut(r);
            markDirty(&r);
            continue;  // its triggers are placed anew with it
        }
        // A trigger moved in the body (a child object turned or slid) is placed anew on its own.
        for (uint32_t index : r.triggers) {
            Slot& s = slots[index];
            if (!s.object || s.dirty) continue;
            if (!nearlyEqual(localFrameInBody(*s.collider, r.rigidbody->transform()), s.localInBody)) {
                takeOut(s);
                markDirty(index);
            }
        }
    }
    for (uint32_t i = 1; i < slots.size(); ++i) {
        Slot& s = slots[i];
        if (!s.live || !s.object || s.dirty) continue;
        // Only scale and layer call for a rebuild here; a plain move of a static collider is
        // handled in placeBodies() without leaving the world.
        if (s.collider->transform().lossyScale() != s.shapeScale || layerBitOf(*s.collider) != s.proxy.layers) {
            takeOut(s);
            markDirty(i);
        }
    }
}

// Expects the pose of the body's object, not Bullet's centre-of-mass pose, because inBody is
// relative to the object.
void PhysicsSystem::Impl::placeTriggers(BodyRecord& r, const btTransform& objectPose) {
    for (uint32_t index : r.triggers) {
        Slot& s = slots[index];
        if (!s.object) continue;
        btTransform xf = objectPose * s.inBody;
        s.object->setWorldTransform(xf);
        s.object->setInterpolationWorldTransform(xf);
    }
}

void PhysicsSystem::Impl::placeBodies() {
    for (auto& rp : bodies) {
        BodyRecord& r = *rp;
        if (!r.inWorld) continue;
        btRigidBody& body = *r.body;
        const Transform& t = r.rigidbody->transform();
        bool kinematic = body.isKinematicObject();
        bool placed = false;
        // The version is a cheap first test. The pose is compared as well, since a new version
        // does not have to mean a new pose.
        if (const uint64_t version = t.worldVersion(); version != r.lastVersion) {
            r.lastVersion = version;
            glm::vec3 position = t.position();
            glm::quat rotation = t.rotation();
            if (position != r.lastPosition || rotation != r.lastRotation) {
                // Moved by hand: a teleport. The velocity stays; a kinematic body gains none.
                btTransform xf = toBt(position, normalizedOrIdentity(rotation)) * r.comFrame;
                body.setCenterOfMassTransform(xf);
                body.setInterpolationWorldTransform(xf);
                r.lastPosition = position;
                r.lastRotation = rotation;
                placed = true;
            }
        }
        r.movedByTarget = false;
        if (r.hasMovePosition || r.hasMoveRotation) {
            btTransform current = r.objectPose();
            // A target may give only a position or only a rotation; the other half stays at the
            // body's present pose.
            btVector3 p = r.hasMovePosition ? toBt(r.movePosition) : current.getOrigin();
            btQuaternion q = r.hasMoveRotation ? toBt(normalizedOrIdentity(r.moveRotation)) : current.getRotation();
            btTransform xf = btTransform(q, p) * r.comFrame;
            if (kinematic) {
                body.setWorldTransform(xf);  // Bullet derives the velocity of the move from the last pose
                r.movedByTarget = true;
            } else {
                // Both poses are set for a dynamic body, so the jump itself does not turn into
                // velocity.
                body.setCenterOfMassTransform(xf);
                body.setInterpolationWorldTransform(xf);
            }
            // A target counts for one step only.
            r.hasMovePosition = r.hasMoveRotation = false;
            placed = true;
        }
        if (placed) placeTriggers(r, r.objectPose());
        // Saved before the solver changes it, so that contact events can report the speed of
        // approach instead of what is left after the bounce.
        r.stepStartVelocity = body.getLinearVelocity();
        r.stepStartAngularVelocity = body.getAngularVelocity();
    }
    for (uint32_t i = 1; i < slots.size(); ++i) {
        Slot& s = slots[i];
        // Triggers of a body are skipped: they follow the body through placeTriggers().
        if (!s.inWorld || s.body) continue;
        const Transform& t = s.collider->transform();
        const uint64_t version = t.worldVersion();
        if (version == s.lastVersion) continue;
        s.lastVersion = version;
        glm::vec3 position = t.position();
        glm::quat rotation = t.rotation();
        if (position == s.lastPosition && rotation == s.lastRotation) continue;
        glm::vec3 fp;
        glm::quat fq;
        // shapeScale is current here, because syncTransforms() has let detectChanges() and flush()
        // deal with a changed scale first.
        s.collider->framePose(position, normalizedOrIdentity(rotation), s.shapeScale, fp, fq);
        s.object->setWorldTransform(toBt(fp, fq));
        s.object->setInterpolationWorldTransform(toBt(fp, fq));
        // Static objects are kept asleep and Bullet does not refresh their boxes, so without this
        // call the collider would still be found at its old place.
        world.world().updateSingleAabb(s.object.get());
        s.lastPosition = position;
        s.lastRotation = rotation;
    }
}

void PhysicsSystem::Impl::writeBack() {
    for (auto& rp : bodies) {
        BodyRecord& r = *rp;
        if (!r.inWorld) continue;
        // A kinematic body without a move target is driven by its transform, so there is nothing
        // to write back.
        if (r.body->isKinematicObject() && !r.movedByTarget) continue;
        if (!r.body->isActive()) continue;  // asleep: where it was
        btTransform pose = r.objectPose();
        Transform& t = r.rigidbody->transform();
        t.setPositionAndRotation(toGlm(pose.getOrigin()), toGlm(pose.getRotation()));
        // Read back from the transform instead of copied from the pose: the value may come back
        // rounded, and the exact comparison in placeBodies() would then see a teleport at each
        // step.
        r.lastPosition = t.position();
        r.lastRotation = t.rotation();
        r.lastVersion = t.worldVersion();
        placeTriggers(r, pose);
    }
}

void PhysicsSystem::prepare() { impl_->flush(); }

void PhysicsSystem::syncTransforms() {
    // The order matters: changes are marked, then rebuilt, and only then are poses copied, so that
    // these use current shapes and frames.
    impl_->detectChanges();
    impl_->flush();
    impl_->placeBodies();
}

void PhysicsSystem::physicsStep(double dt) {
    syncTransforms();
    impl_->world.step(static_cast<float>(dt));
    // Poses are written before events go out, so handlers find the objects where this step left
    // them.
    impl_->writeBack();
    impl_->comparePairs();
    impl_->dispatch();
}

// --- Contacts ---

namespace {

// Velocity at the start of the step of the body a collider moves with, at a world point (zero
// for static colliders).
glm::vec3 velocityAt(const BodyRecord* record, const btVector3& point) {
    // A static collider has no record and does not move.
    if (!record) return glm::vec3(0.0f);
    btVector3 arm = point - record->body->getCenterOfMassPosition();
    return toGlm(record->stepStartVelocity + record->stepStartAngularVelocity.cross(arm));
}

}  // namespace

// Lists the collider pairs touching now and compares them with the last step's list; the
// differences become events for dispatch().
void PhysicsSystem::Impl::comparePairs() {
    pairs.clear();
    btCollisionDispatcher& d = world.dispatcher();
    for (int i = 0, n = d.getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const Proxy* pa = proxyOf(m->getBody0());
        const Proxy* pb = proxyOf(m->getBody1());
        if (!pa || !pb) continue;
        bool trigger = pa->trigger || pb->trigger;
        // A trigger needs real overlap, a distance below zero, while solids count as touching from
        // 1 cm apart.
        float limit = trigger ? 0.0f : kTouchDistance;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() >= limit) continue;
            const Collider* ca = pa->colliderAt(pt.m_index0);
            const Collider* cb = pb->colliderAt(pt.m_index1);
            // Slot 0 means the collider is no longer registered, and equal slots would pair a
            // collider with itself. The rest of the manifold names the same two, so the loop ends.
            if (!ca || !cb || !ca->slot_ || !cb->slot_ || ca->slot_ == cb->slot_) break;
            // Bodies meet by the union of their colliders' layers; a trigger hears only the
            // colliders whose own layers meet its layer.
            if (trigger && owner->layerCollisionIgnored(ca->gameObject().layer(), cb->gameObject().layer())) break;
            Pair p;
            p.a = std::min(ca->slot_, cb->slot_);
            p.b = std::max(ca->slot_, cb->slot_);
            p.key = (uint64_t(p.a) << 32) | p.b;
            p.trigger = trigger;
            p.manifold = m;
            pairs.push_back(p);
            break;  // one manifold holds one collider pair
        }
    }
    // Sorting serves both the removal of duplicates, when several manifolds hold the same pair,
    // and the merge with the previous list below.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                pairs.end());

    events.clear();
    contacts.clear();
    auto enter = [&](const Pair& p) {
        PendingEvent e{p.a, p.b, p.trigger, true};
        if (!p.trigger) {
            const btPersistentManifold* m = p.manifold;
            const Proxy* p0 = proxyOf(m->getBody0());
            const Collider* a = slots[p.a].collider;
            const Collider* b = slots[p.b].collider;
            e.firstContact = contacts.size();
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                if (pt.getDistance() >= kTouchDistance) continue;
                // Bullet orders the two objects its own way, while events are told from the side
                // of the lower slot, so normals may have to be turned round.
                bool aIsFirst = p0->colliderAt(pt.m_index0) == a;
                // Bullet's normal points from the second object to the first.
                btVector3 n = aIsFirst ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
                btVector3 mid = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
                // Only the first touching point sets the relative velocity, whereas impulses are
                // summed over all touching points.
                if (e.contactCount == 0)
                    e.relativeVelocity = velocityAt(slots[p.b].body, mid) - velocityAt(slots[p.a].body, mid);
                e.impulse += toGlm(n * pt.getAppliedImpulse());
                contacts.push_back({toGlm(mid), toGlm(n), pt.getDistance(), const_cast<Collider*>(a), const_cast<Collider*>(b)});
                ++e.contactCount;
            }
        }
        events.push_back(e);
    };
    // Leaves the manifold alone, since it may be gone by now; exit events therefore carry no
    // contacts and no impulse.
    auto leave = [&](const Pair& p) { events.push_back({p.a, p.b, p.trigger, false}); };

    size_t i = 0, j = 0;
    // A merge of two sorted lists. With 1-2 and 1-3 before and 1-3 and 2-4 now, it reports an exit
    // for 1-2, nothing for 1-3 and an enter for 2-4.
    while (i < previousPairs.size() || j < pairs.size()) {
        if (j == pairs.size() || (i < previousPairs.size() && previousPairs[i].key < pairs[j].key)) {
            leave(previousPairs[i++]);
        } else if (i == previousPairs.size() || pairs[j].key < previousPairs[i].key) {
            enter(pairs[j++]);
        } else {
            if (previousPairs[i].trigger != pairs[j].trigger) {  // a collider turned into a trigger or back
                leave(previousPairs[i]);
                enter(pairs[j]);
            }
            ++i, ++j;
        }
    }
    // The current list becomes the previous one, and the old vector is filled again next step
    // without a new allocation.
    std::swap(previousPairs, pairs);
}

template <class F>
void PhysicsSystem::Impl::deliver(const Slot& self, F&& call) {
    GameObject& object = self.collider->gameObject();
    // The receivers are collected with their ids before the first call, because a handler may add,
    // remove or destroy components of the object being walked.
    size_t first = receivers.size();
    if (object.activeInHierarchy())
        for (auto& c : object.components()) receivers.emplace_back(c.get(), c->id());
    // The body's object hears about its colliders on child objects too.
    if (self.body) {
        GameObject& bodyObject = self.body->rigidbody->gameObject();
        // When the collider sits on the body's own object, its components are already in the list
        // and must not be called twice.
        if (&bodyObject != &object && bodyObject.activeInHierarchy())
            for (auto& c : bodyObject.components()) receivers.emplace_back(c.get(), c->id());
    }
    for (size_t k = first; k < receivers.size(); ++k)
        if (Object::alive(receivers[k].second)) call(*receivers[k].first);
    receivers.resize(first);
}

void PhysicsSystem::Impl::dispatch() {
    for (size_t k = 0; k < events.size(); ++k) {
        // A copy, so the event's values do not depend on the vector while handlers run.
        const PendingEvent e = events[k];
        // References into a deque survive growth at its end, so a handler may register new
        // colliders while these are in use.
        const Slot& sa = slots[e.a];
        const Slot& sb = slots[e.b];
        // A collider destroyed since the last step cannot be handed to anyone.
        if (!Object::alive(sa.id) || !Object::alive(sb.id)) continue;
        Collider& a = *sa.collider;
        Collider& b = *sb.collider;
        if (e.trigger) {
            if (e.enter) {
                deliver(sa, [&](Component& c) { c.onTriggerEnter(b); });
                // Asked again, because a handler on the first side may have destroyed either
                // collider.
                if (Object::alive(sa.id) && Object::alive(sb.id)) deliver(sb, [&](Component& c) { c.onTriggerEnter(a); });
            } else {
                deliver(sa, [&](Component& c) { c.onTriggerExit(b); });
                if (Object::alive(sa.id) && Object::alive(sb.id)) deliver(sb, [&](Component& c) { c.onTriggerExit(a); });
            }
            continue;
        }
        auto bodyOf = [](const Slot& s) { return s.body ? s.body->rigidbody : nullptr; };
        Collision forA;
        forA.collider = &b;
        forA.rigidbody = bodyOf(sb);
        forA.gameObject = &b.gameObject();
        forA.relativeVelocity = e.relativeVelocity;
        forA.impulse = e.impulse;
        forA.contacts = std::span<const ContactPoint>(contacts.data() + e.firstContact, e.contactCount);
        // The other side gets the same points with normals reversed and colliders swapped; point
        // and separation are the same from both sides.
        flipped.assign(forA.contacts.begin(), forA.contacts.end());
        for (ContactPoint& cp : flipped) {
            cp.normal = -cp.normal;
            std::swap(cp.thisCollider, cp.otherCollider);
        }
        Collision forB;
        forB.collider = &a;
        forB.rigidbody = bodyOf(sa);
        forB.gameObject = &a.gameObject();
        forB.relativeVelocity = -e.relativeVelocity;
        forB.impulse = -e.impulse;
        forB.contacts = std::span<const ContactPoint>(flipped.data(), flipped.size());
        if (e.enter) {
            deliver(sa, [&](Component& c) { c.onCollisionEnter(forA); });
            if (Object::alive(sa.id) && Object::alive(sb.id)) deliver(sb, [&](Component& c) { c.onCollisionEnter(forB); });
        } else {
            deliver(sa, [&](Component& c) { c.onCollisionExit(forA); });
            if (Object::alive(sa.id) && Object::alive(sb.id)) deliver(sb, [&](Component& c) { c.onCollisionExit(forB); });
        }
    }
    events.clear();
    // Slots of removed colliders become available only now that no queued event refers to them.
    freeSlots.insert(freeSlots.end(), pendingFree.begin(), pendingFree.end());
    pendingFree.clear();
}

// --- Queries ---

namespace {

// The filter every query shares: trigger volumes only when asked, layers by the collider's object.
struct QueryFilter {
    LayerMask mask;
    bool triggers;
    const btCollisionObject* skip = nullptr;

    // A coarse test on the union of a body's layers. With colliders on layers 3 and 5 and a mask
    // for 5, the body passes here and collider() later rejects hits on the layer 3 part.
    bool wants(const btBroadphaseProxy* proxy) const {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Proxy* p = proxyOf(object);
        if (!p || object == skip) return false;
        if (p->trigger && !triggers) return false;
        return (p->layers & mask) != 0;
    }
    Collider* collider(const btCollisionObject* object, int childIndex) const {
        const Proxy* p = proxyOf(object);
        if (!p) return nullptr;
        Collider* c = p->colliderAt(childIndex);
        return c && (layerBitOf(*c) & mask) ? c : nullptr;
    }
};

struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(QueryFilter f, btVector3 from, btVector3 to, std::vector<RaycastHit>* all)
        : filter(f), from(from), to(to), all(all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.wants(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet reports the child index in the triangle field. Without shape
        // information there is no child, which -1 expresses.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = filter.collider(r.m_collisionObject, child);
        // Returning the unchanged fraction drops this hit without shortening the ray, so colliders
        // behind it can still be found.
        if (!c) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.point = toGlm(from.lerp(to, r.m_hitFraction));
        hit.normal = glm::normalize(toGlm(normal));
        hit.distance = r.m_hitFraction * (to - from).length();
        hit.collider = c;
        hit.rigidbody = proxyOf(r.m_collisionObject)->rigidbody;
        if (all) {
            all->push_back(hit);
            return m_closestHitFraction;  // keep looking along the whole ray
        }
        m_collisionObject = r.m_collisionObject;
        // Shortens the ray to this hit, so a later one must be nearer to replace it.
        m_closestHitFraction = r.m_hitFraction;
        best = hit;
        return r.m_hitFraction;
    }

    QueryFilter filter;
    btVector3 from, to;
    std::vector<RaycastHit>* all;
    RaycastHit best;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(QueryFilter f, std::vector<Collider*>* out) : filter(f), out(out) {}
    // Without an output list only a yes or no is wanted, so further objects are refused once one
    // has been found.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return !(found && !out) && filter.wants(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Distance is negative inside: -0.0005 m is ignored as mere touching, -0.002 m counts as
        // overlap.
        if (cp.getDistance() > -kOverlapTolerance) return 0;
        // Bullet may present the probe as either of the two objects, so the side that is not the
        // probe is looked up.
        bool firstIsQuery = w0->getCollisionObject() == filter.skip;
        Collider* c = firstIsQuery ? filter.collider(w1->getCollisionObject(), index1)
                                   : filter.collider(w0->getCollisionObject(), index0);
        if (!c) return 0;
        found = true;
        // One collider can report several points but is listed once.
        if (out && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
        return 0;
    }

    QueryFilter filter;
    std::vector<Collider*>* out;
    bool found = false;
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    explicit SweepCallback(QueryFilter f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.wants(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction <= 0) return m_closestHitFraction;  // overlapping at the start
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = filter.collider(r.m_hitCollisionObject, child);
        // Checked here as well, so that only a nearer hit can replace the best one, in whatever
        // order Bullet reports them.
        if (!c || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_closestHitFraction = r.m_hitFraction;
        best.point = toGlm(r.m_hitPointLocal);
        best.normal = glm::normalize(toGlm(normal));
        best.collider = c;
        best.rigidbody = proxyOf(r.m_hitCollisionObject)->rigidbody;
        return r.m_hitFraction;
    }

    QueryFilter filter;
    RaycastHit best;
};

bool usableDirection(glm::vec3& direction) {
    float len = glm::length(direction);
    // Written as a negated comparison so that NaN fails too; infinite lengths fail the second
    // test.
    if (!(len > 1e-9f) || !std::isfinite(len)) return false;
    // Normalised in place, so the distances callers work out with it are in world units whatever
    // length they passed.
    direction /= len;
    return true;
}

}  // namespace

bool PhysicsSystem::raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                            LayerMask layerMask, QueryTriggerInteraction triggers) {
    if (!usableDirection(direction) || !(maxDistance > 0)) return false;
    // Applies waiting registrations and size changes. It does not look for transforms moved since
    // the last sync, so those are still queried at their old place.
    impl_->flush();
    // An infinite range ends up as the longest ray allowed.
    float length = std::min(maxDistance, kMaxRayLength);
    btVector3 from = toBt(origin), to = toBt(origin + direction * length);
    RayCallback cb({layerMask, hitTriggers(triggers)}, from, to, nullptr);
    impl_->world.world().rayTest(from, to, cb);
    // On a miss the caller's `hit` is left untouched.
    if (!cb.best.collider) return false;
    hit = cb.best;
    hit.distance = glm::dot(hit.point - origin, direction);
    return true;
}

size_t PhysicsSystem::raycastAll(glm::vec3 origin, glm::vec3 direction, std::vector<RaycastHit>& hits,
                                 float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
    hits.clear();
    if (!usableDirection(direction) || !(maxDistance > 0)) return 0;
    impl_->flush();
    float length = std::min(maxDistance, kMaxRayLength);
    btVector3 from = toBt(origin), to = toBt(origin + direction * length);
    RayCallback cb({layerMask, hitTriggers(triggers)}, from, to, &hits);
    impl_->world.world().rayTest(from, to, cb);
    for (RaycastHit& h : hits) {
        h.distance = glm::dot(h.point - origin, direction);
    }
    // Bullet reports hits in no useful order, so they are sorted from near to far.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits.size();
}

size_t PhysicsSystem::overlapBox(glm::vec3 center, glm::vec3 halfExtents, std::vector<Collider*>& results,
                                 glm::quat orientation, LayerMask layerMask, QueryTriggerInteraction triggers) {
    results.clear();
    impl_->flush();
    // Negative half extents are mirrored, and a flat box gets at least 0.1 mm on each side, so it
    // still has some volume to overlap with.
    btBoxShape box(toBt(glm::max(glm::abs(halfExtents), glm::vec3(1e-4f))));
    box.setMargin(0);
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(toBt(center, normalizedOrIdentity(orientation)));
    // The probe is passed as the object to skip, which also lets the callback tell which side of a
    // contact is the query. It is never added to the world.
    OverlapCallback cb({layerMask, hitTriggers(triggers), &probe}, &results);
    impl_->world.world().contactTest(&probe, cb);
    return results.size();
}

bool PhysicsSystem::checkBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat orientation, LayerMask layerMask,
                             QueryTriggerInteraction triggers) {
    impl_->flush();
    btBoxShape box(toBt(glm::max(glm::abs(halfExtents), glm::vec3(1e-4f))));
    box.setMargin(0);
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(toBt(center, normalizedOrIdentity(orientation)));
    // The null list asks only whether anything overlaps, and the callback then stops after its
    // first find.
    OverlapCallback cb({layerMask, hitTriggers(triggers), &probe}, nullptr);
    impl_->world.world().contactTest(&probe, cb);
    return cb.found;
}

bool PhysicsSystem::boxCast(glm::vec3 center, glm::vec3 halfExtents, glm::vec3 direction, RaycastHit& hit,
                            glm::quat orientation, float maxDistance, LayerMask layerMask,
                            QueryTriggerInteraction triggers) {
    if (!usableDirection(direction) || !(maxDistance > 0)) return false;
    impl_->flush();
    float length = std::min(maxDistance, kMaxRayLength);
    btBoxShape box(toBt(glm::max(glm::abs(halfExtents), glm::vec3(1e-4f))));
    btQuaternion q = toBt(normalizedOrIdentity(orientation));
    // Both ends share one rotation, so the box slides without turning.
    btTransform from(q, toBt(center)), to(q, toBt(center + direction * length));
    SweepCallback cb({layerMask, hitTriggers(triggers)});
    impl_->world.world().convexSweepTest(&box, from, to, cb);
    if (!cb.best.collider) return false;
    hit = cb.best;
    // How far the box centre travels before contact, not the distance to the hit point: a fraction
    // of 0.25 on a 10 m sweep gives 2.5 m.
    hit.distance = cb.m_closestHitFraction * length;
    return true;
}

}  // namespace tw
