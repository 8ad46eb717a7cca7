#pragma once
// Animates an integer from a start to a target over a duration, reporting every frame's
// truncated value to a callback; the caller starts the returned sequence.
#include <functional>

#include "engine/core/Component.h"

namespace tide {

class LerpNumber : public tw::Component {
public:
    int currentNr = 0;

    tw::Sequence DoIELerpNumberTo(int target, float duration, int startNr, std::function<void(int)> callback,
                                  std::function<void()> onFinished);
};

}  // namespace tide
