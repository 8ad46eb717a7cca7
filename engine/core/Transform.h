#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// Axes: x right, y up, z forward; Euler angles in degrees, applied z, then x, then y (yaw about y).
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tw {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Transform* child(size_t i) const { return children_.at(i); }
    Transform* root();
    /// The first direct child whose object has this name, or none.
    Transform* find(std::string_view name) const;
    bool isChildOf(const Transform& ancestor) const;

    /// Moves this transform under `parent` (none = a root). With `keepWorld`, world pose stays.
    void setParent(Transform* parent, bool keepWorld = true);

    // Local pose, relative to the parent.
    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalPosition(glm::vec3 p);
    void setLocalRotation(glm::quat r);
    void setLocalScale(glm::vec3 s);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);

    // World pose.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void setPosition(glm::vec3 p);
    void setRotation(glm::quat r);
    void setPositionAndRotation(glm::vec3 p, glm::quat r);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(glm::vec3 degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;
    /// Rotation only (no scale), as directions are.
    glm::vec3 transformDirection(glm::vec3 local) const;
    glm::vec3 inverseTransformDirection(glm::vec3 world) const;
    /// Rotation and scale, as vectors are.
    glm::vec3 transformVector(glm::vec3 local) const;

    void translate(glm::vec3 delta, bool inWorld = false);
    /// Rotates by Euler degrees about the local axes (or world axes with `inWorld`).
    void rotate(glm::vec3 degrees, bool inWorld = false);
    void lookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

    /// Grows whenever the world pose may have changed: a local pose of this transform or of an
    /// ancestor, or a parent. Whoever keeps something made from the world pose (a matrix, bounds)
    /// keeps this with it and makes it again only when this differs. Reading it changes nothing,
    /// so it may be read from any thread.
    uint64_t worldVersion() const {
        uint64_t v = changed_;
        for (const Transform* t = parent_; t; t = t->parent_) v = t->changed_ > v ? t->changed_ : v;
        return v;
    }

private:
    friend class GameObject;
    friend class Engine;
    void detachFromParent();
    void touch();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    uint64_t changed_ = 0;  // the change count of every transform when this one last changed
};

/// Euler degrees (x pitch, y yaw, z roll) to a rotation, applied z, then x, then y.
glm::quat eulerToQuat(glm::vec3 degrees);
/// The inverse of eulerToQuat, each angle in [0, 360).
glm::vec3 quatToEuler(glm::quat q);
/// A rotation whose forward is `forward` and whose up is as close to `up` as it can be.
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});

}  // namespace tw
