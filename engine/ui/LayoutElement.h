#pragma once
// The layout vocabulary. A layout element tells how big it would like to be along each axis
// (minimum, preferred, flexible share of spare room); labels, images, layout groups and the
// LayoutElement component below are such elements. A layout controller sets sizes and positions:
// a group places its children, a size fitter sizes its own element. Layout runs in four passes —
// sizes wanted across, then set across, then wanted up, then set up — because a wrapping label's
// height depends on the width it was given. The interface system runs them every frame before
// drawing and before pointer routing over the branches whose inputs changed; LayoutRebuilder
// runs them at once on request.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace tw::ui {

class RectTransform;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Works out the sizes below along one axis; children have already done theirs.
    virtual void calculateLayoutInputHorizontal() {}
    virtual void calculateLayoutInputVertical() {}
    // Negative values mean "no opinion".
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    /// Among the elements on one object, the highest priority with an opinion wins.
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void setLayoutHorizontal() = 0;
    virtual void setLayoutVertical() = 0;
    /// Size fitters size their own element before groups on the same object place children.
    virtual bool controlsOwnSize() const { return false; }
    /// Its settings as one number: a change in any of them asks for a new layout.
    virtual uint64_t settingsHash() const { return 0; }
};

/// Overrides what an element asks for (values of -1 leave the others' answers), or takes it out
/// of its parent group's layout altogether.
class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidthValue = -1.0f, preferredWidthValue = -1.0f, flexibleWidthValue = -1.0f;
    float minHeightValue = -1.0f, preferredHeightValue = -1.0f, flexibleHeightValue = -1.0f;

    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return 1; }
};

/// What the layout elements on one object answer together.
namespace LayoutUtility {
float minSize(const RectTransform& rect, Axis axis);
/// At least the minimum.
float preferredSize(const RectTransform& rect, Axis axis);
float flexibleSize(const RectTransform& rect, Axis axis);
/// The object takes part in its parent group's layout.
bool takesPartInLayout(const RectTransform& rect);
}  // namespace LayoutUtility

}  // namespace tw::ui
