#pragma once
// What the player sees of the tutorial: the running step's hint on a panel, a ring around the
// control it is about and the step's gesture over that control. Nothing of it takes taps, so
// every control under a hint works. When the player is not where the step happens, the hint
// leads back instead: to the step's port (and the waypoint points there) or, in the port menu,
// through the pages to the one the step needs. A step's hint waits while another page is still
// up (the one before the step's, or a page over the game such as the map), and the panel moves
// off the control it points at and the panels it would hide.
#include <optional>

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"
#include "game/port/menu/PortMenuState.h"
#include "game/tutorial/TutorialSettings.h"

namespace tw::ui {
class RectTransform;
class Text;
}  // namespace tw::ui

namespace tide {

class Map;
class Port;

class TutorialHints : public tw::Component {
public:
    struct Hint {
        std::string text;
        std::string pointAt;
        std::optional<PortMenuState> page;
        tw::Ref<Port> port;
    };
    /// The outline around the control a hint is about: its stroke and its gap from the control,
    /// canvas units.
    static constexpr float kPointerStroke = 7.0f;
    static constexpr float kPointerGap = 6.0f;
    /// Canvas units the panel is wider than its words on one line.
    static constexpr float kPanelPadding = 64.0f;

    std::vector<Hint> hints;  // one per step
    std::vector<TutorialDetour> detours;
    std::string sailBackText;
    std::string backText;
    tw::Ref<tw::GameObject> panel;
    tw::Ref<tw::ui::Text> label;
    tw::Ref<tw::ui::RectTransform> pointer;
    /// The parent of the steps' gestures, hidden while the hint leads back.
    tw::Ref<tw::GameObject> gestures;
    tw::Ref<Map> map;
    /// The pages' own hints (panel and words), silent while a tutorial hint says what to do instead.
    std::vector<tw::Ref<tw::GameObject>> replacedHints;
    /// s a port page may differ from the step's before the hint leads back (page changes and
    /// crane moves settle first).
    float detourDelaySeconds = 1.5f;
    /// The interface the panel keeps off, by object name (only active ones count).
    std::vector<std::string> keepClearOf;
    /// Pages over the game (by object name) while which no hint shows.
    std::vector<std::string> waitWhileShowing;

    /// The scene-wired reactions of step `index`'s signals.
    void showStep(int index);
    void hideStep(int index);
    int shownStep() const { return shown_; }
    /// The words on the panel now; empty while it is hidden.
    std::string shownText() const;

    void lateUpdate() override;

private:
    struct Situation {
        std::string text;
        std::string pointAt;
        bool detour = false;
    };
    Situation situation(const Hint& hint);
    void point(const std::string& controlName);
    tw::ui::Rect pointerFrame(const tw::ui::Rect& control, float scale);
    tw::ui::RectTransform* control(const std::string& name);
    void silenceReplaced(bool silent);
    bool coveredByPage();
    /// Moves the panel from its own place off what it keeps clear of and the ring.
    void placePanel();
    void findNamesOnce();
    int shown_ = -1;
    bool shownOnItsPage_ = false;  // the step's hint has shown on the step's page
    std::vector<tw::Ref<tw::GameObject>> keepClear_, covering_;
    bool namesFound_ = false;
    std::optional<glm::vec2> panelHome_, panelSize_;
    bool sailingBack_ = false;
    double mismatchSince_ = -1.0;  // game s when the shown page began to differ; -1: it does not
    std::string cachedName_;
    tw::Ref<tw::ui::RectTransform> cached_;
    double nextLookup_ = 0.0;
};

/// "Overview", "OrderSelection", ... as the port menu's page; none for any other text.
std::optional<PortMenuState> portMenuStateNamed(const std::string& name);
/// The page the port's menu shows now; none while no page is up (at sea, between pages).
std::optional<PortMenuState> shownPortMenuPage(const Port& port);

}  // namespace tide
