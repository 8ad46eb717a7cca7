#pragma once
// Two floats Min and Max; no ordering is enforced.
namespace tide {

struct Range {
    float Min = 0.0f;
    float Max = 0.0f;
    Range() = default;
    Range(float min, float max) : Min(min), Max(max) {}
    float Length() const { return Max - Min; }
};

}  // namespace tide
