#pragma once
// A quality listener whose effect the scene decides: each change raises one of two events that
// the scene binds to what that change means (a render scale, the ocean's grid).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/quality/QualityChangeable.h"

namespace tide {

class QualityChangeEvent : public tw::Component, public QualityChangeable {
public:
    tw::Event<> OnQualityDecrease;
    tw::Event<> OnQualityIncrease;

    void IncreaseQuality() override { OnQualityIncrease.raise(); }
    void DecreaseQuality() override { OnQualityDecrease.raise(); }
};

}  // namespace tide
