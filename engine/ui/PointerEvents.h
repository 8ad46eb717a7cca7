#pragma once
// Hands every pointer notification of its element to events, so game code can subscribe
// without writing a component: `events.onDrag.add(this, &Crane::f_OnDrag)`. A subscriber may
// mark the event used to stop it bubbling on.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"

namespace tw::ui {

class PointerEvents : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
public:
    Event<PointerEventData&> pointerDown;
    Event<PointerEventData&> pointerUp;
    Event<PointerEventData&> pointerClick;
    Event<PointerEventData&> beginDrag;
    Event<PointerEventData&> drag;
    Event<PointerEventData&> endDrag;

    void onPointerDown(PointerEventData& e) override { pointerDown.raise(e); }
    void onPointerUp(PointerEventData& e) override { pointerUp.raise(e); }
    void onPointerClick(PointerEventData& e) override { pointerClick.raise(e); }
    void onBeginDrag(PointerEventData& e) override { beginDrag.raise(e); }
    void onDrag(PointerEventData& e) override { drag.raise(e); }
    void onEndDrag(PointerEventData& e) override { endDrag.raise(e); }
};

}  // namespace tw::ui
