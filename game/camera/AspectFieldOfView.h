#pragma once
// Keeps the scene's sides in view in a window narrower than the one the lens was chosen for
// (a tall desktop window): the vertical field of view widens so that the horizontal one stays
// what it is at the reference aspect, up to a limit.
#include "engine/core/Component.h"

namespace tide {

/// The vertical field of view (degrees) that keeps the horizontal view of `fieldOfView` at
/// `referenceAspect` in a window of `aspect` (width / height), at most `maxFieldOfView`; never
/// narrower than `fieldOfView`.
float fieldOfViewForAspect(float fieldOfView, float referenceAspect, float aspect, float maxFieldOfView);

class AspectFieldOfView : public tw::Component {
public:
    float fieldOfView = 55.0f;  // degrees, vertical at the reference aspect
    float referenceAspect = 16.0f / 9.0f;
    float maxFieldOfView = 100.0f;

    void lateUpdate() override;
};

}  // namespace tide
