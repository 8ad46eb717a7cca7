#pragma once
// Adapts the game to the phone it runs on. Every start applies the saved water quality and
// frame-rate cap; the very first start also counts frames for three seconds (after two to let
// the scene settle) and steps the quality up above 35 frames per second or down below 25,
// saving the outcome. "Sampled" is stored when the count begins, so a quit during it never
// repeats it. A quality change reaches every component of the scene that implements
// QualityChangeable. The window already runs with vertical sync off (so the cap rules) and keeps
// the screen from dimming while the game runs.
#include <optional>

#include "engine/core/Sequence.h"
#include "game/core/Singleton.h"

namespace tide {

class QualityManager : public Singleton<QualityManager> {
public:
    enum class QualityChangeRequest { None = 0, Decrease = 1, Increase = 2 };
    enum class TargetFrameRate { THIRTHY = 0, SIXTY = 1, SCREEN = 2, DEFAULT = 3 };

    static constexpr int desiredFrameRate = 30;
    static constexpr int maxFrameRateDeviation = 5;
    static constexpr double settleSeconds = 2.0;
    static constexpr double sampleSeconds = 3.0;

    int framesPassed = 0;
    bool isSampling = false;

    void start() override;
    void update() override;

    void IncreaseQuality();
    void DecreaseQuality();
    /// 1: up; anything else: down.
    void SetQualityLevel(int level);
    /// 2: the screen's rate; 1: 60; anything else: 30.
    void SetTargetFrameRate(int level);
    void SetTargetFrameRate(TargetFrameRate rate);
    static QualityChangeRequest GetQualityChangeRequest(float frameRate);
    /// Steps the quality and stores the new water quality (1 up, 0 down); nothing in between.
    void CheckIfQualityChangeIsNeeded(float avarageFrameRate);

    /// The cap last asked for: frames per second, or -1 for the platform's default.
    int frameRateCap() const { return frameRateCap_; }
    /// The quality last applied: true for high.
    bool highQuality() const { return highQuality_; }

private:
    tw::Sequence Sample(double seconds);
    void applyCap();

    int frameRateCap_ = -1;
    bool highQuality_ = true;
};

/// This run's quality, whatever the save says (--quality low|high): no first-start measurement,
/// and the saved setting is left alone. None: the saved quality.
void setQualityForThisRun(std::optional<bool> high);
std::optional<bool> qualityForThisRun();

}  // namespace tide
