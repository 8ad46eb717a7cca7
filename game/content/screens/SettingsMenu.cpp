/*
 * Keeps the settings controls, the saved game and the running systems in step. At the start the
 * saved values flow into the controls; from then on a change flows the other way, to the mixer or
 * the quality manager and into the save. Each target is looked up when needed and may be absent
 * without stopping the other.
 */
#include "game/content/screens/SettingsMenu.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Slider.h"
#include "game/core/GameState.h"
#include "game/quality/QualityManager.h"
#include "game/ui/SelectableMenu.h"

namespace tide {

// Without a GameState this stops early: the controls keep their layout values and the sliders get
// no handlers.
void SettingsMenu::start() {
    GameState* state = GameState::instance();
    if (!state) return;
    const SettingSaveValues& settings = state->GetSavedData().settings;
    if (fxSlider) fxSlider->setValueWithoutNotify(settings.fxVolume);
    if (musicSlider) musicSlider->setValueWithoutNotify(settings.musicVolume);
    if (fpsMenu) fpsMenu->SelectItem(settings.fpsLevel);
    if (qualityMenu) qualityMenu->SelectItem(settings.waterQuality);
    // Only now, so the values just shown are not saved again.
    if (fxSlider) fxSlider->onValueChanged.add(this, &SettingsMenu::OnFxVolumeChanged);
    if (musicSlider) musicSlider->onValueChanged.add(this, &SettingsMenu::OnMusicVolumeChanged);
}

// A slider can outlive this component; left subscribed, it would call into a destroyed object.
void SettingsMenu::onDestroy() {
    if (fxSlider) fxSlider->onValueChanged.remove(this, &SettingsMenu::OnFxVolumeChanged);
    if (musicSlider) musicSlider->onValueChanged.remove(this, &SettingsMenu::OnMusicVolumeChanged);
}

// An explicitly set mixer wins. The result can be null when there is no audio system, so callers
// must check it.
tw::AudioMixer* SettingsMenu::mixer() {
    if (masterMixer) return masterMixer;
    tw::AudioSystem* audio = tw::AudioSystem::of(engine());
    return audio ? &audio->mixer() : nullptr;
}

QualityManager* SettingsMenu::quality() { return qualityManager ? qualityManager.get() : QualityManager::instance(); }

void SettingsMenu::OnFxVolumeChanged(float value) {
    if (tw::AudioMixer* m = mixer()) m->setFloat("fxvolume", value);
    // Independent of the mixer: the value is saved even when nothing could be made louder or
    // softer.
    if (GameState* state = GameState::instance()) {
        state->GetSavedData().settings.fxVolume = value;
        state->SaveGame();
    }
}

void SettingsMenu::OnMusicVolumeChanged(float value) {
    if (tw::AudioMixer* m = mixer()) m->setFloat("musicvolume", value);
    if (GameState* state = GameState::instance()) {
        state->GetSavedData().settings.musicVolume = value;
        state->SaveGame();
    }
}

void SettingsMenu::SetFPSPreference(int level) {
    // Saved before the manager is looked for, so without one the choice is still stored, just not
    // applied here.
    if (GameState* state = GameState::instance()) {
        state->GetSavedData().settings.fpsLevel = level;
        state->SaveGame();
    }
    QualityManager* q = quality();
    if (!q) return;
    using Rate = QualityManager::TargetFrameRate;
    // For example, level 5 is saved as 5 but runs at the same rate as level 1, since only 0 and 2
    // are singled out.
    q->SetTargetFrameRate(level == 0 ? Rate::THIRTHY : level == 2 ? Rate::SCREEN : Rate::SIXTY);
}

void SettingsMenu::SetWaterQuality(int level) {
    if (GameState* state = GameState::instance()) {
        state->GetSavedData().settings.waterQuality = level;
        state->SaveGame();
    }
    QualityManager* q = quality();
    if (!q) return;
    // Level 1 is the single value that raises the quality; 0 and 2 both end in the other branch.
    if (level == 1) {
        q->IncreaseQuality();
    } else {
        q->DecreaseQuality();
    }
}

}  // namespace tide
