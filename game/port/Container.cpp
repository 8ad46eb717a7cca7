/*
 * Carries one crate from order to delivery: it counts down and shows its seconds, warns when they
 * run low, pops up its price and can be held, turned and set down. The countdown has two forms.
 * Awake, a repeating invoke lowers i_timeleft each second; asleep, nothing ticks and the seconds
 * due are worked out from the clock when asked. Both share countdownDue_, the time of the next
 * tick, so Sleep and Wake can change over in mid-second. Asleep, i_timeleft lags behind and
 * f_GetTimeLeft gives the current value.
 */
#include "game/port/Container.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameState.h"
#include "game/port/DeliveryListener.h"
#include "game/hold/Voxel.h"
#include "game/port/Port.h"
#include "game/core/PortLayers.h"
#include "game/port/PortSymbol.h"
#include "game/port/WorldEconomyStatistics.h"

namespace tide {
namespace {

constexpr const char* kCountdown = "f_CountTime";
constexpr const char* kStackCheck = "ShowTimeOnTopOnly";
const tw::Color kWarningRed = tw::hexColor(0xff2a1a);
constexpr float kRewardRise = 2.5f;      // world units the price climbs
constexpr float kRewardSeconds = 1.6f;   // how long it shows
constexpr float kStackCheckSeconds = 0.25f;  // how often a container looks whether one rests on it
constexpr float kStackProbe = 0.4f;          // m, half the side of the box looked into above its top

}  // namespace

// A container put to sleep before its start gets no stack check here; Wake starts it.
void Container::start() {
    if (!myCollider) myCollider = getComponent<tw::Collider>();
    if (!myCollider)
        tw::Log::error("Container needs a collider in order to be found in trigger events " + gameObject().name(), this);
    if (!body) body = getComponent<tw::Rigidbody>();
    // One number per stack: a container with another resting on it hides its number, which
    // would stand inside that one; the containers of a stack count down together.
    if (!asleep_) invokeRepeating(kStackCheck, [this] { ShowTimeOnTopOnly(); }, 0.0f, kStackCheckSeconds);
}

void Container::ShowTimeOnTopOnly() {
    if (!txt_timeLeft || !handle) return;
    // The box's middle lies 0.6 above the handle and it reaches 0.4 each way, so it covers 0.2 to
    // 1.0 above the handle and leaves out the handle's own height.
    const glm::vec3 above = handle->transform().position() + glm::vec3(0, kStackProbe * 1.5f, 0);
    const bool covered = tw::Physics::checkBox(above, glm::vec3(kStackProbe), glm::quat(1, 0, 0, 0),
                                               1 << PortLayers::Container);
    if (txt_timeLeft->gameObject().activeSelf() == covered) txt_timeLeft->gameObject().setActive(!covered);
}

int Container::cellCount() const { return voxelRepresentation ? voxelRepresentation->cellCount() : 0; }

// Without the economy asset a cell costs 10, so 4 cells make 40. A container without a voxel shape
// has no cells and costs 0.
int Container::ShippingPrice() const {
    const WorldEconomyStatistics* economy = SingletonAsset<WorldEconomyStatistics>::Instance();
    return (economy ? economy->ShippingPricePerM3 : 10) * cellCount();
}

void Container::SetDeliveryTimeTxt(int seconds) {
    // Asleep, the seconds already due are taken as counted: the new time left counts from now.
    if (asleep_) countdownDue_ += double(ticksMissed());
    i_timeleft = seconds;
    if (txt_timeLeft) txt_timeLeft->setText(std::to_string(seconds));
}

void Container::Glow(bool state, tw::Color color) {
    if (!myRenderer) {
        tw::Log::log("You forgot to assign the renderer for the glow effect on " + gameObject().name(), this);
        return;
    }
    glowing_ = state;
    auto& block = myRenderer->propertyBlock();
    block.setInt("_glowing", state ? 1 : 0);
    block.setColor("glowingColor", color);
}

// The first second is taken off one second from now. Asleep, only the due time is noted, and Wake
// turns it into a running timer.
void Container::StartBonusTimer() {
    countdownAsleep_ = false;
    if (asleep_) {
        countdownDue_ = engine().time().time + 1.0;
        countdownAsleep_ = true;
        return;
    }
    startCountdown(1.0);
}

// Cancels a countdown already running, so a restart never leaves two of them ticking.
void Container::startCountdown(double firstTickIn) {
    cancelInvoke(kCountdown);
    countdownDue_ = engine().time().time + firstTickIn;
    invokeRepeating(
        kCountdown,
        [this] {
            // Kept at the time of the next tick, which Sleep and Wake rely on to carry on from the
            // right moment.
            countdownDue_ += 1.0;
            f_CountTime();
        },
        static_cast<float>(firstTickIn), 1.0f);
}

// The warning is cleared after StopTimer, which may itself switch it on when it settles the
// seconds slept through.
void Container::StopBonusTimer() {
    StopTimer();
    SetRunningOutOfTimeFeedbackIsActive(false);
}

void Container::StopTimer() {
    cancelInvoke(kCountdown);
    if (asleep_ && countdownAsleep_) {  // the seconds that fell due asleep still count
        // Read before the flag is cleared, since ticksMissed gives 0 without it and the slept
        // seconds would be lost.
        const int left = f_GetTimeLeft();
        countdownAsleep_ = false;
        SetDeliveryTimeTxt(left);
        SetRunningOutOfTimeFeedbackIsActive(IsTimeRunningOut(left));
    }
    countdownAsleep_ = false;
}

bool Container::bonusTimerRunning() const {
    // The tick that brings the time to 0 leaves the timer running and the one after stops it, so
    // with 5 seconds left it still runs at 5 missed ticks and has stopped at 6.
    if (asleep_) return countdownAsleep_ && ticksMissed() <= i_timeleft;
    return isInvoking(kCountdown);
}

// Ticks due since falling asleep. With the next tick due at 10.0, the clock at 9.5 gives 0, at
// 10.0 gives 1 and at 12.3 gives floor(2.3) + 1 = 3.
int Container::ticksMissed() const {
    if (!countdownAsleep_) return 0;
    const double since = engine().time().time + 1e-9 - countdownDue_;  // as the timer's own test
    return since < 0.0 ? 0 : static_cast<int>(std::floor(since)) + 1;
}

int Container::f_GetTimeLeft() const { return asleep_ ? std::max(0, i_timeleft - ticksMissed()) : i_timeleft; }

void Container::Sleep() {
    if (asleep_) return;
    asleep_ = true;
    // Asked before the cancel below, after which it would always be false.
    countdownAsleep_ = isInvoking(kCountdown);
    cancelInvoke(kCountdown);
    cancelInvoke(kStackCheck);
    if (body) body->sleep();
}

void Container::Wake() {
    if (!asleep_) return;
    // The missed ticks, the running state and the time left are all read before the sleep flags
    // are cleared, because they are worked out from those flags.
    const int missed = ticksMissed();
    const bool running = countdownAsleep_ && missed <= i_timeleft;  // the tick after 0 stops it
    const int left = f_GetTimeLeft();
    asleep_ = false;
    countdownAsleep_ = false;
    if (body) body->wakeUp();
    if (left != i_timeleft) {
        SetDeliveryTimeTxt(left);
        SetRunningOutOfTimeFeedbackIsActive(IsTimeRunningOut(left));
    }
    // Picks up the old rhythm: due at 10.0 with 3 ticks missed and the clock at 12.3, the next
    // tick comes in 10.0 + 3 - 12.3 = 0.7 s.
    if (running) startCountdown(countdownDue_ + double(missed) - engine().time().time);
    invokeRepeating(kStackCheck, [this] { ShowTimeOnTopOnly(); }, 0.0f, kStackCheckSeconds);
}

void Container::f_CountTime() {
    if (i_timeleft <= 0) {
        cancelInvoke(kCountdown);
        return;
    }
    SetDeliveryTimeTxt(i_timeleft - 1);
    SetRunningOutOfTimeFeedbackIsActive(IsTimeRunningOut(i_timeleft));
}

void Container::SetRunningOutOfTimeFeedbackIsActive(bool isActive) {
    // f_CountTime calls in here every second; leaving when nothing changed keeps the ticking sound
    // from being started again each time.
    if (isActive == runningOutOfTimeFeedbackIsActive) return;
    runningOutOfTimeFeedbackIsActive = isActive;
    AudioManager* audio = AudioManager::instance();
    if (isActive) {
        Glow(true, kWarningRed);
        if (audio) audio->PlayOneShot(audioId::time_ticking);
    } else {
        Glow(false);
        if (audio) audio->Stop(audioId::time_ticking);
    }
}

// Works once per container. The price reported is this crate's own, without the order's factor for
// its total cells.
void Container::f_HandleDelivery() {
    if (b_delivered) return;
    b_delivered = true;
    f_HandleBonus();
    OnCargoItemDelivered.raise();
    if (auto* state = GameState::instance())
        if (auto* listener = engine().findObjectOfType<DeliveryListener>())
            listener->OnCargoItemDelivery(ShippingPrice(), state->data().score);
}

void Container::f_HandleBonus() {
    if (!obj_dollarRewards) return;
    if (auto* text = obj_dollarRewards->getComponent<tw::WorldText>())
        text->setText("+$" + std::to_string(ShippingPrice()));
    startSequence(popReward());
}

tw::Sequence Container::popReward() {
    tw::GameObject* reward = obj_dollarRewards.get();
    if (!reward) co_return;
    reward->setActive(true);
    // The resting place, put back at the end so that the reward does not start higher next time.
    const glm::vec3 from = reward->transform().localPosition();
    for (float t = 0.0f; t < kRewardSeconds; t += static_cast<float>(engine().time().deltaTime)) {
        // The reward may have been destroyed while the sequence waited for the frame, and the
        // plain pointer is good only while the reference is.
        if (!obj_dollarRewards) co_return;
        float k = t / kRewardSeconds;
        // Rises fast and slows towards the top: at half time it is at 1 - 0.25 = 0.75 of the way,
        // 1.875 units. Dividing by the scale turns world units into local ones.
        reward->transform().setLocalPosition(from + glm::vec3(0, kRewardRise * (1.0f - (1.0f - k) * (1.0f - k)), 0)
                                                        / transform().lossyScale());
        co_await tw::nextFrame();
    }
    if (!obj_dollarRewards) co_return;
    reward->transform().setLocalPosition(from);
    reward->setActive(false);
    // Paid: the crate is taken off the delivery pad, which stays clear for the next one.
    if (b_delivered) gameObject().setActive(false);
}

// A null destination clears the link but leaves the markings already drawn.
void Container::f_SetDestination(Port* destination) {
    cl_destination = destination;
    if (!destination || !targetPortRenderer || !voxelRepresentation) return;
    targetPortRenderer->setMesh(
        buildDestinationMarkings(voxelRepresentation->cells, destination->portColor, destination->portSymbol));
}

void Container::f_Pickup() {
    Wake();  // a held container moves
    if (!body) return;
    // Kept for f_Release, which must therefore follow a pickup.
    pre_pickupCollisionDetectionMode = body->collisionDetectionMode();
    body->setCollisionDetectionMode(tw::CollisionDetectionMode::ContinuousSpeculative);
    body->setDetectCollisions(false);
    body->setKinematic(true);
}

void Container::f_Release() {
    if (!body) return;
    body->setKinematic(false);
    body->setCollisionDetectionMode(pre_pickupCollisionDetectionMode);
    body->setDetectCollisions(true);
}

// The voxel shape turns with the transform so that its cells keep matching the crate. rotation
// adds up the angles as given, without wrapping at 360.
void Container::f_Rotate(glm::vec3 euler) {
    rotation += euler;
    transform().rotate(euler);
    if (voxelRepresentation) voxelRepresentation->f_Rotate(euler);
}

}  // namespace tide
