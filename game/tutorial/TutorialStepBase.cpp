/*
 * Turns a met goal into a step's end signal. The begin signal sets waiting_, update then polls
 * goalReached each frame, and the end signal clears waiting_ again. Both handlers are attached
 * only while the step is enabled.
 */
#include "game/tutorial/TutorialStepBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/port/Port.h"

namespace tide {

void GetIfEventValid(const tw::SceneEvent& event, const std::string& where) {
    if (event.sceneListeners.empty()) tw::Log::warning(where + ": nothing in the scene listens to this step signal");
}

void TutorialStepBase::start() {
    GetIfEventValid(OnBeginStep, gameObject().name() + " begin");
    GetIfEventValid(OnEndStep, gameObject().name() + " end");
}

void TutorialStepBase::onEnable() {
    OnBeginStep.addListener(tw::Handler<>::bind(this, &TutorialStepBase::onBegin));
    OnEndStep.addListener(tw::Handler<>::bind(this, &TutorialStepBase::onEnd));
}

void TutorialStepBase::onDisable() {
    OnBeginStep.removeListener(tw::Handler<>::bind(this, &TutorialStepBase::onBegin));
    OnEndStep.removeListener(tw::Handler<>::bind(this, &TutorialStepBase::onEnd));
    stopWaiting();
}

void TutorialStepBase::update() {
    if (!waiting_ || !goalReached || !goalReached()) return;
    // Subscriptions go before the signal, so no game event can end the step again meanwhile.
    stopWaiting();
    raiseEnd();
}

void TutorialStepBase::endNextFrame() { startSequence(endAfterAFrame()); }

tw::Sequence TutorialStepBase::endAfterAFrame() {
    co_await tw::nextFrame();
    // The step may have ended during that frame; a second signal would run its end handler twice.
    if (!waiting_) co_return;
    stopWaiting();
    raiseEnd();
}

bool TutorialStepBase::atBoundPort() const { return !boundPort || boundPort->hasControl(); }

}  // namespace tide
