#pragma once
// The main menu over the game: tabs, the version line, and the ways out to the store page, the
// feedback mail and the privacy page. The game stands still while it is open.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/BackPress.h"

namespace tw::ui {
class Text;
}

namespace tide {

class SelectableMenu;

class MainMenu : public tw::Component {
public:
    MainMenu();
    ~MainMenu() override;

    tw::Ref<tw::ui::Text> versionText;
    tw::Ref<SelectableMenu> tabMenu;

    void start() override;
    /// After every update, so the port menu, which also hears Escape, still sees the menu open.
    void lateUpdate() override;

    void DoOpenMenu();
    void DoCloseMenu();
    void VisitPrivacyUrl();
    void ReviewApp();
    void SendNativeEmailFeedback();
    bool isOpen() const { return open_; }
    /// Whether a menu of `engine` is open or closed on the back press seen now.
    static bool takesBack(const tw::Engine& engine);

private:
    bool open_ = false;
    BackPress closedByBack_;
    double timeScaleBefore_ = 1.0;
};

}  // namespace tide
