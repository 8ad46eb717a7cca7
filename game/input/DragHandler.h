#pragma once
// An on-screen area that reports drags to the input router: each move as a drag input (the
// newest one since the last poll) and the start and the end of a drag as two actions. Moves it
// reports go no further in the interface.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "game/input/PointerEvent.h"

namespace tide {

class DragHandler : public tw::Component,
                    public tw::ui::IBeginDragHandler,
                    public tw::ui::IDragHandler,
                    public tw::ui::IEndDragHandler {
public:
    bool applicationIsQuitting = false;
    /// Action names for the start and the end of a drag; registered even when empty.
    std::string dragBeginInputName;
    std::string dragEndInputName;
    std::optional<PointerEvent> dragEventData;
    bool DragHasBegun = false;
    bool DragHasEnded = false;
    /// The drag name; registered even when empty.
    std::string dragInputName;

    std::optional<PointerEvent> ConsumeDragInput();
    bool DragBeginInput();
    bool DragEndedInput();

    void onBeginDrag(tw::ui::PointerEventData& eventData) override;
    void onDrag(tw::ui::PointerEventData& eventData) override;
    void onEndDrag(tw::ui::PointerEventData& eventData) override;
    void onEnable() override;
    void onDisable() override;
    void onApplicationQuit() override { applicationIsQuitting = true; }
};

}  // namespace tide
