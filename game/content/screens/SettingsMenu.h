#pragma once
// The settings page: the effects and music volumes (slider values handed unchanged to the
// mixer's "fxvolume" and "musicvolume", in decibels), the frame-rate cap and the graphics
// quality. Every change takes effect at once and is saved at once, a dragged slider on every
// change of its value.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tw {
class AudioMixer;
}
namespace tw::ui {
class Slider;
}

namespace tide {

class QualityManager;
class SelectableMenu;

class SettingsMenu : public tw::Component {
public:
    /// The engine's when unset.
    tw::AudioMixer* masterMixer = nullptr;
    tw::Ref<tw::ui::Slider> fxSlider;
    tw::Ref<tw::ui::Slider> musicSlider;
    /// The scene's when unset.
    tw::Ref<QualityManager> qualityManager;
    tw::Ref<SelectableMenu> fpsMenu;
    tw::Ref<SelectableMenu> qualityMenu;

    void start() override;
    void onDestroy() override;

    /// 0: 30 frames per second; 2: the screen's rate; anything else: 60. Saved.
    void SetFPSPreference(int level);
    /// 1: high; anything else: low. The number is saved as given.
    void SetWaterQuality(int level);

private:
    void OnFxVolumeChanged(float value);
    void OnMusicVolumeChanged(float value);
    tw::AudioMixer* mixer();
    QualityManager* quality();
};

}  // namespace tide
