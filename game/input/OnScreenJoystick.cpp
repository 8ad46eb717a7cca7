/*
 * Feeds one finger's presses and moves to a tw::JoystickModel and draws the base and handle where
 * the model puts them. The router polls Horizontal and Vertical, which read the model directly, so
 * pointer events never call the router. ResetInput is the common way back to rest, for a lifted
 * finger and for disabling.
 */
#include "game/input/OnScreenJoystick.h"

#include "engine/ui/PointerEventData.h"
#include "game/input/InputManager.h"

namespace tide {
namespace {

// The model works with y up; window pixels run y down.
glm::vec2 flip(glm::vec2 p) { return {p.x, -p.y}; }

}  // namespace

void OnScreenJoystick::awake() {
    // Taken before any press moves the elements; ResetInput restores these positions.
    if (background) backgroundRest_ = background->anchoredPosition();
    if (handle) handleRest_ = handle->anchoredPosition();
    if (placement == Placement::Floating && background) background->gameObject().setActive(false);
}

void OnScreenJoystick::onEnable() {
    InputManager* router = InputManager::instance();
    if (!router) return;
    if (registersHorizontal())
        router->f_AddAxisInputGetter(s_horizontalAxisName,
                                     InputManager::AxisGetter::bind(this, &OnScreenJoystick::Horizontal));
    if (registersVertical())
        router->f_AddAxisInputGetter(s_verticalAxisName, InputManager::AxisGetter::bind(this, &OnScreenJoystick::Vertical));
}

void OnScreenJoystick::onDisable() {
    if (applicationIsQuitting) return;
    // Done before the router is looked up, so a poll made while the removals wait already reads
    // rest.
    ResetInput();
    InputManager* router = InputManager::instance();
    if (!router) return;
    // A fresh binding of the same object and method equals the one added; the axis option and
    // names must be unchanged since onEnable for it to be found.
    if (registersHorizontal())
        router->f_RemoveAxisInputGetter(s_horizontalAxisName,
                                        InputManager::AxisGetter::bind(this, &OnScreenJoystick::Horizontal));
    if (registersVertical())
        router->f_RemoveAxisInputGetter(s_verticalAxisName,
                                        InputManager::AxisGetter::bind(this, &OnScreenJoystick::Vertical));
}

void OnScreenJoystick::ResetInput() {
    model_.reset();
    if (background) background->setAnchoredPosition(backgroundRest_);
    if (handle) handle->setAnchoredPosition(handleRest_);
    if (placement == Placement::Floating && background) background->gameObject().setActive(false);
}

void OnScreenJoystick::onPointerDown(tw::ui::PointerEventData& eventData) {
    eventData.use();
    eventData.useDragThreshold = false;  // the handle follows the finger from its first move
    if (model_.held() || !background) return;  // one finger at a time
    // Copied at each press, so a setting changed during a drag takes effect with the next one.
    tw::JoystickModel::Settings& s = model_.settings();
    s.placement = placement;
    s.axisOptions = axisOptions;
    s.deadZone = deadZone;
    s.handleRange = handleRange;
    s.snapX = snapX;
    s.snapY = snapY;
    s.dynamicFollowDistance = dynamicFollowDistance;

    // The base goes home before it is measured, or an earlier displacement would be taken for its
    // resting place.
    background->setAnchoredPosition(backgroundRest_);
    tw::ui::Rect base = background->screenRect();
    // The radius is half the base's width: 200 pixels wide gives 100. A centre at (100, 300) is
    // passed as (100, -300).
    model_.setRest(flip(base.center()), base.width() * 0.5f);
    pointerId_ = eventData.pointerId;
    model_.pointerDown(flip(eventData.position));
    showModel();
}

void OnScreenJoystick::onDrag(tw::ui::PointerEventData& eventData) {
    eventData.use();
    // Moves of a second finger are used up but do not steer.
    if (!model_.held() || eventData.pointerId != pointerId_) return;
    model_.pointerMove(flip(eventData.position));
    showModel();
}

void OnScreenJoystick::onPointerUp(tw::ui::PointerEventData& eventData) {
    if (!model_.held() || eventData.pointerId != pointerId_) return;
    ResetInput();
}

void OnScreenJoystick::showModel() {
    if (!background) return;
    if (placement == Placement::Floating) background->gameObject().setActive(model_.baseVisible());
    background->setScreenPosition(flip(model_.baseCentre()));
    // The offset is added in the model's y-up space, and only the sum is flipped back to pixels.
    if (handle) handle->setScreenPosition(flip(model_.baseCentre() + model_.handleOffset()));
}

std::optional<tw::ControlPlacement> OnScreenJoystick::screenPlacement() const {
    if (!isActiveAndEnabled() || !background) return std::nullopt;
    auto* area = getComponent<tw::ui::RectTransform>();
    tw::ui::Rect base = background->screenRect();
    // A base that is not fixed can be away from the finger's landing point, so the whole touch
    // area is given instead.
    tw::ui::Rect where = placement == Placement::Fixed || !area ? base : area->screenRect();
    return tw::ControlPlacement{where.center(), where.size() * 0.5f, base.width() * 0.5f};
}

}  // namespace tide
