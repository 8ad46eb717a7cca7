/*
 * Stores a pose relative to the parent and works out world values on request by walking up the
 * parent chain, so no world pose is kept here. World setters turn their argument into the parent's
 * space and hand it to the local setters. Those give the transform a new change number only when
 * the value differs, and worldVersion() takes the largest number on the chain.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace tw {

glm::quat eulerToQuat(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first. The formulas in quatToEuler rest on this order, so the two
    // must change together.
    return qy * qx * qz;
}

glm::vec3 quatToEuler(glm::quat q) {
    // Inverse of R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    float sx = -m[2][1];
    // Rounding can push the sine a little past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 the y and z turns share one axis and only their combination is
        // known. z is set to 0 and y takes it all: (90, 30, 10) comes back as about (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // Brings the angle into [0, 360): -90 becomes 270. A tiny negative angle would round to
        // 360 itself, so values from 359.9999 become 0.
        deg[i] = std::fmod(deg[i], 360.0f);
        if (deg[i] < 0) deg[i] += 360.0f;
        if (deg[i] >= 359.9999f) deg[i] = 0.0f;
    }
    return deg;
}

glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    // An `up` parallel to `forward` gives no right vector, so world z stands in: looking straight
    // up then has right (-1, 0, 0) and up (0, 0, 1). If `forward` lies along z as well, x is
    // taken.
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

namespace {
// One count over all transforms: a change anywhere takes a number above every earlier one, so the
// largest number along a parent chain tells whether anything on it changed since.
std::atomic<uint64_t> changes{0};
}  // namespace

void Transform::touch() { changed_ = changes.fetch_add(1, std::memory_order_relaxed) + 1; }

void Transform::setLocalPosition(glm::vec3 p) {
    // An equal value gets no new number, so whatever was made from the world pose stays valid.
    if (p == localPosition_) return;
    localPosition_ = p;
    touch();
}

void Transform::setLocalRotation(glm::quat r) {
    r = glm::normalize(r);
    if (r == localRotation_) return;
    localRotation_ = r;
    touch();
}

void Transform::setLocalScale(glm::vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    touch();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::find(std::string_view name) const {
    for (Transform* c : children_)
        if (c->gameObject().name() == name) return c;
    return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself; setParent relies on that
// to refuse a transform as its own parent.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    touch();
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && parent->isChildOf(*this)) return;  // would make a cycle
    // The active state and the world pose must be read while the old parent is still attached.
    bool wasActive = owner_.activeInHierarchy();
    glm::vec3 p = position();
    glm::quat r = rotation();
    glm::vec3 s = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    touch();
    if (keepWorld) {
        setPositionAndRotation(p, r);
        // Divides out the new parent's scale per axis: world 2 under a parent of 4 becomes 0.5. A
        // zero parent scale cannot be divided out, so the world number is stored as it is.
        glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.0f);
        setLocalScale(glm::vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                                ps.z != 0 ? s.z / ps.z : s.z));
    }
    bool nowActive = owner_.activeInHierarchy();
    if (wasActive != nowActive) owner_.propagateActivation(nowActive);
}

glm::vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation_); }
void Transform::setLocalEulerAngles(glm::vec3 degrees) {
    const glm::quat r = eulerToQuat(degrees);
    if (r == localRotation_) return;
    localRotation_ = r;
    touch();
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * m : m;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(glm::vec3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

void Transform::setRotation(glm::quat r) { setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r); }

void Transform::setPositionAndRotation(glm::vec3 p, glm::quat r) {
    setPosition(p);
    setRotation(r);
}

glm::vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }
void Transform::setEulerAngles(glm::vec3 degrees) { setRotation(eulerToQuat(degrees)); }

glm::vec3 Transform::transformPoint(glm::vec3 local) const {
    glm::vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->transformPoint(p) : p;
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
    // Undoes the outermost ancestor first, then this level: x = 5 with position 1, scale 2 and no
    // rotation gives (5 - 1) / 2 = 2. An axis scaled to zero has no inverse and gives 0.
    glm::vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    glm::vec3 p = glm::inverse(localRotation_) * (inParent - localPosition_);
    return {localScale_.x != 0 ? p.x / localScale_.x : 0.0f, localScale_.y != 0 ? p.y / localScale_.y : 0.0f,
            localScale_.z != 0 ? p.z / localScale_.z : 0.0f};
}

glm::vec3 Transform::transformDirection(glm::vec3 local) const { return rotation() * local; }
glm::vec3 Transform::inverseTransformDirection(glm::vec3 world) const { return glm::inverse(rotation()) * world; }

glm::vec3 Transform::transformVector(glm::vec3 local) const {
    glm::vec3 v = localRotation_ * (localScale_ * local);
    return parent_ ? parent_->transformVector(v) : v;
}

void Transform::translate(glm::vec3 delta, bool inWorld) {
    setPosition(position() + (inWorld ? delta : transformDirection(delta)));
}

void Transform::rotate(glm::vec3 degrees, bool inWorld) {
    glm::quat q = eulerToQuat(degrees);
    // Multiplying on the left turns about the world axes, on the right about the transform's own.
    if (inWorld)
        setRotation(q * rotation());
    else
        setLocalRotation(localRotation_ * q);
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
    // A target at the transform's own position gives no direction, and lookRotation then answers
    // the identity rotation.
    setRotation(lookRotation(target - position(), worldUp));
}

}  // namespace tw
