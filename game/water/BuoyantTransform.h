#pragma once
// Keeps its object on the sea surface (moved up and down only) while enabled, by registering it
// with the BuoyantTransformCollection.
#include "engine/core/Component.h"

namespace tide {

class BuoyantTransform : public tw::Component {
public:
    bool applicationIsQuitting = false;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { applicationIsQuitting = true; }
    void onApplicationQuit() override { applicationIsQuitting = true; }
};

}  // namespace tide
