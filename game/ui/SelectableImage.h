#pragma once
// An image that shows whether its entry is the chosen one: the selected colour when chosen, its
// normal colour otherwise. Found on its own object, the image keeps the colour it was designed
// with as its normal colour.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "game/ui/UIColors.h"

namespace tw::ui {
class Image;
}

namespace tide {

class SelectableImage : public tw::Component {
public:
    tw::Ref<tw::ui::Image> myImage;
    tw::Color selectedColor = UIColors::selected;
    tw::Color originalTabColor = UIColors::good;

    void awake() override;
    void Select();
    void DeSelect();
    void GetMyImage();
    bool isSelected() const;
};

}  // namespace tide
