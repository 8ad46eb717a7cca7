#include "game/audio/ButtonClickSounds.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"

namespace tide {
namespace {

void playIfInteractable(const tw::ui::Button* button, audioId id) {
    if (!button || !button->isInteractable()) return;
    if (AudioManager* audio = AudioManager::instance()) audio->PlayOneShot(id);
}

}  // namespace

void ButtonClickSounds::onEnable() {
    // Taken when first enabled, which is before the first frame.
    if (!myButton) myButton = getComponent<tw::ui::Button>();
    tw::ui::Button* button = myButton.get();
    if (!button) {
        tw::Log::warning("ButtonClickSounds is not on a button", this);
        return;
    }
    button->onPress.add(this, &ButtonClickSounds::pressed);
    button->onRelease.add(this, &ButtonClickSounds::released);
    listenedTo_ = button;
}

void ButtonClickSounds::onDisable() {
    if (tw::ui::Button* button = listenedTo_.get()) {
        button->onPress.remove(this, &ButtonClickSounds::pressed);
        button->onRelease.remove(this, &ButtonClickSounds::released);
    }
    listenedTo_ = nullptr;
}

void ButtonClickSounds::pressed(tw::ui::PointerEventData&) { playIfInteractable(myButton.get(), audioId::buttondown); }

// A canvas group above may have switched the button off while it was held.
void ButtonClickSounds::released(tw::ui::PointerEventData&) { playIfInteractable(myButton.get(), audioId::buttonup); }

}  // namespace tide
