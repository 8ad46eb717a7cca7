#pragma once
// An on-screen joystick on an interface element (its touch area, which needs a graphic to take
// the pointer): a base circle (`background`, pivot at its centre) with a handle inside it
// (`handle`, a child of the background anchored at its centre). A finger that goes down in the
// area deflects it; its horizontal and vertical values (-1 .. 1, y up, 0 at rest) go to the input
// router as two axes under the names set in the scene, only the axes its axis option keeps.
// Placement, dead zone, handle range and snapping are those of tw::JoystickModel. Disabled, it
// reads rest at once; its getters leave the router at the end of the physics step, so a dispatch
// that polls it before then reports a final 0 for a deflected axis.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/JoystickModel.h"
#include "engine/input/ScreenControl.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace tide {

class OnScreenJoystick : public tw::Component,
                         public tw::ui::IPointerDownHandler,
                         public tw::ui::IDragHandler,
                         public tw::ui::IPointerUpHandler,
                         public tw::ScreenPlaced {
public:
    using AxisOptions = tw::JoystickModel::AxisOptions;
    using Placement = tw::JoystickModel::Placement;

    std::string s_horizontalAxisName;
    std::string s_verticalAxisName;
    AxisOptions axisOptions = AxisOptions::Both;
    Placement placement = Placement::Fixed;
    float deadZone = 0.0f;         // fraction of the base's radius
    float handleRange = 1.0f;      // the handle's travel, in radii of the base
    bool snapX = false;
    bool snapY = false;
    float dynamicFollowDistance = 1.0f;  // radii, Dynamic placement
    tw::Ref<tw::ui::RectTransform> background;
    tw::Ref<tw::ui::RectTransform> handle;
    bool applicationIsQuitting = false;

    float Horizontal() { return model_.horizontal(); }
    float Vertical() { return model_.vertical(); }
    glm::vec2 Direction() const { return model_.value(); }
    /// Back to rest: values 0, handle centred, a moving base at its resting place.
    void ResetInput();

    void onPointerDown(tw::ui::PointerEventData& eventData) override;
    void onDrag(tw::ui::PointerEventData& eventData) override;
    void onPointerUp(tw::ui::PointerEventData& eventData) override;
    /// For the scripted input driver: a fixed base's centre, else the area's; the base's radius.
    std::optional<tw::ControlPlacement> screenPlacement() const override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onApplicationQuit() override { applicationIsQuitting = true; }

private:
    bool registersHorizontal() const { return axisOptions != AxisOptions::VerticalOnly; }
    bool registersVertical() const { return axisOptions != AxisOptions::HorizontalOnly; }
    void showModel();

    tw::JoystickModel model_;
    int pointerId_ = 0;
    glm::vec2 backgroundRest_{0.0f};  // the base's anchored position at rest
    glm::vec2 handleRest_{0.0f};
};

}  // namespace tide
