#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle stretched from the start
// edge and a handle at the value, and set by pressing or dragging along the track (the fill's
// parent, else the handle's parent, else the slider itself). Every change of the value — by the
// pointer, by code, or by a range change that clamps it — raises onValueChanged.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace tw::ui {

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    /// 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    bool wholeNumbers() const { return wholeNumbers_; }

    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);
    /// Clamped to the range (and rounded with whole numbers); raises onValueChanged on a change.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    void setNormalizedValue(float t);

    void onPointerDown(PointerEventData& eventData) override;
    void onDrag(PointerEventData& eventData) override;
    void onEnable() override;

private:
    void set(float v, bool notify);
    void setFromPointer(const PointerEventData& eventData);
    void refreshVisuals();
    RectTransform& track() const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
};

}  // namespace tw::ui
