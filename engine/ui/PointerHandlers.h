#pragma once
// What a component implements to hear the pointer. The event system calls the handlers of the
// element under the pointer first and bubbles on to its parents until a handler marks the event
// used. Inactive elements and disabled components hear nothing.
namespace tw::ui {

struct PointerEventData;

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& eventData) = 0;
};

/// Heard by the elements that heard the press, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& eventData) = 0;
};

/// Released over the element that took the press, without dragging in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& eventData) = 0;
};

/// Drags start when the pointer has moved the drag threshold from where it went down; the
/// elements that heard the start hear every move and the end.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace tw::ui
