/*
 * Pointer, axis and action input becomes timed moves of one transform, the carried container or
 * else the bare hook. A pointer event either fetches a container through Attach or searches a
 * placement grid and hovers over the cell; the detach action then sets down, puts back or drops.
 * All motion passes through MoveTo, which starts SmoothMoveTo as a sequence and hands over what to
 * do on arrival as a callback. `current`, `currentVoxel` and `lastSuccesfullSearchResult` carry
 * the state from one input to the next, so the callbacks copy what they need before Detach or a
 * reset clears it.
 */
#include "game/hold/Crane.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/audio/AudioManager.h"
#include "game/camera/GameCamera.h"
#include "game/hold/CraneCameraYaw.h"
#include "game/hold/HoldLayers.h"
#include "game/hold/Voxel.h"
#include "game/port/Container.h"
#include "game/ship/Ship.h"

namespace tide {
namespace {

constexpr glm::vec3 kUp(0.0f, 1.0f, 0.0f);
constexpr float kCeilingGap = 0.05f;  // m kept under an overhead part

glm::quat nlerp(glm::quat a, glm::quat b, float t) {
    // q and −q are the same rotation, so flipping one when the dot product is negative makes the
    // blend take the shorter way round.
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(glm::quat(glm::mix(a.w, b.w, t), glm::mix(a.x, b.x, t), glm::mix(a.y, b.y, t),
                                    glm::mix(a.z, b.z, t)));
}

/// Cells from the underside of a shape to its centre cell, counted so that this − 0.5 is the
/// height of the centre cell's middle above the underside.
unsigned cellsToCenter(const Voxel& shape) {
    // Starting at 0 counts the centre cell itself. A shape with nothing below its centre gives 1,
    // a middle 0.5 cells up; one whose lowest cell is at y = −1 gives 2, a middle 1.5 cells up.
    int lowest = 0;
    for (const glm::ivec3& c : shape.cells) lowest = std::min(lowest, c.y);
    return static_cast<unsigned>(1 - lowest);
}

}  // namespace

// Pressing and dragging lead to the same handler, which decides by `current` whether the touch
// picks a container or steers the carried one. Events under any other name are dropped.
void Crane::f_OnPointer(const std::string& _name, const PointerEvent& eventData,
                        const std::vector<Container*>& filter) {
    if (_name == kPointerName) f_OnPointerChanged(eventData.position, filter);
}

void Crane::f_OnDrag(const std::string& _name, const PointerEvent& eventData, const std::vector<Container*>& filter) {
    if (_name == kPointerName) f_OnPointerChanged(eventData.position, filter);
}

// The value is stored, not applied: fixedUpdate goes on using it each physics step until another
// value arrives, so an axis must report 0 to stop the camera.
void Crane::HandleAxisInput(const std::string& _name, float _axisValue) {
    if (_name == kHorizontalCamera)
        horizontalCameraDrag = _axisValue * kHorizontalDragScale;
    else if (_name == kVerticalCamera)
        verticalCameraDrag = _axisValue;
}

void Crane::fixedUpdate() {
    GameCamera* camera = GameCamera::instance();
    if (!camera) return;
    if (horizontalCameraDrag != 0.0f) {
        // With the default multiplier a full axis gives 1 · 10 · 0.25 = 2.5 degrees per physics
        // step.
        float turn = horizontalCameraDrag * rotationFromDragSpeedMultiplier;
        // The turn stops at the edge of the yaw range that keeps the view off the crane's side.
        const SmoothFollow* follow = camera->smoothFollow.get();
        if (follow && follow->TargetCameraPosition() && follow->FocusPoint()) {
            const Range allowed =
                craneCameraYawRange(follow->FocusPoint()->transform().position(),
                                    follow->TargetCameraPosition()->transform().position(), transform().forward(),
                                    cameraYawSlack);
            const float now = follow->permanentRotationOffset.y;
            // The limits are widened to take in the present offset, so a camera already outside
            // the range is not jerked back but can only turn inwards. With a maximum of 10 and an
            // offset of 14, a turn of +2.5 clamps to 14 and becomes 0, while −2.5 gives 11.5 and
            // passes whole.
            turn = std::clamp(now + turn, std::min(allowed.Min, now), std::max(allowed.Max, now)) - now;
        }
        if (turn != 0.0f) camera->AddCameraRotationInput({0.0f, turn, 0.0f}, SmoothFollow::RotationInputType::Permanent);
    }
    if (verticalCameraDrag != 0.0f) {
        // The vertical drag is added unscaled, in metres per physics step, and the sum is clamped,
        // so holding the axis at an end of the range leaves the camera there.
        const float y = camera->GetTargetCameraPositionLocalOffset().y + verticalCameraDrag;
        camera->SetTargetCameraPositionLocalOffset({0.0f, std::clamp(y, positionOffsetRange.Min, positionOffsetRange.Max), 0.0f});
    }
}

std::optional<tw::Ray> Crane::screenRay(glm::vec2 screenPosition) const {
    tw::Camera* camera = nullptr;
    if (GameCamera* game = GameCamera::instance()) camera = game->GetCamera();
    if (!camera) camera = tw::Camera::main();
    if (!camera) return std::nullopt;
    return camera->screenPointToRay(screenPosition);
}

// Just the nearest hit counts, and the Container must sit on the very object that owns the
// collider; anything else in front of a container blocks the pick. On failure `container` is null.
bool Crane::TryGetContainerFromRaycast(glm::vec2 screenPoint, Container*& container) {
    container = nullptr;
    auto ray = screenRay(screenPoint);
    tw::RaycastHit hit;
    if (!ray || !tw::Physics::raycast(ray->origin, ray->direction, hit, rayLength, rayCastLayers,
                                      tw::QueryTriggerInteraction::Ignore))
        return false;
    container = hit.collider->gameObject().getComponent<Container>();
    return container != nullptr;
}

// Ignoring input during a blocking move keeps `current`, the grid and the found cell unchanged
// until the fetch or set-down has ended. An empty filter lets any container be picked.
void Crane::f_OnPointerChanged(glm::vec2 screenPosition, const std::vector<Container*>& containerSelectionFilter) {
    if (IsBusyWithBlockingMove()) return;
    if (!current) {
        Container* picked = nullptr;
        if (!TryGetContainerFromRaycast(screenPosition, picked)) return;
        const auto& filter = containerSelectionFilter;
        if (!filter.empty() && std::find(filter.begin(), filter.end(), picked) == filter.end()) return;
        tw::Ref<Container> ref = picked;
        // This runs when the fetch has ended and the container is already `current`, so the hover
        // move lifts the container and not the bare hook. The reference is tested again because
        // the fetch takes many frames.
        Attach(picked, [this, ref] {
            if (!ref) return;
            MoveToCollisionChecked({ref->transform().position(), ref->transform().rotation()}, nullptr, false,
                                   hoverRange);
        });
        return;
    }
    auto ray = screenRay(screenPosition);
    if (!ray) return;
    bool fits = false;
    const auto cell = searchPlacement(*ray, fits);
    if (!cell) return;
    // The container hovers over a blocked cell too, but a cell that does not fit is not
    // remembered, so detaching there sends the container back instead of setting it down.
    lastSuccesfullSearchResult = fits ? cell : std::nullopt;
    const HoverGoal goal{currentVoxel.get(), *cell, current->rotation};
    if (currentCraneMove && hoverGoal_ == goal) return;  // already on its way there
    // Hover level over the cell, turned only about the vertical, whatever the ship's roll.
    WorldTransform hover = currentVoxel->f_CellIndexToWorldCoordinate(*cell);
    const glm::vec3 turned = tw::quatToEuler(tw::eulerToQuat(tw::quatToEuler(hover.rotation) + current->rotation));
    hover.rotation = tw::eulerToQuat({0.0f, turned.y, 0.0f});
    // MoveTo clears `hoverGoal_`, so the goal has to be written after the move has started; set
    // earlier it would be lost, and each pointer event over the same cell would restart the
    // easing.
    if (MoveToCollisionChecked(hover, nullptr, false, hoverRange)) hoverGoal_ = goal;
}

// The ray looks through whatever lies in front of the first placement grid, such as other
// containers or walls. That grid becomes `currentVoxel` even when no cell is found on it, and the
// cell is returned whether or not the shape fits.
std::optional<glm::ivec3> Crane::searchPlacement(const tw::Ray& ray, bool& fits) {
    fits = false;
    Voxel* shape = current ? current->voxelRepresentation.get() : nullptr;
    if (!shape) return std::nullopt;
    tw::Physics::raycastAll(ray.origin, ray.direction, rayHits_, rayLength, rayCastLayers);
    Voxel* grid = nullptr;
    for (const tw::RaycastHit& hit : rayHits_) {  // nearest first
        Voxel* v = hit.collider->gameObject().getComponent<Voxel>();
        if (v && v->b_isVoxelPlacementArea) {
            grid = v;
            break;
        }
    }
    if (!grid) return std::nullopt;
    currentVoxel = grid;
    const auto cell = grid->GetCellPointedTo(ray, cellsToCenter(*shape));
    if (!cell) return std::nullopt;
    fits = grid->f_CanPlaceVoxelAtIndex(*cell, shape->cells);
    return cell;
}

void Crane::f_OnAction(const std::string& _name) {
    if (IsBusyWithBlockingMove()) return;
    if (_name == kRotateRight || _name == kRotateLeft) {
        if (!current) return;
        current->f_Rotate({0.0f, _name == kRotateRight ? 90.0f : -90.0f, 0.0f});
        if (crane_handle && current->handle)
            crane_handle->transform().setPositionAndRotation(current->handle->transform().position(),
                                                             current->handle->transform().rotation());
        // The remembered cell was tested with the old turn, so it no longer proves a fit. Until a
        // pointer event searches again, detaching puts the container back.
        TryClearLastSearchResult();
        return;
    }
    if (_name != kDetach) return;
    if (currentVoxel) currentVoxel->OnClearCellVisualization.raise();
    if (current && currentVoxel && lastSuccesfullSearchResult) {
        setDown();
        return;
    }
    // No place found for it: let go where it hangs it could lodge on a wall of the hold or fall
    // over the side, so it goes back where it was lifted from.
    if (PutBack()) return;
    // Reached when nothing is carried or no lifting place is on record, since a blocking move was
    // ruled out at the top. Detach does nothing without a container, but the grid and the found
    // cell are still forgotten.
    Detach();
    if (currentVoxel) currentVoxel->OnClearCellVisualization.raise();
    currentVoxel = nullptr;
    lastSuccesfullSearchResult.reset();
}

void Crane::TryClearLastSearchResult() {
    if (!currentVoxel) return;
    currentVoxel->OnClearCellVisualization.raise();
    lastSuccesfullSearchResult.reset();
}

void Crane::setDown() {
    tw::Ref<Voxel> grid = currentVoxel;
    const glm::ivec3 cell = *lastSuccesfullSearchResult;
    // The target is worked out anew at every step, so the container follows a grid that moves with
    // its ship during the descent. The move is blocking, so no pointer event can swap the cell
    // that arrive() reads at the end.
    MoveTo(
        [this, grid, cell]() -> WorldTransform {
            if (!grid || !current) return {transform().position(), transform().rotation()};
            return grid->f_CellIndexToWorldCoordinate(cell, current->rotation);
        },
        [this] { arrive(); }, true);
}

void Crane::arrive() {
    // Copied before Detach, which clears `current`; the velocity is given after the release, to a
    // container the crane no longer holds.
    tw::Ref<Container> released = current;
    tw::Ref<Voxel> grid = currentVoxel;
    const std::optional<glm::ivec3> cell = lastSuccesfullSearchResult;
    Detach();
    if (AudioManager* audio = AudioManager::instance()) audio->PlayOneShot(audioId::drop);
    // A container set down in a hold moves on with the ship; one set down on a quay's grid stays.
    tw::Rigidbody* ship = grid ? grid->getComponentInParent<tw::Rigidbody>() : nullptr;
    if (ship && released && released->body && cell) {
        // The ship's velocity is taken at the cell, not at the ship's centre, because a turning or
        // rolling hull moves differently from place to place.
        const glm::vec3 at = grid->f_CellIndexToWorldCoordinate(*cell).position;
        released->body->setVelocity(released->body->velocity() + ship->getPointVelocity(at));
    } else if (grid && grid->getComponentInParent<Ship>()) {
        tw::Log::warning("Unable to get the rigidbody from the ship to set the velocity on the container.", this);
    }
    currentVoxel = nullptr;
    lastSuccesfullSearchResult.reset();
}

// There is one slot for the saved layer, so calls must come in pairs, taking up and then giving
// back. The layer is given back only if the object is still on Carried; one assigned by other code
// in the meantime is left alone.
void Crane::setCarried(Container* container, bool carried) {
    // The crane's rays and sweeps look past what it carries.
    tw::GameObject& object = container->gameObject();
    if (carried) {
        carriedLayer_ = object.layer();
        object.setLayer(HoldLayers::Carried);
    } else if (object.layer() == HoldLayers::Carried) {
        object.setLayer(carriedLayer_);
    }
}

// True means that the fetch has started, not that the container is held; `current` is set when the
// hook arrives.
bool Crane::Attach(Container* container, Callback onAttach) {
    if (!container) return false;
    tw::Ref<Container> ref = container;
    const bool started = MoveTo(
        [this, ref]() -> WorldTransform {
            // Asked at every step, so the hook follows a container that stands on a moving deck.
            // If the container or its handle is gone, the hook's own place serves as target, which
            // lets the blocking move still run to its end and free the input.
            tw::GameObject* grip = ref ? ref->handle.get() : nullptr;
            if (!grip) return {crane_handle ? crane_handle->transform().position() : transform().position(),
                               crane_handle ? crane_handle->transform().rotation() : transform().rotation()};
            return {grip->transform().position(), grip->transform().rotation()};
        },
        [this, ref, onAttach = std::move(onAttach)] {
            if (!ref) return;
            // The lifting place has to be recorded before the pickup, while the container still
            // stands on what it will return to.
            liftedFrom_ = liftOriginOf(*ref);
            ref->f_Pickup();
            setCarried(ref.get(), true);
            current = ref;
            if (onAttach) onAttach();
            OnAttach.raise(ref.get());
        },
        true);
    if (!started) return false;
    OnBeginAttach.raise();
    return true;
}

Crane::LiftOrigin Crane::liftOriginOf(Container& container) {
    LiftOrigin origin;
    const tw::Transform& t = container.transform();
    origin.position = t.position();
    origin.rotation = t.rotation();
    origin.turn = container.rotation;
    // What it stands on: the first body under its middle that is not the container itself.
    tw::Physics::raycastAll(t.position(), -kUp, rayHits_, rayLength, rayCastLayers, tw::QueryTriggerInteraction::Ignore);
    for (const tw::RaycastHit& hit : rayHits_) {
        // The ray starts inside the container, so its own colliders and those of its children are
        // passed over; otherwise it could be taken for its own support.
        if (hit.collider->gameObject().transform().isChildOf(t) || &hit.collider->gameObject() == &container.gameObject())
            continue;
        if (!hit.rigidbody) break;  // the quay: the world keeps it
        tw::Transform& frame = hit.rigidbody->gameObject().transform();
        origin.frame = &frame.gameObject();
        // Position and rotation are stored relative to the support, and world() applies the
        // support's pose of that moment. If a ship has moved 5 m since the lift, the place
        // returned has moved 5 m with it.
        origin.position = frame.inverseTransformPoint(t.position());
        origin.rotation = glm::inverse(frame.rotation()) * t.rotation();
        break;
    }
    return origin;
}

WorldTransform Crane::LiftOrigin::world() const {
    if (!frame) return {position, rotation};
    const tw::Transform& t = frame->transform();
    return {t.transformPoint(position), t.rotation() * rotation};
}

bool Crane::PutBack() {
    if (IsBusyWithBlockingMove() || !current || !liftedFrom_) return false;
    if (currentVoxel) currentVoxel->OnClearCellVisualization.raise();
    currentVoxel = nullptr;
    lastSuccesfullSearchResult.reset();
    // f_Rotate is given a difference: a container lifted at a turn of 0 and now at 180 is turned
    // by −180.
    if (current->rotation != liftedFrom_->turn) current->f_Rotate(liftedFrom_->turn - current->rotation);
    const LiftOrigin origin = *liftedFrom_;
    return MoveTo([origin] { return origin.world(); }, [this] { letGoAtOrigin(); }, true);
}

// The frame must be read before `liftedFrom_` is cleared. Unlike arrive(), this replaces the
// body's velocity instead of adding to it, so the container starts out moving with its support, or
// keeps its own velocity where there is none.
void Crane::letGoAtOrigin() {
    tw::Ref<Container> released = current;
    tw::Ref<tw::GameObject> frame = liftedFrom_ ? liftedFrom_->frame : tw::Ref<tw::GameObject>();
    liftedFrom_.reset();
    Detach();
    if (AudioManager* audio = AudioManager::instance()) audio->PlayOneShot(audioId::drop);
    tw::Rigidbody* under = frame ? frame->getComponent<tw::Rigidbody>() : nullptr;
    if (under && released && released->body)
        released->body->setVelocity(under->getPointVelocity(released->transform().position()));
}

// Does nothing when no container is held. `current` is cleared before OnDetach is raised, so
// listeners already find the crane empty. A running move is not stopped here.
void Crane::Detach() {
    if (!current) return;
    liftedFrom_.reset();
    Container* released = current.get();
    setCarried(released, false);
    released->f_Release();
    current = nullptr;
    OnDetach.raise();
}

// A blocking move refuses newcomers, while a hover move is stopped where it is and replaced; the
// stopped move's callback is not run.
bool Crane::MoveTo(TargetFunction target, Callback OnTargetReached, bool IsMoveBlocking) {
    hoverGoal_.reset();
    if (currentCraneMove) {
        if (currentCraneMove->IsBlockingMove) return false;
        stopSequence(currentCraneMove->handle);
        currentCraneMove.reset();
    }
    const uint64_t serial = ++moveSerial_;
    currentSerial_ = serial;
    const tw::SequenceHandle handle = startSequence(SmoothMoveTo(std::move(target), std::move(OnTargetReached), serial));
    // A move with no distance to cover finishes inside startSequence, before its handle can be
    // stored. Storing it afterwards would leave a finished move in `currentCraneMove`, and a
    // blocking one would then shut out input for good.
    if (finishedSerial_ == serial) return true;
    currentCraneMove = Move(handle, IsMoveBlocking);
    return true;
}

tw::Sequence Crane::SmoothMoveTo(TargetFunction target, Callback OnTargetReached, uint64_t serial) {
    auto finish = [this, serial, &OnTargetReached] {
        finishedSerial_ = serial;
        // The move is taken off the record before the callback runs. The callback may start the
        // next move, as the lift after a fetch does, and would otherwise be refused by the
        // blocking move that has just ended.
        if (currentSerial_ == serial) currentCraneMove.reset();
        if (OnTargetReached) OnTargetReached();
    };
    tw::Transform* mover = current ? &current->transform() : crane_handle ? &crane_handle->transform() : nullptr;
    if (!mover) {
        finish();
        co_return;
    }
    const glm::vec3 fromPosition = mover->position();
    const glm::quat fromRotation = mover->rotation();
    const float distance = glm::distance(fromPosition, target().position);
    // With no distance the duration would be 0 and the progress 0 / 0.
    if (distance == 0.0f) {
        finish();
        co_return;
    }
    // The duration is fixed from the distance at the start: 28 m at 14 m/s takes 2 s, however the
    // curve spreads it and even if the target moves on meanwhile. The floor keeps a speed of 0
    // from dividing by zero.
    const double duration = distance / std::max(moveSpeed, 1e-4f);
    double elapsed = 0.0;
    for (;;) {
        const float t = static_cast<float>(elapsed / duration);
        const float p = std::clamp(tw::ease(moveCurve, t), 0.0f, 1.0f);
        const WorldTransform to = target();
        const glm::vec3 position = glm::mix(fromPosition, to.position, p);
        const glm::quat rotation = nlerp(fromRotation, to.rotation, p);
        // The first step stands at the start; the motor hears only progress.
        if (elapsed > 0.0) OnCraneSpeedChange.raise(glm::distance(fromPosition, position));
        // Looked up at each step, because the container can be released while a hover move is
        // running; the hook then carries on alone. While one is held, the container is placed
        // first and the hook is taken from its handle.
        if (current) {
            current->transform().setPositionAndRotation(position, rotation);
            if (crane_handle && current->handle)
                crane_handle->transform().setPositionAndRotation(current->handle->transform().position(),
                                                                 current->handle->transform().rotation());
        } else if (crane_handle) {
            crane_handle->transform().setPositionAndRotation(position, rotation);
        }
        if (t > 1.0f) {
            OnCraneSpeedChange.raise(0.0f);
            finish();
            co_return;
        }
        co_await tw::nextFrame();
        elapsed += engine().time().deltaTime;
    }
}

tw::ColliderBounds Crane::carriedBounds() const {
    tw::ColliderBounds bounds;
    bounds.extents = glm::vec3(0.5f);
    if (!current) return bounds;
    // The extents in the container's own axes, about its centre cell: the sweep box turns with it.
    glm::vec3 reach(0.0f);
    bool any = false;
    for (tw::BoxCollider* box : current->gameObject().getComponents<tw::BoxCollider>()) {
        if (box->isTrigger()) continue;
        // The box is made symmetrical about the container's origin, so an off-centre collider
        // widens both sides. A centre at z = 2 with a length of 6 reaches 2 + 3 = 5, and the sweep
        // covers −5 to 5.
        reach = glm::max(reach, glm::abs(box->center()) + box->size() * 0.5f);
        any = true;
    }
    if (!any) return bounds;
    bounds.center = current->transform().position();
    bounds.extents = reach * glm::abs(current->transform().lossyScale());
    return bounds;
}

bool Crane::MoveToCollisionChecked(WorldTransform target, Callback OnTargetReached, bool IsMoveBlocking,
                                   Range offsetRange) {
    const tw::ColliderBounds bounds = carriedBounds();
    // The sweep works with the box's middle, so half the height is added to the clearance. With a
    // half height of 1.3 and a minimum of 2, the middle stays 3.3 m up and the underside 2 m. The
    // result is a fixed point, worked out once for the move.
    target.position =
        GetCollisionCheckedTargetPosition(target, Range(offsetRange.Min + bounds.extents.y, offsetRange.Max), bounds);
    return MoveTo([target] { return target; }, std::move(OnTargetReached), IsMoveBlocking);
}

glm::vec3 Crane::GetCollisionCheckedTargetPosition(const WorldTransform& target, Range offsetRange,
                                                   const tw::ColliderBounds& bounds) const {
    const glm::vec3 up = target.rotation * kUp;
    // The sweep down starts under whatever spans the place overhead (a gantry's boom), or the
    // container would come to hover on top of it, out of sight.
    float top = offsetRange.Max;
    tw::RaycastHit hit;
    if (tw::Physics::boxCast(target.position, bounds.extents, up, hit, target.rotation, offsetRange.Max, rayCastLayers,
                             tw::QueryTriggerInteraction::Ignore))
        top = std::max(0.0f, hit.distance - kCeilingGap);
    // Too little room under the overhead part for the full clearance: the container stays just
    // below that part, and the clearance beneath gives way.
    if (top <= offsetRange.Min) return target.position + up * top;
    const glm::vec3 from = target.position + up * top;
    if (!tw::Physics::boxCast(from, bounds.extents, -up, hit, target.rotation, top - offsetRange.Min, rayCastLayers,
                              tw::QueryTriggerInteraction::Ignore))
        return target.position + up * offsetRange.Min;
    // Only the height of the contact is used, since a box may touch with an edge far from its
    // middle and would otherwise be drawn sideways. A contact at height 5 with a minimum of 3.3
    // puts a level container's middle at 8.3.
    return glm::vec3(target.position.x, hit.point.y, target.position.z) + up * offsetRange.Min;
}

}  // namespace tide
