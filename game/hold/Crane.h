#pragma once
// A port's dock crane. The port menu's crane states hand it the player's input: a touch on a
// container makes the hook fetch and lift it; dragging over a ship's hold (or a drop-off grid)
// makes the container hover over the cell where it would come to rest, with the free and blocked
// cells shown; two actions turn it by a quarter turn; releasing detach sets it down in the cell
// found, or puts it back where it was lifted from when none fits. The camera drags turn and
// raise the game camera every physics step while they are held; the turn keeps the view off
// the land behind the quay.
//
// One thing moves at a time: the hook (`crane_handle`), or the carried container with the hook
// following the container's handle. Moves are time-based along `moveCurve`, planned from
// `moveSpeed`; during a blocking move (the fetch, the set-down) the crane ignores pointer and
// action input and refuses new moves. While carried, a container sits on the Carried layer so
// the crane's own queries look past it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/ColliderBounds.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"
#include "engine/tween/Ease.h"
#include "game/input/PointerEvent.h"
#include "game/util/Range.h"
#include "game/util/WorldTransform.h"

namespace tide {

class Container;
class Voxel;

class Crane : public tw::Component {
public:
    using d_OnBeginAttach = tw::Handler<>;
    using d_OnAttach = tw::Handler<Container*>;
    using d_OnDetach = tw::Handler<>;
    using TargetFunction = std::function<WorldTransform()>;
    using Callback = std::function<void()>;

    /// A running move: its step sequence and whether it blocks input.
    struct Move {
        tw::SequenceHandle handle;
        bool IsBlockingMove = false;
        Move() = default;
        Move(tw::SequenceHandle h, bool isBlockingMove) : handle(h), IsBlockingMove(isBlockingMove) {}
    };

    static constexpr const char* kPointerName = "cargo_positioning";
    static constexpr const char* kHorizontalCamera = "horizontal_crane_camera";
    static constexpr const char* kVerticalCamera = "vertical_crane_camera";
    static constexpr const char* kRotateRight = "rotate_right_released";
    static constexpr const char* kRotateLeft = "rotate_left_released";
    static constexpr const char* kDetach = "detach_released";
    static constexpr float kHorizontalDragScale = 10.0f;  // camera drag units per unit of axis

    tw::Ref<tw::GameObject> crane_handle;
    tw::Event<> OnBeginAttach;
    tw::Event<Container*> OnAttach;
    tw::Event<> OnDetach;
    /// Degrees of camera turn per physics step per unit of horizontal camera drag.
    float rotationFromDragSpeedMultiplier = 0.25f;
    /// Degrees the camera may swing landwards past where its view starts; the land lies along
    /// the crane's forward (its quay's inland direction).
    float cameraYawSlack = 10.0f;
    tw::LayerMask rayCastLayers = tw::kAllLayers;
    /// Raised every move step with the distance from the move's start (m), and 0 at its end.
    tw::Event<float> OnCraneSpeedChange;
    tw::Ease moveCurve = tw::Ease::SineInOut;
    float moveSpeed = 1.0f;  // m/s used to plan a move's duration
    Range positionOffsetRange{-10.0f, 30.0f};  // m, the camera's vertical offset while driven
    /// Reach of the pointer rays (m).
    float rayLength = 100.0f;
    /// Clearance over what lies below a hovering or lifted container: Min above, swept from Max (m).
    Range hoverRange{2.0f, 100.0f};
    std::optional<glm::ivec3> lastSuccesfullSearchResult;
    tw::Ref<Voxel> currentVoxel;
    tw::Ref<Container> current;
    float horizontalCameraDrag = 0.0f;
    float verticalCameraDrag = 0.0f;
    std::optional<Move> currentCraneMove;

    // Input entry points (the port menu's crane states, the sandbox).
    void f_OnPointer(const std::string& _name, const PointerEvent& eventData, const std::vector<Container*>& filter);
    void f_OnDrag(const std::string& _name, const PointerEvent& eventData, const std::vector<Container*>& filter);
    void HandleAxisInput(const std::string& _name, float _axisValue);
    void f_OnAction(const std::string& _name);

    void f_OnPointerChanged(glm::vec2 screenPosition, const std::vector<Container*>& containerSelectionFilter);
    bool TryGetContainerFromRaycast(glm::vec2 screenPoint, Container*& container);
    /// One search under the ray for the carried container: the cell found (fitting or not) and
    /// whether it fits; none when no placement grid with a surface lies under the ray.
    std::optional<glm::ivec3> searchPlacement(const tw::Ray& ray, bool& fits);
    bool Attach(Container* container, Callback onAttach);
    void Detach();
    /// Cancels a lift: the carried container goes back, turned as it was, to the place it was
    /// lifted from (on whatever it stood on then, which may have moved) and is let go there.
    /// False, changing nothing, while a blocking move runs or when nothing is carried.
    bool PutBack();
    bool MoveTo(TargetFunction target, Callback OnTargetReached, bool IsMoveBlocking);
    bool MoveToCollisionChecked(WorldTransform target, Callback OnTargetReached, bool IsMoveBlocking,
                                Range offsetRange);
    tw::Sequence SmoothMoveTo(TargetFunction target, Callback OnTargetReached, uint64_t serial);
    glm::vec3 GetCollisionCheckedTargetPosition(const WorldTransform& target, Range offsetRange,
                                                const tw::ColliderBounds& bounds) const;
    void TryClearLastSearchResult();
    bool IsCarryingContainer() const { return static_cast<bool>(current); }
    bool IsBusyWithBlockingMove() const { return currentCraneMove && currentCraneMove->IsBlockingMove; }
    Container* GetAttachedContainer() const { return current.get(); }
    /// The ray from the game camera through a screen point (window pixels); none without a camera.
    std::optional<tw::Ray> screenRay(glm::vec2 screenPosition) const;

    void fixedUpdate() override;

private:
    // The cell the running hover move heads for: pointer events over the same cell, with the
    // same grid and turn, let it run on instead of starting again from rest every step.
    struct HoverGoal {
        const Voxel* grid = nullptr;
        glm::ivec3 cell{0};
        glm::vec3 turn{0.0f};
        bool operator==(const HoverGoal&) const = default;
    };
    std::optional<HoverGoal> hoverGoal_;
    // Where the carried container was lifted from: its place in the frame of what it stood on
    // (none: the world) and its turn then.
    struct LiftOrigin {
        tw::Ref<tw::GameObject> frame;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 turn{0.0f};
        WorldTransform world() const;
    };
    std::optional<LiftOrigin> liftedFrom_;
    LiftOrigin liftOriginOf(Container& container);

    void setDown();
    void arrive();
    /// The end of a put-back: let go, with the velocity of what it stands on.
    void letGoAtOrigin();
    tw::ColliderBounds carriedBounds() const;
    void setCarried(Container* container, bool carried);

    std::vector<tw::RaycastHit> rayHits_;
    uint64_t moveSerial_ = 0;
    uint64_t finishedSerial_ = 0;
    uint64_t currentSerial_ = 0;  // the serial of the move in currentCraneMove
    int carriedLayer_ = 0;        // the carried container's own layer, given back on release
};

}  // namespace tide
