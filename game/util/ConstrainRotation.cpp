/*
 * Each enabling starts an endless sequence that overwrites the world rotation once the frame's
 * updates are done.
 */
#include "game/util/ConstrainRotation.h"

namespace tide {

void ConstrainRotation::onEnable() { startSequence(holdLevel()); }

tw::Sequence ConstrainRotation::holdLevel() {
    for (;;) {
        co_await tw::endOfFrame();
        transform().setRotation(glm::quat(1, 0, 0, 0));
    }
}

}  // namespace tide
