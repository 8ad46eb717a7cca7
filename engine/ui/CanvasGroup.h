#pragma once
// Fades and switches off a whole branch of the interface at once. Groups nest: the alpha of
// every group from an element up to its canvas multiplies, and the branch is interactable and
// takes the pointer only while every group above says so — unless a group ignores its parents,
// which starts the product afresh at it. A disabled group component has no effect.
#include "engine/core/Component.h"

namespace tw::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;           // 0 invisible .. 1 as drawn
    bool interactable = true;     // buttons, sliders and toggles below respond
    bool blocksRaycasts = true;   // false: the pointer passes through to what lies underneath
    bool ignoreParentGroups = false;

    /// The product of the alphas of the groups from `object` up.
    static float alphaOf(const GameObject& object);
    /// Every group from `object` up is interactable.
    static bool interactableAt(const GameObject& object);
    /// Every group from `object` up blocks raycasts.
    static bool blocksRaycastsAt(const GameObject& object);
};

}  // namespace tw::ui
