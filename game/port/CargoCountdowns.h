#pragma once
// The countdowns of the containers aboard while the ship sails, drawn over the picture like
// the ports' plates: a number over each stack big enough to read while steering, which the
// ship's funnel or a plate never hides. It stands in for the crate's own number in the world
// (one per stack, on its top crate) and is red while time runs out. Docked, the crates' own
// numbers show again.
#include <vector>

#include "engine/core/Component.h"

namespace tw::ui {
class Image;
class Text;
}  // namespace tw::ui

namespace tide {

class Container;
class ScreenMarkerLayout;

class CargoCountdowns : public tw::Component {
public:
    static constexpr float kTextSize = 48.0f;  // canvas units, a number read while steering
    static constexpr float kLabelHeight = 70.0f;
    static constexpr float kDigitWidth = 30.0f;  // canvas units per digit, with the plate's ends

    tw::Ref<ScreenMarkerLayout> layout;

    void update() override;
    /// The label over `container` while it shows; none otherwise.
    tw::ui::Text* labelOf(const Container& container) const;

private:
    struct Label {
        tw::Ref<tw::GameObject> object;
        tw::Ref<tw::ui::Image> plate;
        tw::Ref<tw::ui::Text> text;
        tw::Ref<Container> container;
        int shown = -1;
    };
    Label& labelAt(size_t index);
    void showWorldNumber(Container& container, bool shown);

    std::vector<Label> labels_;
    std::vector<tw::Ref<Container>> overlaid_;  // last frame's, whose world numbers are hidden
    std::vector<tw::Ref<Container>> now_;       // this frame's, kept to be refilled
};

}  // namespace tide
