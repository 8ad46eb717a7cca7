#pragma once
// An on-screen area that reports presses to the input router as a pointer input: the newest
// press since the last poll. Presses it reports go no further in the interface.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "game/input/PointerEvent.h"

namespace tide {

class PointerHandler : public tw::Component, public tw::ui::IPointerDownHandler {
public:
    bool applicationIsQuitting = false;
    std::optional<PointerEvent> eventData;
    /// The pointer name; registered even when empty.
    std::string pointerInputName;

    std::optional<PointerEvent> ConsumePointerInput();

    void onPointerDown(tw::ui::PointerEventData& _eventData) override;
    void onEnable() override;
    void onDisable() override;
    void onApplicationQuit() override { applicationIsQuitting = true; }
};

}  // namespace tide
