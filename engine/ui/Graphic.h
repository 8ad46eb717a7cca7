#pragma once
// Base of what an interface element draws (images, labels, particles): a colour, whether it
// takes the pointer, and the shapes it adds to the frame's interface mesh. Only enabled graphics
// on active elements are drawn and hit. A graphic with zero alpha still takes the pointer, so an
// invisible image makes a touch area; switch `raycastTarget` off to let the pointer through. A
// touch surface (a drag area under a page's controls) takes the pointer only where nothing else
// of its canvas does, so a full-screen surface never swallows a tap on a button of another page
// drawn under it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/ui/UiRect.h"

namespace tw::ui {

class RectTransform;
class UiMesh;
struct UiNode;

class Graphic : public Component {
public:
    Color color{1.0f};
    bool raycastTarget = true;
    /// A touch surface: hit only where no other graphic of its canvas is.
    bool touchSurface = false;
    /// Multiplies the colour; buttons and other selectables set it for their state.
    Color tint{1.0f};

    /// The element's rectangle (added with the graphic if missing).
    RectTransform& rectTransform() const;
    /// The colour drawn: colour × tint, with the canvas groups' alpha.
    Color drawColor(const UiNode& node) const;

    /// Adds its shapes to this frame's mesh.
    virtual void populate(UiMesh& mesh, const UiNode& node) = 0;
    /// Takes the pointer at this point of its own space; by default inside its rectangle.
    virtual bool hitTest(glm::vec2 localPoint, const UiNode& node) const;

private:
    mutable Ref<RectTransform> rect_;
};

/// A point of a node's own space in canvas pixels.
glm::vec2 toPixels(const UiNode& node, glm::vec2 local);

}  // namespace tw::ui
