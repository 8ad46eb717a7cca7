#pragma once
// One level's unlock in the world: a building, crane or decoration of a port that stays hidden
// until its level is reached and then rises out of the ground into place. When made it sinks
// its object just below the ground (its mesh's whole height plus a margin) and hides it, and
// hides its floor-line marker; unlocking shows the object and lifts it to its place with a
// slow-starting sine over a few seconds. The camera place from which the rise is watched and
// the card picture of the element travel with it.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/TweenHandle.h"

namespace tw {
class Texture;
}

namespace tide {

class CameraStandPoint;

class VisualUnlockElement : public tw::Component {
public:
    /// The object revealed; must not be marked static (it moves while it rises).
    tw::Ref<tw::GameObject> visualObject;
    /// Where the camera watches the rise from.
    tw::Ref<CameraStandPoint> cameraStandpoint;
    /// Its picture on the level cards; none until rendered (and always none without a GPU).
    std::shared_ptr<tw::Texture> uiImage;
    /// What it is, for its card ("Lighthouse").
    std::string title;
    /// A marker of the ground line, hidden when the game starts.
    tw::Ref<tw::GameObject> floorLineRef;
    /// s, the rise from below the ground to its place.
    float riseSeconds = 3.0f;
    /// m the object's top stays below its place's ground while hidden.
    float sinkMargin = 0.3f;

    /// Raised when the object has arrived in its place, and when it leaves it (hidden, or
    /// rising again): see isRisen().
    tw::Event<VisualUnlockElement*> onStandingChanged;
    /// Bodies that stand only while the element does (may be none).
    tw::Ref<tw::GameObject> solidBody;

    /// Hides the floor line and the object and sinks the object until the top of its mesh is
    /// `sinkMargin` below the ground.
    void awake() override;

    /// Shows the object and lifts it to its place; `onComplete` (may be empty) runs on arrival.
    void DoUnlockElement(std::function<void()> onComplete);
    /// Hidden and sunk again, a running rise stopped.
    void HideElement();
    /// In its place at once, without the rise.
    void ShowElement();

    bool isRisen() const { return risen_; }
    /// The local height the object waits at while hidden.
    float sunkHeight() const { return sunkHeight_; }

private:
    void setRisen(bool risen);
    tw::TweenHandle rise_;
    float sunkHeight_ = 0.0f;
    bool risen_ = false;
};

}  // namespace tide
