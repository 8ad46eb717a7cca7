/*
 * Polls named getters once per physics step and raises what they report on the registered
 * receivers. Each request to add or remove something starts a sequence that waits for the end of
 * the step and only then edits the lists, so fixedUpdate can hold references into them while
 * handlers run. Two things act sooner: a receiver asking to leave goes on
 * inputComponentsAboutToBeRemoved, which the dispatch checks before each raise, and a destroyed
 * receiver clears its link and is dropped through forget. Axis getters also need an entry in
 * PreviousAxisInputGetterState, added and removed along with them.
 */
#include "game/input/InputManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace tide {
namespace {

// Null when the name was never registered. The pointer lasts only until a new name grows the map,
// so callers use it at once.
template <class Getter>
std::vector<Getter>* listOf(InputManager::GetterMap<Getter>& map, const std::string& name) {
    for (auto& [n, list] : map)
        if (n == name) return &list;
    return nullptr;
}

// A new name goes to the end of the map, which fixes its place in the polling order from then on.
template <class Getter>
void addTo(InputManager::GetterMap<Getter>& map, const std::string& name, Getter getter) {
    if (auto* list = listOf(map, name))
        list->push_back(std::move(getter));
    else
        map.emplace_back(name, std::vector<Getter>{std::move(getter)});
}

// Takes out one equal getter, so a getter added twice needs two removals. The name's entry stays
// even with an empty list, and so keeps its place in the order.
template <class Getter>
void removeFrom(InputManager::GetterMap<Getter>& map, const std::string& name, const Getter& getter) {
    auto* list = listOf(map, name);
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), getter);
    if (it != list->end()) list->erase(it);
}

template <class T>
void eraseFirst(std::vector<T*>& list, const T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// The platform's named controls the router reads for itself, in the order it registers them.
constexpr const char* kPlatformAxes[] = {"PrimaryHorizontal", "PrimaryVertical", "SecondaryHorizontal",
                                         "SecondaryVertical"};
// One button feeds two actions, one for each direction of its change.
struct PlatformAction {
    const char* name;
    const char* button;
    bool pressed;  // went down, else went up
};
constexpr PlatformAction kPlatformActions[] = {
    {"PrimaryActionPressed", "PrimaryAction", true},
    {"PrimaryActionReleased", "PrimaryAction", false},
    {"SecondaryActionPressed", "SecondaryAction", true},
    {"SecondaryActionReleased", "SecondaryAction", false},
};

}  // namespace

// The link is cleared first, so a request still waiting finds null instead of a dead receiver; the
// router then drops the entries it already holds.
InputComponent::~InputComponent() {
    *link_ = nullptr;
    if (InputManager* router = router_.get()) router->forget(this);
}

void InputManager::awake() { registerPlatformGetters(); }

// Read when polled, so an input system made after the router still counts; none reads as rest.
void InputManager::registerPlatformGetters() {
    // The key runs on through both loops (axes 0 to 3, actions 4 to 7), giving each getter its own
    // identity under the same owner.
    int key = 0;
    for (const char* axis : kPlatformAxes) {
        f_AddAxisInputGetter(axis, AxisGetter::keyed(this, key++, [this, axis] {
            tw::InputSystem* input = tw::InputSystem::of(engine());
            return input ? input->axis(axis) : 0.0f;
        }));
    }
    for (const PlatformAction& action : kPlatformActions) {
        f_AddActionInputGetter(action.name, ActionGetter::keyed(this, key++, [this, action] {
            tw::InputSystem* input = tw::InputSystem::of(engine());
            if (!input) return false;
            return action.pressed ? input->buttonDown(action.button) : input->buttonUp(action.button);
        }));
    }
}

// --- Dispatch ---

bool InputManager::listening(const InputComponent* receiver) const {
    // One pending removal silences the receiver for all its registrations until the step ends.
    return std::find(inputComponentsAboutToBeRemoved.begin(), inputComponentsAboutToBeRemoved.end(), receiver) ==
           inputComponentsAboutToBeRemoved.end();
}

// The reference points into a vector that can grow or shrink, so use it at once and look it up
// again later, as fixedUpdate does.
float& InputManager::previousValue(const AxisGetter& getter) {
    for (auto& [g, value] : PreviousAxisInputGetterState)
        if (g == getter) return value;
    // Only when the same getter was removed under another name while still listed under this one.
    PreviousAxisInputGetterState.emplace_back(getter, 0.0f);
    return PreviousAxisInputGetterState.back().second;
}

// Index loops throughout: the lists only change at the end of the step, except that a receiver
// destroyed while registered leaves at once.
void InputManager::fixedUpdate() {
    // Axis changes are not recorded either: a stick moved meanwhile is reported once a receiver is
    // there, if it still differs from the stored value.
    if (inputComponents.empty()) return;  // nothing is polled, so nothing is consumed

    for (size_t n = 0; n < AxisInputGetters.size(); ++n) {
        const std::string& name = AxisInputGetters[n].first;
        for (size_t g = 0; g < AxisInputGetters[n].second.size(); ++g) {
            const AxisGetter& getter = AxisInputGetters[n].second[g];
            float value = getter();
            // With 0 stored, a reading of 0.25 is raised and stored, another 0.25 is skipped, and
            // the return to 0 is raised again as a change.
            if (value == previousValue(getter)) continue;  // exact: any change at all is reported
            for (size_t r = 0; r < inputComponents.size(); ++r)
                if (listening(inputComponents[r])) inputComponents[r]->OnAxisInput.raise(name, value);
            // Stored once for the getter, not per receiver: one that registers while an axis is
            // held steady hears nothing of it until the value changes.
            previousValue(getter) = value;
        }
    }
    for (size_t n = 0; n < DragInputGetters.size(); ++n) {
        const std::string& name = DragInputGetters[n].first;
        for (size_t g = 0; g < DragInputGetters[n].second.size(); ++g) {
            // Polled once, outside the receiver loop, because a getter may clear what it returns;
            // polling per receiver could leave the later ones with nothing.
            std::optional<PointerEvent> event = DragInputGetters[n].second[g]();
            if (!event) continue;
            for (size_t r = 0; r < inputComponents.size(); ++r)
                if (listening(inputComponents[r])) inputComponents[r]->OnDragInput.raise(name, *event);
        }
    }
    for (size_t n = 0; n < PointerInputGetters.size(); ++n) {
        const std::string& name = PointerInputGetters[n].first;
        for (size_t g = 0; g < PointerInputGetters[n].second.size(); ++g) {
            std::optional<PointerEvent> event = PointerInputGetters[n].second[g]();
            if (!event) continue;
            for (size_t r = 0; r < inputComponents.size(); ++r)
                if (listening(inputComponents[r])) inputComponents[r]->OnPointerInput.raise(name, *event);
        }
    }
    // Actions come last, so when a source reports a drag and an action in the same step, receivers
    // hear the drag first.
    for (size_t n = 0; n < ActionInputGetters.size(); ++n) {
        const std::string& name = ActionInputGetters[n].first;
        for (size_t g = 0; g < ActionInputGetters[n].second.size(); ++g) {
            // Reports are not merged by name: two getters of one name that both return true raise
            // the action twice.
            if (!ActionInputGetters[n].second[g]()) continue;
            for (size_t r = 0; r < inputComponents.size(); ++r)
                if (listening(inputComponents[r])) inputComponents[r]->OnActionInput.raise(name);
        }
    }
}

// --- Requests: each waits for the end of the physics step, then changes the lists ---

void InputManager::f_AddInputComponent(InputComponent* _inputComponent) {
    if (!_inputComponent) return;
    _inputComponent->router_ = this;
    startSequence(f_DeferredAddInputComponent(_inputComponent->link_));
}

void InputManager::f_RemoveInputComponent(InputComponent* _inputComponent) {
    if (!_inputComponent) return;
    // Set here too, because the next line lists the receiver at once; if it is destroyed before
    // the step ends, its destructor needs the router to clear that entry.
    _inputComponent->router_ = this;
    inputComponentsAboutToBeRemoved.push_back(_inputComponent);
    startSequence(f_DeferredRemoveInputComponent(_inputComponent->link_));
}

void InputManager::f_AddActionInputGetter(const std::string& _actionName, ActionGetter _getter) {
    startSequence(DeferredAddActionInputGetter(_actionName, std::move(_getter)));
}
void InputManager::f_RemoveActionInputGetter(const std::string& _actionName, ActionGetter _getter) {
    startSequence(f_DeferredRemoveActionInputGetter(_actionName, std::move(_getter)));
}
void InputManager::f_AddAxisInputGetter(const std::string& _axisName, AxisGetter _getter) {
    startSequence(f_DeferredAddAxisInputGetter(_axisName, std::move(_getter)));
}
void InputManager::f_RemoveAxisInputGetter(const std::string& _axisName, AxisGetter _getter) {
    startSequence(f_DeferredRemoveAxisInputGetter(_axisName, std::move(_getter)));
}
void InputManager::f_AddDragInputGetter(const std::string& _axisName, PointerGetter _getter) {
    startSequence(f_DeferredAddDragInputGetter(_axisName, std::move(_getter)));
}
void InputManager::f_RemoveDragInputGetter(const std::string& _axisName, PointerGetter _getter) {
    startSequence(f_DeferredRemoveDragInputGetter(_axisName, std::move(_getter)));
}
void InputManager::f_AddPointerInputGetter(const std::string& _axisName, PointerGetter _getter) {
    startSequence(f_DeferredAddPointerInputGetter(_axisName, std::move(_getter)));
}
void InputManager::f_RemovePointerInputGetter(const std::string& _axisName, PointerGetter _getter) {
    startSequence(f_DeferredRemovePointerInputGetter(_axisName, std::move(_getter)));
}

tw::Sequence InputManager::f_DeferredAddInputComponent(ReceiverLink _inputComponent) {
    co_await tw::endOfPhysicsStep();
    // Duplicates are not filtered: a receiver added twice gets each event twice and needs two
    // removals.
    if (InputComponent* receiver = *_inputComponent) inputComponents.push_back(receiver);
}

tw::Sequence InputManager::f_DeferredRemoveInputComponent(ReceiverLink _inputComponent) {
    co_await tw::endOfPhysicsStep();
    InputComponent* receiver = *_inputComponent;
    if (!receiver) co_return;  // gone already, and out of both lists with it
    // One entry leaves each list in the same resumption, so the receiver is not heard again in
    // between. If it was registered twice, the remaining registration is heard again from here on.
    eraseFirst(inputComponents, receiver);
    eraseFirst(inputComponentsAboutToBeRemoved, receiver);
}

// The name and getter are taken by value, here and in the sequences below, because the body
// resumes after the caller's string may be gone.
tw::Sequence InputManager::DeferredAddActionInputGetter(std::string _actionName, ActionGetter _getter) {
    co_await tw::endOfPhysicsStep();
    addTo(ActionInputGetters, _actionName, std::move(_getter));
}

// A removal that runs before its matching add finds nothing and the add then stays, so a pair
// requested in one step depends on resuming in the order requested.
tw::Sequence InputManager::f_DeferredRemoveActionInputGetter(std::string _actionName, ActionGetter _getter) {
    co_await tw::endOfPhysicsStep();
    removeFrom(ActionInputGetters, _actionName, _getter);
}

tw::Sequence InputManager::f_DeferredAddAxisInputGetter(std::string _axisName, AxisGetter _getter) {
    co_await tw::endOfPhysicsStep();
    // A getter has one stored value however many names it is listed under. A new one starts at 0:
    // at rest it reports nothing, while one already at 0.4 reports 0.4 on its first poll.
    bool known = std::any_of(PreviousAxisInputGetterState.begin(), PreviousAxisInputGetterState.end(),
                             [&](const auto& entry) { return entry.first == _getter; });
    if (!known) PreviousAxisInputGetterState.emplace_back(_getter, 0.0f);
    // Must come after the state entry is made, since the move empties _getter.
    addTo(AxisInputGetters, _axisName, std::move(_getter));
}

tw::Sequence InputManager::f_DeferredRemoveAxisInputGetter(std::string _axisName, AxisGetter _getter) {
    co_await tw::endOfPhysicsStep();
    removeFrom(AxisInputGetters, _axisName, _getter);
    // Forgetting the value makes a later add start from 0 again: a getter removed at 0.6 and added
    // back still at 0.6 reports it anew.
    auto it = std::find_if(PreviousAxisInputGetterState.begin(), PreviousAxisInputGetterState.end(),
                           [&](const auto& entry) { return entry.first == _getter; });
    if (it != PreviousAxisInputGetterState.end()) PreviousAxisInputGetterState.erase(it);
}

tw::Sequence InputManager::f_DeferredAddDragInputGetter(std::string _axisName, PointerGetter _getter) {
    co_await tw::endOfPhysicsStep();
    addTo(DragInputGetters, _axisName, std::move(_getter));
}

tw::Sequence InputManager::f_DeferredRemoveDragInputGetter(std::string _axisName, PointerGetter _getter) {
    co_await tw::endOfPhysicsStep();
    removeFrom(DragInputGetters, _axisName, _getter);
}

// Drags and pointers share a getter type but not a map, so what is added here can only be taken
// out by the pointer removal.
tw::Sequence InputManager::f_DeferredAddPointerInputGetter(std::string _axisName, PointerGetter _getter) {
    co_await tw::endOfPhysicsStep();
    addTo(PointerInputGetters, _axisName, std::move(_getter));
}

tw::Sequence InputManager::f_DeferredRemovePointerInputGetter(std::string _axisName, PointerGetter _getter) {
    co_await tw::endOfPhysicsStep();
    removeFrom(PointerInputGetters, _axisName, _getter);
}

// Unlike a requested removal, this takes out every entry of the receiver, as none may outlive it.
void InputManager::forget(InputComponent* receiver) {
    size_t listed = static_cast<size_t>(std::count(inputComponents.begin(), inputComponents.end(), receiver));
    size_t leaving = static_cast<size_t>(
        std::count(inputComponentsAboutToBeRemoved.begin(), inputComponentsAboutToBeRemoved.end(), receiver));
    // Registered once with one removal pending is 1 against 1 and stays quiet; with no removal
    // pending it is 1 against 0 and warns.
    if (listed > leaving)
        tw::Log::warning("An input receiver was destroyed while registered with the input router; it is taken out");
    inputComponents.erase(std::remove(inputComponents.begin(), inputComponents.end(), receiver), inputComponents.end());
    // The waiting removal will find its link empty and return early, so the entry has to go here;
    // left behind, it would silence a new receiver created at the same address.
    inputComponentsAboutToBeRemoved.erase(
        std::remove(inputComponentsAboutToBeRemoved.begin(), inputComponentsAboutToBeRemoved.end(), receiver),
        inputComponentsAboutToBeRemoved.end());
}

}  // namespace tide
