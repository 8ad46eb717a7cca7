#pragma once
// Places its active children side by side, left to right, inside its padding, `spacing` apart.
// With controlChildWidth / controlChildHeight it also sizes them (from their preferred sizes,
// sharing spare room by their flexible sizes; forceExpand gives every child a share); otherwise
// they keep their sizes. When the row is narrower or shorter than the group, childAlignment
// places it. It asks for the width of the row and the height of its tallest child, so a
// content size fitter on the same object can wrap it around its children.
#include <vector>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutWatch.h"
#include "engine/ui/TextLayout.h"

namespace tw::ui {

struct Padding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

class HorizontalLayoutGroup : public LayoutControllerComponent, public ILayoutElement {
public:
    Padding padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool forceExpandWidth = false;
    bool forceExpandHeight = false;

    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override;
    void setLayoutHorizontal() override;
    void setLayoutVertical() override;
    uint64_t settingsHash() const override;

    float minWidth() const override { return total_[0].min; }
    float preferredWidth() const override { return total_[0].preferred; }
    float flexibleWidth() const override { return total_[0].flexible; }
    float minHeight() const override { return total_[1].min; }
    float preferredHeight() const override { return total_[1].preferred; }
    float flexibleHeight() const override { return total_[1].flexible; }

private:
    struct Sizes {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
    };
    void collectChildren();
    Sizes childSizes(const RectTransform& child, int axis) const;
    void calculate(int axis);
    void set(int axis);

    std::vector<RectTransform*> children_;
    Sizes total_[2];
};

}  // namespace tw::ui
