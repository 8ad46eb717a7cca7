/*
 * Runs a speed trial of a fleet and turns it into figures. start() collects the ships and engines
 * and launches lineUp(), which spaces the ships out over several frames and sets started_ at the
 * end. From then on fixedUpdate() files speeds in samples_, indexed like theShips, and measured()
 * averages them for report(). lateUpdate() does not wait for started_, so the camera follows the
 * line-up too.
 */
#include "game/shop/BoatSpeedsSceneManager.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/CameraStandPoint.h"
#include "game/camera/GameCamera.h"
#include "game/ship/BoatController.h"
#include "game/ship/BoatEngine.h"
#include "game/ship/Ship.h"
#include "game/core/SavedBoatStatsHelper.h"

namespace tide {

void BoatSpeedsSceneManager::start() {
    theShips.clear();
    engines.clear();
    if (tw::GameObject* parent = shipsParent.get()) {
        for (Ship* ship : parent->getComponentsInChildren<Ship>(true)) theShips.emplace_back(ship);
        for (BoatEngine* engine : parent->getComponentsInChildren<BoatEngine>(true)) engines.emplace_back(engine);
    }
    samples_.assign(theShips.size(), {});
    if (auto* camera = GameCamera::instance()) camera->f_FocusOnCameraStandPoint(watchPoint.get());
    startSequence(lineUp());
}

// Ships are placed at x = lastX, 20 apart: three ships from the default 20 stand at 20, 40 and 60
// and leave lastX at 80. A ship without a controller still uses up a slot. The reference is tested
// again after the wait because the ship may have gone while the sequence was suspended.
tw::Sequence BoatSpeedsSceneManager::lineUp() {
    for (auto& ship : theShips) {
        co_await tw::endOfFrame();
        if (!ship) continue;
        ship->gameObject().setActive(true);
        co_await tw::waitSeconds(0.3f);
        if (ship && ship->cl_boatcontroller) {
            ship->ApplyBoatStats(nullptr);  // its top speed at its saved level
            ship->cl_boatcontroller->transform().setPosition({lastX, 0.0f, 0.0f});
        }
        co_await tw::endOfFrame();
        lastX += 20.0f;
    }
    // All engines on together, full ahead.
    for (auto& ship : theShips)
        if (ship && ship->cl_boatcontroller) ship->cl_boatcontroller->forwardThrottle = 1.0f;
    // There is no wait between the throttle loop and this one, so the fleet starts together.
    // Setting started_ last keeps the line-up out of the samples.
    for (auto& engine : engines)
        if (engine) engine->setEnabled(true);
    started_ = true;
}

void BoatSpeedsSceneManager::fixedUpdate() {
    if (!started_) return;
    const double now = engine().time().fixedTime;
    for (size_t i = 0; i < theShips.size(); ++i) {
        Ship* ship = theShips[i].get();
        const tw::Rigidbody* body = ship && ship->cl_boatcontroller ? ship->cl_boatcontroller->rigidBody.get() : nullptr;
        if (!body) continue;
        glm::vec3 v = body->velocity();
        v.y = 0.0f;  // speed over the water, not the heave
        // 10 m/s is stored as 36 km/h. Samples 10 s old or more are then dropped, so the run-up
        // from rest lowers the mean until it has left the window.
        samples_[i].push_back({now, glm::length(v) * 3.6f});
        while (!samples_[i].empty() && samples_[i].front().time < now - kMeanSeconds + 1e-6) samples_[i].pop_front();
    }
}

void BoatSpeedsSceneManager::lateUpdate() {
    // The camera keeps abreast of the fleet, off its port side and a little astern.
    CameraStandPoint* point = watchPoint.get();
    if (!point || !point->targetCameraPosition || !point->focusPoint) return;
    glm::vec3 middle(0.0f);
    int count = 0;
    for (auto& ship : theShips)
        if (ship && ship->gameObject().activeInHierarchy() && ship->cl_boatcontroller) {
            middle += ship->cl_boatcontroller->transform().position();
            ++count;
        }
    if (count == 0) return;
    middle /= static_cast<float>(count);
    middle.y = 0.0f;
    // The camera backs off as the line grows: with lastX at 80 it stands 112 to the side, 40 up
    // and 72 behind the middle.
    const float spread = std::max(40.0f, lastX);
    point->focusPoint->transform().setPosition(middle + glm::vec3(0.0f, 2.0f, 10.0f));
    point->targetCameraPosition->transform().setPosition(middle + glm::vec3(-spread * 1.4f, spread * 0.5f, -spread * 0.9f));
}

std::vector<BoatSpeedsSceneManager::Measured> BoatSpeedsSceneManager::measured() const {
    std::vector<Measured> out;
    for (size_t i = 0; i < theShips.size(); ++i) {
        const Ship* ship = theShips[i].get();
        if (!ship) continue;
        Measured m;
        m.boatId = ship->boatId;
        const SavedBoatStats* record = syncedBoatStatsOf(ship->boatId);
        m.level = record ? record->GetSavedStatLevel(BoatStatType::topspeed) : 0;
        m.topSpeedKmh = ship->model.topSpeedAtLevel(m.level);
        // One arm of the conditional is a temporary, so the result is a copy of the samples, which
        // the const reference keeps alive for this pass of the loop.
        const std::deque<Sample>& s = i < samples_.size() ? samples_[i] : std::deque<Sample>{};
        if (!s.empty()) {
            double sum = 0.0;
            for (const Sample& sample : s) sum += sample.speedKmh;
            m.meanSpeedKmh = static_cast<float>(sum / static_cast<double>(s.size()));
            // First to last sample falls one step short of the time covered, hence the 0.02: at
            // that step 500 samples span 9.98 s and count as 10.
            m.seconds = static_cast<float>(s.back().time - s.front().time + 0.02);
        }
        // A mean of 38 against a top speed of 40 gives 0.05. With no top speed to divide by, the
        // ship counts as wholly off, at 1.
        m.error = m.topSpeedKmh > 0.0f ? std::abs(m.meanSpeedKmh - m.topSpeedKmh) / m.topSpeedKmh : 1.0f;
        out.push_back(m);
    }
    return out;
}

nlohmann::ordered_json BoatSpeedsSceneManager::report() const {
    nlohmann::ordered_json ships = nlohmann::ordered_json::array();
    float worst = 0.0f;
    const auto round = [](float v, double places) {
        const double scale = std::pow(10.0, places);
        return std::round(static_cast<double>(v) * scale) / scale;
    };
    for (const Measured& m : measured()) {
        nlohmann::ordered_json o;
        o["id"] = m.boatId;
        o["topSpeedLevel"] = m.level;
        o["topSpeedKmh"] = round(m.topSpeedKmh, 2);
        o["meanSpeedKmh"] = round(m.meanSpeedKmh, 2);
        o["meanOverSeconds"] = round(m.seconds, 2);
        o["error"] = round(m.error, 4);
        ships.push_back(o);
        worst = std::max(worst, m.error);
    }
    nlohmann::ordered_json out;
    out["gameTime"] = engine().time().time;
    out["boatSpeeds"] = ships;
    out["worstError"] = round(worst, 4);
    return out;
}

}  // namespace tide
