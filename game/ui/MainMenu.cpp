#include "game/ui/MainMenu.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/PlatformInfo.h"
#include "engine/ui/Text.h"
#include "game/core/CanvasManager.h"
#include "game/core/OutreachSettings.h"
#include "game/core/UserFeedback.h"
#include "game/ui/SelectableMenu.h"

namespace tide {
namespace {

std::vector<const MainMenu*>& menus() {
    static std::vector<const MainMenu*> all;
    return all;
}

}  // namespace

MainMenu::MainMenu() { menus().push_back(this); }

MainMenu::~MainMenu() { std::erase(menus(), this); }

bool MainMenu::takesBack(const tw::Engine& engine) {
    for (const MainMenu* menu : menus())
        if (&menu->engine() == &engine && (menu->open_ || menu->closedByBack_.covers(engine))) return true;
    return false;
}

void MainMenu::start() {
    if (versionText) versionText->setText("Version: " + tw::Platform::applicationVersion());
    if (tabMenu) tabMenu->SelectItem(0);
}

void MainMenu::lateUpdate() {
    if (!open_) return;
    // Escape, Back or the gamepad's east button.
    if (tw::InputSystem* input = tw::InputSystem::of(engine()); input && input->buttonDown("SecondaryAction")) {
        closedByBack_.take(engine());
        DoCloseMenu();
    }
}

void MainMenu::DoOpenMenu() {
    if (open_) return;
    open_ = true;
    // The sea, the ships and the countdowns all run on game time.
    timeScaleBefore_ = engine().time().timeScale;
    engine().setTimeScale(0.0);
    if (auto* canvases = CanvasManager::instance()) {
        canvases->DoCloseCanvas(CanvasManager::CANVAS::GLOBAL);  // its controls would show through
        canvases->DoOpenCanvas(CanvasManager::CANVAS::MAINMENU);
    }
}

void MainMenu::DoCloseMenu() {
    if (!open_) return;
    open_ = false;
    engine().setTimeScale(timeScaleBefore_);
    // The keys pressed for the menu (the Escape that closes it) must not reach the game's next
    // step: in port that Escape would leave the port too.
    if (tw::InputSystem* input = tw::InputSystem::of(engine())) input->dropPendingStepEdges();
    if (auto* canvases = CanvasManager::instance()) {
        canvases->DoCloseCanvas(CanvasManager::CANVAS::MAINMENU);
        canvases->DoOpenCanvas(CanvasManager::CANVAS::GLOBAL);
    }
}

void MainMenu::VisitPrivacyUrl() { tw::Links::opener().open(OutreachSettings::get().privacyLink); }
void MainMenu::ReviewApp() { UserFeedback::ReviewApp(); }
void MainMenu::SendNativeEmailFeedback() { UserFeedback::SendNativeEmailFeedback(); }

}  // namespace tide
