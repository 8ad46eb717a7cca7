/*
 * Turns the leveling system's announcements into slider, number and sound changes, either at once
 * or as a queue of counts. In Buffer mode DoProcessNewValue() only stores them.
 * DoPlayUnlockBuffer() starts the chain: AnimateXpSlider() runs a tween, showCount() writes its
 * numbers, and finishCount() handles a level-up and calls TryAnimateNext(), until the queue is
 * empty and the completion runs. The flag animating keeps queued counts from overlapping, and
 * curLevel stays behind an announced new level until the bar has filled.
 */
#include "game/progression/LevelingSystemProgress.h"

#include <charconv>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/progression/LevelRule.h"
#include "game/progression/LevelingSystem.h"

namespace tide {
namespace {

constexpr const char* kTickerVolumeCall = "raiseTickerVolume";

void appendNumber(std::string& out, int n) {
    // A 32-bit int needs at most 11 characters, so the conversion fits and its error code can be
    // ignored.
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}

/// Grows `object` to `scale` and back to 1.
void bounce(tw::GameObject& object, const XpBarTuning& tuning) {
    // Copied, so the completion, which runs later, does not hold the caller's tuning reference.
    const float shrinkSeconds = tuning.bounceShrinkSeconds;
    tw::Tween::scale(object, tuning.bounceScale, tuning.bounceGrowSeconds).onComplete([&object, shrinkSeconds] {
        tw::Tween::scale(object, 1.0f, shrinkSeconds);  // runs only while the object lives
    });
}

}  // namespace

void LevelingSystemProgress::start() {
    if (levelingSystem) SetLevelingSystem(levelingSystem.get());
    // The first refresh counts silently.
    if (tw::AudioSource* ticker = tickerSound.get()) {
        ticker->setVolume(0.0f);
        invoke(kTickerVolumeCall, [this] {
            if (tw::AudioSource* t = tickerSound.get()) t->setVolume(1.0f);
        }, tuning.tickerQuietSeconds);
    }
}

void LevelingSystemProgress::onDisable() {
    // A count can go on while the bar is disabled; showCount() then no longer ticks.
    if (tw::AudioSource* ticker = tickerSound.get()) ticker->stop();
}

void LevelingSystemProgress::SetLevelingSystem(LevelingSystem* _levelingSystem) {
    if (LevelingSystem* old = levelingSystem.get()) {
        animationBuffer.clear();
        // Removed before the add below, because start() may hand in a system that is already
        // registered.
        old->onNewXpReached.remove(this, &LevelingSystemProgress::DoProcessNewValue);
    }
    levelingSystem = _levelingSystem;
    if (!_levelingSystem) return;
    _levelingSystem->onNewXpReached.add(this, &LevelingSystemProgress::DoProcessNewValue);
    curLevel = _levelingSystem->currentHarbourLevel;
    RefreshUI();
}

void LevelingSystemProgress::RefreshUI() {
    LevelingSystem* system = levelingSystem.get();
    if (!system) return;
    // Set before the count starts, so finishCount() sees no level difference and a refresh plays
    // no level-up.
    curLevel = system->currentHarbourLevel;
    AnimateXpSlider(system->currentHarbourXp, system->currentHarbourLevel, system->nextLevelXp);
    writeLevelEnds(curLevel);
    animationBuffer.clear();
}

void LevelingSystemProgress::DoPlayUnlockBuffer(std::function<void()> _onComplete) {
    if (!levelingSystem) tw::Log::warning("No subscribed levelingSystem. Cannot collect leveling data", this);
    onCompletePlaying = std::move(_onComplete);
    // With nothing collected and no count running, the completion runs inside this call; during a
    // count it waits for finishCount().
    TryAnimateNext();
}

void LevelingSystemProgress::DoProcessNewValue(int xp, int level, int nextLevelXp) {
    if (updateMode == UpdateMode::Buffer) {
        animationBuffer.push_back({xp, level, nextLevelXp});
        return;
    }
    // Shown at once: a count still running would write older values over these.
    count_.kill();
    // TryAnimateNext() does nothing while this is set, so it must not stay on once the count has
    // been killed.
    animating = false;
    if (tw::AudioSource* ticker = tickerSound.get()) ticker->stop();
    if (tw::ui::Slider* slider = xpSlider.get()) {
        slider->setMaxValue(static_cast<float>(nextLevelXp));  // the fill matches the text's threshold
        slider->setValue(static_cast<float>(xp));
    }
    writeXpText(xp, nextLevelXp);
    writeLevelText(level);
    writeLevelEnds(level);
    curXp = xp;
    curLevel = level;
}

void LevelingSystemProgress::TryAnimateNext() {
    if (animating) return;
    if (!animationBuffer.empty()) {
        const ProgressBuffer next = animationBuffer.front();
        animationBuffer.pop_front();
        AnimateXpSlider(next.xp, next.level, next.maxXp);
        return;
    }
    if (onCompletePlaying) {
        // Moved out and cleared first, so that done() may call DoPlayUnlockBuffer() with a new
        // completion without losing it.
        auto done = std::move(onCompletePlaying);
        onCompletePlaying = nullptr;
        done();
    }
}

void LevelingSystemProgress::AnimateXpSlider(int _newXp, int _level, int _nextLevelXp) {
    count_.kill();  // a refresh during a count replaces it
    animating = true;
    if (tw::ui::Slider* slider = xpSlider.get()) slider->setMaxValue(static_cast<float>(_nextLevelXp));
    if (_newXp < curXp) curXp = 0;  // a new level, or another port's lower XP: count up from empty
    const int from = curXp;
    // Already the target while the count runs, so the next queued count starts where this one
    // ends.
    curXp = _newXp;
    // -1 makes showCount() write the first number even if it equals the last one shown, since the
    // threshold may have changed; that first write does not tick.
    lastCounted_ = -1;
    count_ = tw::Tween::value(*this, static_cast<float>(from), static_cast<float>(_newXp), tuning.countSeconds,
                              [this, _nextLevelXp, _level](float v) {
                                  showCount(static_cast<int>(std::lround(v)), _nextLevelXp, _level);
                              })
                 .onComplete([this, _level] { finishCount(_level); });
}

// Take curXp 250 at level 1 and a queue of (300, 2, 300), (0, 2, 400), (150, 2, 400). During the
// first count curLevel is still 1 and 300 is its threshold, so level 1 stays on display;
// finishCount() then finds the bar full and raises curLevel to 2, and the other two counts show
// level 2.
void LevelingSystemProgress::showCount(int xp, int maxXp, int level) {
    if (xp == lastCounted_) return;  // the same number again: nothing to tick or write
    const bool ticks = lastCounted_ >= 0 && isActiveAndEnabled();  // a hidden bar counts on silently
    lastCounted_ = xp;
    if (tw::AudioSource* ticker = tickerSound.get(); ticker && ticks) ticker->play();
    if (tw::ui::Slider* slider = xpSlider.get()) slider->setValue(static_cast<float>(xp));
    // The count that fills the bar of a level-up runs towards the old level's threshold: the
    // old level shows with it until the bar is full, so a level never shows another's threshold.
    const int shown = level != curLevel && maxXp == levelThresholdXp(curLevel) ? curLevel : level;
    writeXpText(xp, maxXp);
    writeLevelText(shown);
    writeLevelEnds(shown);
}

void LevelingSystemProgress::finishCount(int level) {
    count_ = tw::TweenHandle();  // this count has ended; the next one gets a handle of its own
    if (tw::AudioSource* ticker = tickerSound.get()) ticker->stop();
    animating = false;
    tw::ui::Slider* slider = xpSlider.get();
    // The exact comparison of floats works because both values were set from whole numbers.
    const bool full = slider && slider->value() == slider->maxValue();
    if (level != curLevel && full) {
        // The next count does not wait for the bounce: TryAnimateNext() below is called right
        // away.
        startSequence(LevelUpBounce());
        writeLevelText(level);
        writeLevelEnds(level);
        // The new level starts empty; the next count fills it.
        writeXpText(0, levelThresholdXp(level));
        curLevel = level;
    }
    TryAnimateNext();
}

tw::Sequence LevelingSystemProgress::LevelUpBounce() {
    if (tw::ui::Slider* slider = xpSlider.get()) bounce(slider->gameObject(), tuning);
    if (tw::ui::Text* text = currentLevelText.get()) bounce(text->gameObject(), tuning);
    if (tw::ui::ParticleBurst* burst = particleSplash.get()) burst->play();
    if (AudioManager* audio = AudioManager::instance()) audio->PlayOneShot(audioId::horn);
    co_await tw::waitSeconds(tuning.burstEmitSeconds);
    // Looked up again, because the burst may have gone during the wait.
    if (tw::ui::ParticleBurst* burst = particleSplash.get()) burst->stop();
}

void LevelingSystemProgress::writeXpText(int xp, int maxXp) {
    tw::ui::Text* text = currentXpText.get();
    if (!text) return;
    label_.clear();
    appendNumber(label_, xp);
    label_ += tuning.xpSeparator;
    appendNumber(label_, maxXp);
    label_ += tuning.xpSuffix;
    text->setText(label_);
}

void LevelingSystemProgress::writeLevelText(int level) {
    tw::ui::Text* text = currentLevelText.get();
    if (!text) return;
    label_.assign(tuning.levelPrefix);
    appendNumber(label_, level);
    text->setText(label_);
}

void LevelingSystemProgress::writeLevelEnds(int level) {
    // Level 2 puts 2 at the bar's start and 3 at its end; either text may be missing.
    for (auto [text, n] : {std::pair{currentLevelSliderText.get(), level}, std::pair{nextLevelSliderText.get(), level + 1}}) {
        if (!text) continue;
        label_.clear();
        appendNumber(label_, n);
        text->setText(label_);
    }
}

}  // namespace tide
