#include "game/summary/OrderSummary.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "game/camera/CameraStandPoint.h"
#include "game/camera/GameCamera.h"
#include "game/core/CanvasManager.h"
#include "game/port/GameManager.h"
#include "game/core/GameState.h"
#include "game/port/Port.h"
#include "game/port/menu/PortMenuController.h"
#include "game/summary/OrderMoneySummary.h"
#include "game/summary/OrderXpSummary.h"
#include "game/progression/VisualScrollRectLevelElementUnlocker.h"
#include "game/progression/LevelingSystem.h"
#include "game/progression/VisualElementUnlocker.h"
#include "game/progression/VisualUnlockElement.h"
#include "game/ui/ScreenView.h"

namespace tide {
namespace {

/// The port the summary shows before any ship has docked: the seventh of the game's list.
constexpr size_t kFirstPreparedPort = 6;

void hideAtOnce(ScreenView* view) {
    if (!view || !view->canvasGroup) return;
    tw::ui::CanvasGroup& group = *view->canvasGroup;
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
}

/// Fades the page out unless it is already gone: a fade starts from the shown end, so hiding a
/// hidden page would flash it up.
void hideIfShown(ScreenView* view) {
    if (view && view->canvasGroup && view->canvasGroup->alpha > 0.0f) view->DoHide();
}

void setCanvases(bool open) {
    CanvasManager* canvases = CanvasManager::instance();
    if (!canvases) return;
    for (CanvasManager::CANVAS c : {CanvasManager::CANVAS::GLOBAL, CanvasManager::CANVAS::PORTCONTROL}) {
        if (open)
            canvases->DoOpenCanvas(c);
        else
            canvases->DoCloseCanvas(c);
    }
}

}  // namespace

void OrderSummary::start() {
    hideAtOnce(moneySummary.get());
    hideAtOnce(xpSummary.get());
    if (xpSummary) xpSummary->HideCloseButtonAtOnce();
    GameManager* manager = GameManager::instance();
    if (!manager) {
        tw::Log::warning("The order summary finds no game manager; it shows no deliveries", this);
        return;
    }
    if (manager->cl_allports.size() > kFirstPreparedPort)
        PrepareOrderSummary(manager->cl_allports[kFirstPreparedPort].get());
    else
        tw::Log::warning("The order summary expects seven ports; it waits for the first docking", this);
    for (const tw::Ref<Port>& port : manager->cl_allports) {
        if (!port) continue;
        port->onOrderCompleted.add(this, &OrderSummary::DoShowOrderSummary);
        port->onDock.add(this, &OrderSummary::PrepareOrderSummary);
    }
}

void OrderSummary::update() {
#ifndef NDEBUG
    auto* input = tw::InputSystem::of(engine());
    if (input && input->keyDown("F8") && moneySummary) DoShowOrderSummary(moneySummary->tuning.sampleDelivery);
#endif
}

void OrderSummary::PrepareOrderSummary(Port* port) {
    if (!port) return;
    port_ = port;
    currentLevelingSystem = port->levelingSystem;
    if (xpSummary) xpSummary->SetLevelingSystem(currentLevelingSystem.get());
    visualElementUnlocker = port->visual3DElementUnlocker;
    afterElementunlockStandpoint = port->menuController ? port->menuController->GetPortShipStandpoint() : nullptr;
    std::vector<std::shared_ptr<tw::Texture>> pictures;
    std::vector<std::string> titles;
    if (visualElementUnlocker)
        for (const tw::Ref<VisualUnlockElement>& element : visualElementUnlocker->unlockElements) {
            pictures.push_back(element ? element->uiImage : nullptr);
            titles.push_back(element ? element->title : std::string());
        }
    if (xpSummary) xpSummary->SetPreviewSprites(pictures);
    if (xpSummary && xpSummary->elementUnlocker) xpSummary->elementUnlocker->SetUnlockTitles(titles);
}

void OrderSummary::DoShowOrderSummary(const DeliverySummary& _summary) {
    // The reward is kept the moment the order completes, in one save with the port's experience
    // and level: the total stays pending until the count pays it, and a start pays it if the game
    // ends first. An order that waits for an open summary keeps its pay at once and adds its
    // experience when its own summary opens, so the open page plays only its own level-ups.
    GameState::SaveBatch batch;
    if (auto* manager = GameManager::instance())
        manager->RecordPendingPayout(OrderMoneySummary::CalculateOrderTotal(_summary));
    if (phase_ != Phase::Hidden) {
        waiting_.push_back(_summary);
        return;
    }
    show(_summary);
}

void OrderSummary::show(const DeliverySummary& summary) {
    GameState::SaveBatch batch;
    phase_ = Phase::Counting;
    if (screenviewRoot) screenviewRoot->DoShow();
    setCanvases(false);
    if (moneySummary) {
        moneySummary->gameObject().setActive(true);
        moneySummary->DoShow();
        moneySummary->ShowSummary(summary);
    }
    if (currentLevelingSystem)
        currentLevelingSystem->AddExperience(summary.experience);
    else
        tw::Log::warning("The order summary has no port prepared; the delivery's experience goes nowhere", this);
}

void OrderSummary::DoClickNext() {
    if (phase_ != Phase::Counting || !moneySummary || !moneySummary->hasPaid()) return;
    phase_ = Phase::Unlocking;
    // The page fading out takes no more taps: one meant for the experience page coming in
    // (its close button stands where the video offer was) must not land on the offer.
    moneySummary->LetPointerThrough();
    tw::Ref<OrderSummary> self(this);
    moneySummary->DoHide([self] {
        if (!self || self->phase_ != Phase::Unlocking || !self->xpSummary) return;
        self->xpSummary->DoShow();
        self->startSequence(self->xpSummary->IEShowUnlocks());
    });
}

void OrderSummary::DoClickCloseOrderSummary() {
    if (phase_ != Phase::Unlocking) return;
    phase_ = Phase::Closing;
    hideIfShown(moneySummary.get());
    if (xpSummary) xpSummary->HideCloseButtonAtOnce();
    hideIfShown(xpSummary.get());
    tw::Ref<OrderSummary> self(this);
    auto worldUnlocks = [self] {
        if (!self) return;
        auto finish = [self] {
            if (self) self->finishClosing();
        };
        if (VisualElementUnlocker* unlocker = self->visualElementUnlocker.get())
            unlocker->DoPlayUnlockBuffer(finish);
        else
            finish();
    };
    if (screenviewRoot)
        screenviewRoot->DoHide(worldUnlocks);
    else
        worldUnlocks();
}

void OrderSummary::finishClosing() {
    setCanvases(true);
    if (auto* camera = GameCamera::instance(); camera && afterElementunlockStandpoint)
        camera->f_FocusOnCameraStandPoint(afterElementunlockStandpoint.get());
    phase_ = Phase::Hidden;
    if (port_ && port_->menuController) port_->menuController->ShowOverviewWhenNothingToUnload(*port_);
    onCloseOrderSummary.raise();
    if (phase_ == Phase::Hidden && !waiting_.empty()) {
        DeliverySummary next = waiting_.front();
        waiting_.pop_front();
        show(next);
    }
}

}  // namespace tide
