#pragma once
// A text label: a string in a font at a size and colour, aligned in the element's rectangle,
// with the bold markup. It measures itself for layout (preferred width: the text on one line;
// preferred height: the lines at the current width). Glyphs are rasterised at the pixel size
// the canvas draws them, and placed on whole pixels when the label is neither rotated nor
// scaled, so small text stays sharp. Labels do not take the pointer unless asked to, so a label
// over a button or a touch area does not swallow presses.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextLayout.h"

namespace tw::ui {

class Text : public Graphic, public ILayoutElement {
public:
    Text();

    const std::string& text() const { return text_; }
    void setText(std::string_view text);

    /// Size, markup, wrapping, line spacing and alignment; change freely, the layout follows.
    TextStyle style;
    std::shared_ptr<Font> font = Font::defaultFont();

    /// The text on one line per line feed, in canvas units.
    glm::vec2 measuredSize() const;
    /// The lines as laid out in the current rectangle.
    const TextLayout& layout() const;

    void populate(UiMesh& mesh, const UiNode& node) override;
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    bool layoutStale(const Rect& box) const;

    std::string text_;
    uint64_t textVersion_ = 1;

    mutable TextLayout layout_;
    mutable uint64_t laidVersion_ = 0;
    mutable TextStyle laidStyle_;
    mutable Rect laidBox_;
    mutable const Font* laidFont_ = nullptr;

    mutable glm::vec2 measured_{0.0f};
    mutable uint64_t measuredVersion_ = 0;
    mutable TextStyle measuredStyle_;
    mutable const Font* measuredFont_ = nullptr;
};

}  // namespace tw::ui
