#pragma once
// The speed test: every ship side by side (x = 20, 40, 60 ...), shown one after another, then all
// engines started together at full throttle, dead ahead. It measures each ship's speed over the
// water and reports, per ship, the top speed its stats give at its saved level and the mean speed
// it held over the last 10 s, so a tuning change is checked in one run.
#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace tide {

class BoatEngine;
class CameraStandPoint;
class Ship;

class BoatSpeedsSceneManager : public tw::Component {
public:
    static constexpr float kMeanSeconds = 10.0f;

    tw::Ref<tw::GameObject> shipsParent;
    std::vector<tw::Ref<Ship>> theShips;
    std::vector<tw::Ref<BoatEngine>> engines;
    float lastX = 20.0f;
    /// Moved along beside the fleet so the camera watches it go.
    tw::Ref<CameraStandPoint> watchPoint;

    struct Measured {
        std::string boatId;
        int level = 0;
        float topSpeedKmh = 0.0f;   // from its stats at its level
        float meanSpeedKmh = 0.0f;  // over the last 10 s (or since the engines started)
        float seconds = 0.0f;       // how long the mean covers
        float error = 0.0f;         // |mean − top| / top
    };
    bool enginesStarted() const { return started_; }
    std::vector<Measured> measured() const;
    /// {"boatSpeeds": [...], "worstError": ...} for --print-state.
    nlohmann::ordered_json report() const;

    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;

private:
    tw::Sequence lineUp();
    struct Sample {
        double time;
        float speedKmh;
    };
    std::vector<std::deque<Sample>> samples_;
    bool started_ = false;
};

}  // namespace tide
