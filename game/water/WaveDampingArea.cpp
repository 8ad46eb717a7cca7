#include "game/water/WaveDampingArea.h"

#include "engine/core/Transform.h"
#include "game/water/Ocean.h"

namespace tide {

const WaveDampingAreaData& WaveDampingArea::waveDampingAreaData() {
    if (record_.GUID == 0) {
        // Object slots are never 0 and never shared by two live objects.
        record_ = WaveDampingAreaData(transform().position(), DampingStartDistance, DampingEndDistance, DampingAmount,
                                      static_cast<int32_t>(id().index));
    }
    return record_;
}

void WaveDampingArea::awake() { Ocean::AddWaveDampingArea(waveDampingAreaData()); }

void WaveDampingArea::onDestroy() { Ocean::RemoveWaveDampingArea(waveDampingAreaData()); }

}  // namespace tide
