#pragma once
// Hands out the small pointer ids of touches: the lowest free one from 0, so the first finger
// down is 0 and a finger that lifts frees its id for the next. Real touches and scripted ones
// draw from the same pool, so they never share an id.
#include <cstdint>

namespace tw {

class TouchIds {
public:
    static constexpr int kMaxTouches = 32;

    /// The lowest free id, or -2 when every id is taken (the touch is ignored).
    int acquire() {
        for (int id = 0; id < kMaxTouches; ++id)
            if (!(used_ & bit(id))) {
                used_ |= bit(id);
                return id;
            }
        return kNone;
    }
    void release(int id) {
        if (id >= 0 && id < kMaxTouches) used_ &= ~bit(id);
    }
    bool inUse(int id) const { return id >= 0 && id < kMaxTouches && (used_ & bit(id)); }

    static constexpr int kNone = -2;

private:
    static uint32_t bit(int id) { return uint32_t{1} << id; }
    uint32_t used_ = 0;
};

}  // namespace tw
