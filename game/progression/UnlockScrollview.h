#pragma once
// A snapping card list with a shortcut to its fourth page, for trying the list out.
#include "engine/core/Component.h"

namespace tw::ui {
class SnapScrollView;
}

namespace tide {

class UnlockScrollview : public tw::Component {
public:
    tw::Ref<tw::ui::SnapScrollView> ch;

    /// Goes to the page at position 3, with the list's own jump setting and glide time.
    void DoGoToPageThree();
};

}  // namespace tide
