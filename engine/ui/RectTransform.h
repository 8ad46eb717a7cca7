#pragma once
// The rectangle of an interface element, placed inside its parent's rectangle. Anchors are
// fractions of the parent's rectangle (0,0 its bottom-left corner, 1,1 its top-right): when the
// two anchors meet, the element keeps its size and sits at `anchoredPosition` from that point;
// when they differ, it stretches with the parent and `sizeDelta` is what it has more than the
// anchored area. The pivot (a fraction of the element's own rectangle) is the point placed, and
// the point it scales and rotates about. Lengths are canvas units, y up.
//
// The object's Transform supplies the hierarchy, the scale and the rotation; its position is not
// used (the anchors place the element). The rectangle of a canvas's own object is the whole
// screen, driven by the canvas. It tells the scripted input driver where it is on the screen.
#include <string>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/input/ScreenControl.h"
#include "engine/ui/UiRect.h"

namespace tw::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class ILayoutController;
class ILayoutElement;

/// The components of an element's object the interface asks for on every pass, in component
/// order, found once each time the object's components change. Whether each is enabled or
/// going is still asked at every use.
struct UiParts {
    std::vector<std::pair<const Component*, ILayoutElement*>> elements;
    std::vector<std::pair<const Component*, ILayoutController*>> controllers;
    std::vector<Graphic*> graphics;
    /// Canvas groups and masks; `group` is none for a mask.
    struct GroupOrMask {
        const Component* component = nullptr;
        const CanvasGroup* group = nullptr;
    };
    std::vector<GroupOrMask> groupsAndMasks;
};

/// Where a rectangle lies in its parent: its own rectangle (relative to its pivot) and the
/// matrix from its space to the parent's.
struct RectPlacement {
    Rect rect;
    glm::mat4 toParent{1.0f};
};

class RectTransform : public Component, public ScreenPlaced {
public:
    /// A new active object with a rectangle under `parent` (none: a root object).
    static RectTransform& create(Engine& engine, std::string name, RectTransform* parent = nullptr);
    /// The object's rectangle, added if it has none yet.
    static RectTransform& of(GameObject& object);

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(glm::vec2 v) { anchorMin_ = v; }
    void setAnchorMax(glm::vec2 v) { anchorMax_ = v; }
    void setAnchors(glm::vec2 min, glm::vec2 max) { anchorMin_ = min; anchorMax_ = max; }
    void setPivot(glm::vec2 v) { pivot_ = v; }
    void setAnchoredPosition(glm::vec2 v) { anchoredPosition_ = v; }
    void setSizeDelta(glm::vec2 v) { sizeDelta_ = v; }

    /// Offsets of the bottom-left and top-right corners from their anchors.
    glm::vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    glm::vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }
    void setOffsetMin(glm::vec2 offset);
    void setOffsetMax(glm::vec2 offset);
    /// Anchors at the parent's corners and both offsets zero: the element covers its parent.
    void stretchToParent();
    /// Keeps anchors and pivot; the element becomes `size` long along `axis`.
    void setSizeWithCurrentAnchors(Axis axis, float size);

    /// Its own rectangle, relative to the pivot.
    Rect rect() const { return placement().rect; }
    glm::vec2 size() const { return rect().size(); }
    float width() const { return size().x; }
    float height() const { return size().y; }

    /// The parent element's rectangle component, or none.
    RectTransform* parentRect() const;
    /// The rectangle of an enabled canvas's own object: the whole window.
    bool isCanvasRoot() const { return drivingCanvas_ != nullptr; }
    /// The canvas this element is drawn on (the nearest enabled one up the hierarchy), or none.
    Canvas* canvas() const;

    /// Where it lies in its parent, given the parent's rectangle.
    RectPlacement placeIn(const Rect& parentRect) const;
    /// Its rectangle and the matrix from its space to the parent's, from the current layout.
    RectPlacement placement() const;
    /// From its own space to canvas pixels (origin bottom-left of the window, y up).
    glm::mat4 localToPixels() const;
    /// Bounds in window pixels (origin top-left, y down), as pointer positions are given.
    Rect screenRect() const;
    /// A window pixel (origin top-left) in the element's own space.
    glm::vec2 screenToLocal(glm::vec2 screenPosition) const;
    bool containsScreenPoint(glm::vec2 screenPosition) const;
    /// Moves the element so its pivot lands on this window pixel (origin top-left).
    void setScreenPosition(glm::vec2 screenPosition);
    /// Its screen bounds while it is active on an enabled canvas.
    std::optional<ControlPlacement> screenPlacement() const override;

    /// The layout elements, controllers, graphics, groups and masks on its object.
    const UiParts& parts() const;

private:
    friend class Canvas;
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    Canvas* drivingCanvas_ = nullptr;  // set while an enabled canvas sits on this object
    mutable UiParts parts_;
    mutable uint32_t partsVersion_ = ~0u;  // the object's components version they were found at
};

/// Window height of the canvas the element is on, for turning y-up canvas pixels into y-down
/// window pixels (0 off canvas).
float screenHeightOf(const RectTransform& rect);

}  // namespace tw::ui
