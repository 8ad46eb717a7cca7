#pragma once
// A coloured rectangle, optionally textured with a sprite, optionally only partly filled: across
// (a bar filling from the left), upwards, or radially (clockwise from the top, a timer ring).
// Without a sprite it draws plain colour from the glyph atlas's white block, so it batches with
// the labels around it. Its preferred layout size is the sprite's size in texels.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace tw {
class Texture;
}

namespace tw::ui {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::shared_ptr<Texture> sprite;
    /// The part of the sprite shown, in texture coordinates (v = 0 is the sprite's top row).
    Rect uvRect{{0.0f, 0.0f}, {1.0f, 1.0f}};
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;   // 0 .. 1, for Filled
    /// Fill from the right, from the top, or counter-clockwise.
    bool fillFromEnd = false;

    /// Sizes the element to the sprite's texels.
    void setNativeSize();

    void populate(UiMesh& mesh, const UiNode& node) override;
    float preferredWidth() const override;
    float preferredHeight() const override;
};

}  // namespace tw::ui
