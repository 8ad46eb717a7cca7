#pragma once
// The input router. Sources (on-screen buttons, drag and tap areas, joysticks, and the router
// itself for the platform's named axes and buttons) register getters under names; consumers
// register their InputComponent while they want input. Every physics step the router polls every
// getter once — axes, then drags, pointers and actions; names in the order they were first
// registered, getters in registration order — and raises each report on every registered
// receiver in registration order. Axis getters report only a change of value.
//
// Every add and remove takes effect at the end of a physics step, so a dispatch never walks a
// changing list; only a receiver whose removal is asked for falls silent at once.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Sequence.h"
#include "game/core/Singleton.h"
#include "game/input/InputComponent.h"
#include "game/input/InputGetter.h"
#include "game/input/PointerEvent.h"

namespace tide {

class InputManager : public Singleton<InputManager> {
public:
    using ActionGetter = InputGetter<bool>;
    using AxisGetter = InputGetter<float>;
    using PointerGetter = InputGetter<std::optional<PointerEvent>>;
    /// Names with their getters, in the order each name was first registered. Entries stay.
    template <class Getter>
    using GetterMap = std::vector<std::pair<std::string, std::vector<Getter>>>;

    GetterMap<ActionGetter> ActionInputGetters;
    GetterMap<AxisGetter> AxisInputGetters;
    GetterMap<PointerGetter> DragInputGetters;
    std::vector<InputComponent*> inputComponents;
    GetterMap<PointerGetter> PointerInputGetters;
    /// The last value dispatched for each axis getter.
    std::vector<std::pair<AxisGetter, float>> PreviousAxisInputGetterState;
    std::vector<InputComponent*> inputComponentsAboutToBeRemoved;

    void f_AddInputComponent(InputComponent* _inputComponent);
    /// Silences the receiver at once; it leaves the list at the end of the physics step.
    void f_RemoveInputComponent(InputComponent* _inputComponent);
    void f_AddActionInputGetter(const std::string& _actionName, ActionGetter _getter);
    void f_RemoveActionInputGetter(const std::string& _actionName, ActionGetter _getter);
    void f_AddAxisInputGetter(const std::string& _axisName, AxisGetter _getter);
    void f_RemoveAxisInputGetter(const std::string& _axisName, AxisGetter _getter);
    void f_AddDragInputGetter(const std::string& _axisName, PointerGetter _getter);
    void f_RemoveDragInputGetter(const std::string& _axisName, PointerGetter _getter);
    void f_AddPointerInputGetter(const std::string& _axisName, PointerGetter _getter);
    void f_RemovePointerInputGetter(const std::string& _axisName, PointerGetter _getter);

    /// Requests the registration of the router's own getters of the platform's axes and buttons.
    void awake() override;
    /// The dispatch.
    void fixedUpdate() override;

private:
    friend class InputComponent;

    using ReceiverLink = std::shared_ptr<InputComponent*>;
    tw::Sequence f_DeferredAddInputComponent(ReceiverLink _inputComponent);
    tw::Sequence f_DeferredRemoveInputComponent(ReceiverLink _inputComponent);
    tw::Sequence DeferredAddActionInputGetter(std::string _actionName, ActionGetter _getter);
    tw::Sequence f_DeferredRemoveActionInputGetter(std::string _actionName, ActionGetter _getter);
    tw::Sequence f_DeferredAddAxisInputGetter(std::string _axisName, AxisGetter _getter);
    tw::Sequence f_DeferredRemoveAxisInputGetter(std::string _axisName, AxisGetter _getter);
    tw::Sequence f_DeferredAddDragInputGetter(std::string _axisName, PointerGetter _getter);
    tw::Sequence f_DeferredRemoveDragInputGetter(std::string _axisName, PointerGetter _getter);
    tw::Sequence f_DeferredAddPointerInputGetter(std::string _axisName, PointerGetter _getter);
    tw::Sequence f_DeferredRemovePointerInputGetter(std::string _axisName, PointerGetter _getter);

    bool listening(const InputComponent* receiver) const;
    float& previousValue(const AxisGetter& getter);
    /// A receiver being destroyed: out of both lists now.
    void forget(InputComponent* receiver);

    void registerPlatformGetters();
};

}  // namespace tide
