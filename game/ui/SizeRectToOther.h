#pragma once
// Gives its rectangle the size of another one, plus padding, along the axes it is told to fit;
// on creation, on every enabling, or when asked (after a page has laid out its lists).
#include "engine/core/Component.h"

namespace tw::ui {
class RectTransform;
}

namespace tide {

class SizeRectToOther : public tw::Component {
public:
    tw::Ref<tw::ui::RectTransform> reference;
    bool onAwake = false;
    bool b_onEnable = false;  // "onEnable" is the lifecycle hook's name
    bool xFit = true;
    float xPadding = 0.0f;  // canvas units
    bool yFit = true;
    float yPadding = 0.0f;  // canvas units

    void awake() override;
    void onEnable() override;

    void SizeRect();
};

}  // namespace tide
