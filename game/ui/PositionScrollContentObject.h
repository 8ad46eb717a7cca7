#pragma once
// Puts a scroll view's content at its top (y = 0) or one view height down, keeping its x, once,
// when created: where a list starts before the player scrolls it.
#include "engine/core/Component.h"

namespace tw::ui {
class RectTransform;
}

namespace tide {

class PositionScrollContentObject : public tw::Component {
public:
    enum class RectOrigin { TOP = 0, BOTTOM = 1 };

    RectOrigin startOrigin = RectOrigin::TOP;
    tw::Ref<tw::ui::RectTransform> contentObject;

    void awake() override;
};

}  // namespace tide
