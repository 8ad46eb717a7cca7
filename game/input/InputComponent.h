#pragma once
// A consumer's input receiver: four events the router raises for every action, axis change, drag
// and pointer press while the receiver is registered with it. The consumer creates it with
// itself, subscribes while enabled and hands it to the router while it wants input; every
// receiver gets every event and decides by the name.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/input/PointerEvent.h"

namespace tide {

class InputManager;

class InputComponent {
public:
    using d_OnActionInput = tw::Handler<const std::string&>;
    using d_OnAxisInput = tw::Handler<const std::string&, float>;
    using d_OnDragInput = tw::Handler<const std::string&, const PointerEvent&>;
    using d_OnPointerInput = tw::Handler<const std::string&, const PointerEvent&>;

    InputComponent() = default;
    /// Leaves the router's lists at once; one still listening is logged as a mistake.
    ~InputComponent();
    InputComponent(const InputComponent&) = delete;
    InputComponent& operator=(const InputComponent&) = delete;

    /// (_actionName): an action getter of that name returned true.
    tw::Event<const std::string&> OnActionInput;
    /// (_axisName, _axisValue): an axis getter of that name returned a new value.
    tw::Event<const std::string&, float> OnAxisInput;
    /// (_dragName, _dragValue): a drag getter of that name returned a pointer event.
    tw::Event<const std::string&, const PointerEvent&> OnDragInput;
    /// (_pointerName, _position): a pointer getter of that name returned a pointer event.
    tw::Event<const std::string&, const PointerEvent&> OnPointerInput;

private:
    friend class InputManager;
    // Requests waiting for the end of a physics step hold this and find it empty once the
    // receiver is gone.
    std::shared_ptr<InputComponent*> link_ = std::make_shared<InputComponent*>(this);
    tw::Ref<InputManager> router_;  // the router it last made a request to
};

}  // namespace tide
