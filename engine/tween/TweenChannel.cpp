/*
 * Supplies the ready-made transform channels, each a pair of functions that read and write one
 * property of whichever object they are given. Three-part values travel in xyz; w is filled with 0
 * on reading and dropped on writing.
 */
#include "engine/tween/TweenChannel.h"

#include "engine/core/GameObject.h"

namespace tw {

TweenChannel TweenChannel::position() {
    return {"position", [](GameObject& o) { return glm::vec4(o.transform().position(), 0.0f); },
            [](GameObject& o, glm::vec4 v) { o.transform().setPosition(glm::vec3(v)); }};
}

TweenChannel TweenChannel::localPosition() {
    return {"localPosition", [](GameObject& o) { return glm::vec4(o.transform().localPosition(), 0.0f); },
            [](GameObject& o, glm::vec4 v) { o.transform().setLocalPosition(glm::vec3(v)); }};
}

TweenChannel TweenChannel::localScale() {
    return {"localScale", [](GameObject& o) { return glm::vec4(o.transform().localScale(), 0.0f); },
            [](GameObject& o, glm::vec4 v) { o.transform().setLocalScale(glm::vec3(v)); }};
}

// Angles stay plain numbers here, so a tween can pass 360 without becoming a rotation first.
TweenChannel TweenChannel::localEulerAngles() {
    return {"localEulerAngles", [](GameObject& o) { return glm::vec4(o.transform().localEulerAngles(), 0.0f); },
            [](GameObject& o, glm::vec4 v) { o.transform().setLocalEulerAngles(glm::vec3(v)); }};
}

}  // namespace tw
