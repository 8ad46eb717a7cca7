// Sliders and toggles: every change of a slider's value raises its event once, whether set by
// code, clamped by a range change or dragged; toggles flip on click.
#include <gmock/gmock.h>

#include "UiTestSupport.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace uitest {
namespace {

struct Values {
    std::vector<float> seen;
    void changed(float v) { seen.push_back(v); }
};

class SliderTest : public UiTest {
protected:
    void SetUp() override {
        Canvas& c = canvas();
        // A 400-unit track from x = 100 to 500, with a fill area and a handle.
        Image& track = image("slider", c.rectTransform(), {300, 300}, {400, 40});
        slider = &track.gameObject().addComponent<Slider>();
        RectTransform& fillArea = RectTransform::create(*engine, "fill area", &track.rectTransform());
        fillArea.stretchToParent();
        RectTransform& fill = RectTransform::create(*engine, "fill", &fillArea);
        fill.setSizeDelta({0, 0});
        slider->fillRect = &fill;
        slider->onValueChanged.add(&values, &Values::changed);
    }
    Slider* slider = nullptr;
    Values values;
};

TEST_F(SliderTest, EveryChangeOfTheValueRaisesTheEventOnce) {
    slider->setMaxValue(10.0f);
    slider->setValue(4.0f);
    slider->setValue(4.0f);        // no change, no event
    slider->setValue(25.0f);       // clamped to the maximum
    slider->setMaxValue(8.0f);     // the range clamps the value: a change
    slider->setValueWithoutNotify(2.0f);
    slider->setWholeNumbers(true);
    slider->setValue(2.6f);
    EXPECT_EQ(values.seen, (std::vector<float>{4.0f, 10.0f, 8.0f, 3.0f}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 3.0f / 8.0f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax().x, 3.0f / 8.0f);  // the fill shows the value
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueAlongTheTrack) {
    down(screen({200, 300}));  // a quarter along
    EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
    move(screen({203, 300}));  // the slider follows at once, below the drag threshold
    EXPECT_NEAR(slider->value(), 0.2575f, 1e-5f);
    move(screen({700, 300}));  // beyond the end
    up(screen({700, 300}));
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    using testing::FloatNear;
    EXPECT_THAT(values.seen, testing::ElementsAre(FloatNear(0.25f, 1e-5f), FloatNear(0.2575f, 1e-5f), 1.0f));

    slider->setInteractable(false);
    tap(screen({200, 300}));
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(UiTest, AToggleFlipsOnClickAndShowsItsCheckMark) {
    Canvas& c = canvas();
    Image& box = image("toggle", c.rectTransform(), {300, 300}, {60, 60});
    Toggle& toggle = box.gameObject().addComponent<Toggle>();
    Image& check = image("check", box.rectTransform(), {30, 30}, {40, 40});
    toggle.graphic = &check;
    toggle.setIsOnWithoutNotify(false);
    std::vector<bool> seen;
    toggle.onValueChanged.add(Handler<bool>::keyed(this, 0, [&](bool on) { seen.push_back(on); }));

    tap(screen({300, 300}));
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.enabled());
    tap(screen({300, 300}));
    toggle.setIsOn(false);  // already off: nothing
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(check.enabled());
}

}  // namespace
}  // namespace uitest
