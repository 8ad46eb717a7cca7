#pragma once
// The record of one pointer contact as the interface routes it: where the pointer is, how far it
// moved since the last event, where it went down, and which elements it pressed and drags. A
// handler marks it used to keep it from the parents it would bubble on to. Consumers may copy it
// (a drag area keeps the newest one until the game reads it).
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace tw::ui {

struct PointerEventData {
    int pointerId = -1;              // the mouse is -1; touches count from 0
    glm::vec2 position{0.0f};        // window pixels, origin top-left, y down
    glm::vec2 delta{0.0f};           // pixels since this pointer's previous event
    glm::vec2 pressPosition{0.0f};   // where it went down
    Ref<GameObject> pointerCurrentRaycast;  // the element under it at the last press or release
    Ref<GameObject> pointerPress;    // the element that took the press
    Ref<GameObject> pointerDrag;     // the first element that took the drag
    bool dragging = false;
    bool eligibleForClick = false;   // no drag began since the press
    /// A handler of the press may switch this off to have drags start with the first move
    /// (sliders follow the finger at once).
    bool useDragThreshold = true;

    void use() { used_ = true; }
    bool used() const { return used_; }
    void reset() { used_ = false; }

private:
    bool used_ = false;
};

}  // namespace tw::ui
