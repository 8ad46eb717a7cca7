/*
 * Builds an experience bar under a given parent and returns the component that drives it. The
 * tuning record is read early because the burst and the ticker sound both take their values from
 * it. Slider, burst and texts are then looked up one by one, and the root is switched on only once
 * everything is wired. The caller chooses the update mode.
 */
#include "game/content/screens/XpBarScreen.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/ui/ScreenLoader.h"
#include "game/util/ColorText.h"
#include "game/core/AssetRecords.h"

namespace tide {
namespace {

/// Sparks thrown up and out of the bar, falling and fading.
tw::ui::ParticleBurst& addBurst(tw::GameObject& object, const XpBarTuning& tuning) {
    // Purely decorative, so it must not catch taps meant for what lies beneath.
    auto& burst = object.addComponent<tw::ui::ParticleBurst>();
    burst.raycastTarget = false;
    // The cap equals the size of one burst: with burstParticles at 30, all 30 sparks of a level-up
    // fit.
    burst.maxParticles = tuning.burstParticles;
    burst.burstCount = tuning.burstParticles;
    burst.emitInRect = true;
    burst.spread = 140.0f;  // degrees about straight up
    burst.speed = {250.0f, 550.0f};
    // The tuning's colour is used if it can be read, otherwise the amber given here; the last
    // argument names the field concerned.
    burst.startColor = colorOr(tuning.burstColor, tw::hexColor(0xf0b429), std::string(XpBarTuning::assetPath) + " burstColor");
    // Copying the start colour and clearing only its alpha lets the sparks fade out without
    // changing hue.
    burst.endColor = burst.startColor;
    burst.endColor.a = 0.0f;
    burst.sprite = tw::ui::Sprites::disc();
    burst.startSize = 20.0f;  // canvas units
    burst.endSize = 6.0f;
    return burst;
}

}  // namespace

LevelingSystemProgress& buildXpBar(tw::Engine& engine, tw::ui::RectTransform& parent,
                                   LevelingSystemProgress::UpdateMode mode) {
    tw::ui::BuiltScreen screen = loadScreen(engine, "ui/XpBar", &parent, {});
    tw::ui::RectTransform* panel = screen.find("XpProgress");
    // A broken layout still gives its users a bar to talk to.
    tw::GameObject& owner = panel ? panel->gameObject() : screen.root->gameObject();
    auto& bar = owner.addComponent<LevelingSystemProgress>();
    bar.updateMode = mode;
    bar.tuning = AssetRecords::get().record<XpBarTuning>();

    if (tw::ui::RectTransform* track = screen.find("XpSlider")) {
        auto& slider = track->gameObject().addComponent<tw::ui::Slider>();
        slider.fillRect = screen.find("XpSlider/Fill");
        // Experience is counted in whole points, so the slider does not rest between two of them.
        slider.setWholeNumbers(true);
        bar.xpSlider = &slider;
    }
    // The burst reads bar.tuning, so this has to stay below the line that loads the record.
    if (tw::ui::RectTransform* burst = screen.find("XpSlider/LevelUpBurst"))
        bar.particleSplash = &addBurst(burst->gameObject(), bar.tuning);
    bar.currentLevelText = componentAt<tw::ui::Text>(screen, "LevelText");
    bar.currentXpText = componentAt<tw::ui::Text>(screen, "XpText");
    bar.currentLevelSliderText = componentAt<tw::ui::Text>(screen, "CurrentLevelNumber");
    bar.nextLevelSliderText = componentAt<tw::ui::Text>(screen, "NextLevelNumber");

    // The source is added even when there is no audio system or clip, so tickerSound always points
    // to a component.
    auto& ticker = owner.addComponent<tw::AudioSource>();
    if (tw::AudioSystem* audio = tw::AudioSystem::of(engine)) {
        ticker.setClip(audio->clip(bar.tuning.tickerClip));
        // Reading the clip back shows whether the name was found; a bad name costs a warning and
        // the sound, not the bar.
        if (!ticker.clip())
            tw::Log::warning(std::string(XpBarTuning::assetPath) + ": tickerClip '" + bar.tuning.tickerClip +
                             "' names no clip; the bar counts silently");
    }
    bar.tickerSound = &ticker;
    screen.root->gameObject().setActive(true);
    return bar;
}

}  // namespace tide
