#pragma once
// Routes raw pointer samples to the interface. A press goes to the top-most graphic under the
// pointer that takes it (highest canvas first, then the last drawn; a touch surface only where
// no other graphic of its canvas is), skipping branches whose
// canvas groups let the pointer through and parts clipped by masks; its handlers run, then its
// parents', until one marks the event used. The release goes to the elements that heard the
// press; a click follows when the pointer is released over the element that took the press
// without a drag in between. A drag begins once the pointer has moved the drag threshold from
// where it went down and goes to the drag handlers from the pressed element up. Every pointer
// (the mouse and each touch) is followed on its own, so two fingers can press two buttons.
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/PointerEventData.h"

namespace tw {
class Engine;
class GameObject;
}  // namespace tw

namespace tw::ui {

class Canvas;
class Graphic;

class EventSystem {
public:
    explicit EventSystem(Engine& engine);

    /// Pixels a held pointer moves before a drag begins.
    float dragThreshold = 10.0f;

    void process(const PointerSample& sample);
    void process(std::span<const PointerSample> samples);

    /// The top-most graphic that takes the pointer at this window pixel (origin top-left).
    Graphic* raycast(glm::vec2 screenPosition);
    bool isOverInterface(glm::vec2 screenPosition) { return raycast(screenPosition) != nullptr; }
    /// The state of a held pointer, or none when it is not down.
    const PointerEventData* heldPointer(int pointerId) const;
    /// Ends every held pointer without clicks (the window lost focus).
    void cancelAll();

private:
    struct Pointer {
        int id = 0;
        bool down = false;
        PointerEventData data;
        Ref<GameObject> pressHit;     // the element under the pointer when it went down
        Ref<GameObject> clickTarget;  // the nearest click handler from there up
        std::vector<Ref<GameObject>> dragChain;  // the elements that heard the drag begin
    };

    Pointer& pointer(int id);
    void press(Pointer& p, glm::vec2 position);
    void move(Pointer& p, glm::vec2 position);
    void release(Pointer& p, glm::vec2 position, bool cancelled);
    void beginDrag(Pointer& p);

    Engine& engine_;
    std::vector<Pointer> pointers_;
    std::vector<Canvas*> canvases_;
};

}  // namespace tw::ui
