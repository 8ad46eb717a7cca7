// Interface buttons click: "buttondown" on a press and "buttonup" on the release, both through
// the audio manager and only while the button responds.
#include "UiWidgetFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/audio/ButtonClickSounds.h"

using namespace tide;

namespace {

// The button sits in a panel with a canvas group, so a test can switch it off in two ways: on the
// button itself or through the group above it.
class ButtonClickSoundsTest : public twtest::UiWidgetFixture {
protected:
    void SetUp() override {
        UiWidgetFixture::SetUp();
        tw::GameObject& holder = engine->createObject("Audio");
        holder.addComponent<AudioManager>();
        // Both sources are children of the manager's object and are named after their clips.
        down = source(holder, "buttondown");
        up = source(holder, "buttonup");

        tw::ui::RectTransform& root = canvas();
        tw::ui::RectTransform& panel = element("Panel", root, {960, 540}, {1920, 1080});
        group = &panel.gameObject().addComponent<tw::ui::CanvasGroup>();
        tw::ui::RectTransform& r = element("Buy", panel, {500, 400}, {200, 80});
        r.gameObject().addComponent<tw::ui::Image>();
        button = &r.gameObject().addComponent<tw::ui::Button>();
        sounds = &r.gameObject().addComponent<ButtonClickSounds>();
        engine->step(twtest::kFrame);
    }
    /// Looping, so a sound that started stays observable however slowly the test runs.
    tw::AudioSource* source(tw::GameObject& parent, const char* clip) {
        auto& s = engine->createObject(clip, &parent.transform()).addComponent<tw::AudioSource>();
        s.setClip(audio->clip(clip));
        s.setLoop(true);
        return &s;
    }
    // Press and release both land on the point where the button was placed, so only its state
    // decides whether it responds.
    void press() { send(tw::PointerSample::Phase::Down, {500, 400}); }
    void release() { send(tw::PointerSample::Phase::Up, {500, 400}); }

    tw::AudioSource* down = nullptr;
    tw::AudioSource* up = nullptr;
    tw::ui::CanvasGroup* group = nullptr;
    tw::ui::Button* button = nullptr;
    ButtonClickSounds* sounds = nullptr;
};

TEST_F(ButtonClickSoundsTest, APressClicksDownAndTheReleaseUp) {
    // The setup never assigns this field, so the component has to find the button on its own
    // object.
    EXPECT_EQ(sounds->myButton.get(), button);
    press();
    EXPECT_TRUE(down->isPlaying());
    EXPECT_FALSE(up->isPlaying());
    // The down clip loops and is still playing here, so only the up source can tell that the
    // release was heard.
    release();
    EXPECT_TRUE(up->isPlaying());
}

TEST_F(ButtonClickSoundsTest, AButtonThatDoesNotRespondIsSilent) {
    struct Case {
        const char* what;
        bool offBeforePress;
    } cases[] = {{"disabled before the press", true}, {"switched off while held", false}};
    // In the first case neither sound may start. In the second the press sounds, then the group
    // goes off while the button is held and the release must stay silent.
    for (const Case& c : cases) {
        // Looping sources do not end by themselves, so a sound left from the previous case would
        // be taken for a new one.
        down->stop();
        up->stop();
        group->interactable = true;
        if (c.offBeforePress) button->setInteractable(false);
        press();
        EXPECT_EQ(down->isPlaying(), !c.offBeforePress) << c.what;
        group->interactable = false;  // a canvas group above switches it off
        release();
        EXPECT_FALSE(up->isPlaying()) << c.what;
        button->setInteractable(true);
    }
}

TEST_F(ButtonClickSoundsTest, ADisabledComponentStopsListening) {
    sounds->setEnabled(false);
    press();
    release();
    EXPECT_FALSE(down->isPlaying());
    EXPECT_FALSE(up->isPlaying());
    // Enabling has to start the listening again. The down source was silent until now, so this
    // press alone accounts for its sound.
    sounds->setEnabled(true);
    press();
    EXPECT_TRUE(down->isPlaying());
}

}  // namespace
