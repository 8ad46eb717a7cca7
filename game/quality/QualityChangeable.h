#pragma once
// Anything in the scene that changes with the graphics quality: the quality manager finds every
// component that implements this and tells it to step up or down.
namespace tide {

class QualityChangeable {
public:
    virtual ~QualityChangeable() = default;
    virtual void IncreaseQuality() = 0;
    virtual void DecreaseQuality() = 0;
};

}  // namespace tide
