#pragma once
// The enabled layout controllers (size fitters, layout groups) and, for each, a fingerprint of
// everything its layout reads: its element's rectangle and the sizes its layout elements ask
// for, its own settings, and its children's activity, rectangles and asked sizes. The interface
// system lays out only the branches whose fingerprint changed since their last layout, so a
// screen that does not move costs one fingerprint per controller and no layout. A fingerprint
// is taken from what the layout left, so a layout that settles is not repeated and one that
// does not settle at once is repeated the next frame, as it would be by a full pass.
#include <bit>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/LayoutElement.h"

namespace tw::ui {

class RectTransform;

/// Mixes in the bits of what it is given, a word at a time; each step is one to one, so a
/// change in any single value always changes the result.
struct LayoutHasher {
    uint64_t value = 14695981039346656037ull;
    void add(uint64_t v) {
        value = (value ^ v) * 0x9E3779B97F4A7C15ull;
        value ^= value >> 29;
    }
    void add(float f) { add(uint64_t(std::bit_cast<uint32_t>(f))); }
    void add(bool b) { add(uint64_t(b ? 1 : 2)); }
    void add(const void* p) { add(uint64_t(reinterpret_cast<uintptr_t>(p))); }
    void add(glm::vec2 v) {
        add(v.x);
        add(v.y);
    }
};

/// A layout controller that is watched while it is active and enabled.
class LayoutControllerComponent : public Component, public ILayoutController {
public:
    ~LayoutControllerComponent() override;
    void onEnable() override;
    void onDisable() override;
};

namespace LayoutWatch {

struct Watched {
    Component* component = nullptr;
    /// Of its element, from its last layout; 0 until it has been laid out.
    uint64_t fingerprint = 0;
};

/// Every watched controller of every engine, in the order they were enabled.
std::vector<Watched>& watched();
/// What a layout of the controllers on `rect` reads, as one number.
uint64_t fingerprint(const RectTransform& rect);

}  // namespace LayoutWatch

}  // namespace tw::ui
