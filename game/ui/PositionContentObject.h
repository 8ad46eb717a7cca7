#pragma once
// Puts a content rectangle at the top of its area (y = 0) or one area height down, keeping its
// x; on creation and whenever asked.
#include "engine/core/Component.h"

namespace tw::ui {
class RectTransform;
}

namespace tide {

class PositionContentObject : public tw::Component {
public:
    enum class RectOrigin { TOP = 0, BOTTOM = 1 };

    RectOrigin startOrigin = RectOrigin::TOP;
    tw::Ref<tw::ui::RectTransform> contentObject;

    void awake() override;
    void Position();
};

}  // namespace tide
