/*
 * Each frame, lateUpdate works out what the current hint should say and which control it concerns,
 * then updates the panel, the outline around that control and the gestures. situation makes the
 * choice from the port's control state and the menu page shown, and may replace the hint with a
 * way back to where the step happens. point runs before placePanel, because the panel has to avoid
 * the outline and the control that point has just settled. Between frames the class keeps the
 * found objects, the last control looked up and the time a wrong page has been showing.
 */
#include "game/tutorial/TutorialHints.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/ScreenMarkerLayout.h"
#include "game/map/Map.h"
#include "game/port/Port.h"
#include "game/port/menu/PortMenuController.h"
#include "game/tutorial/GestureAnimation.h"
#include "game/tutorial/TutorialSettings.h"

namespace tide {
namespace {

constexpr std::array<std::pair<const char*, PortMenuState>, 5> kPages{{
    {"Overview", PortMenuState::Overview},
    {"OrderSelection", PortMenuState::OrderSelection},
    {"OrderItemSelection", PortMenuState::OrderItemSelection},
    {"ItemPlacing", PortMenuState::ItemPlacing},
    {"ItemSelection", PortMenuState::ItemSelection},
}};

constexpr double kLookupInterval = 0.25;  // s between searches for a control not on screen

// Replaces only the first placeholder; text without one comes back unchanged.
std::string withPort(std::string text, const Port& port) {
    const std::string key = "{port}";
    if (size_t at = text.find(key); at != std::string::npos) text.replace(at, key.size(), port.gameObject().name());
    return text;
}

}  // namespace

std::optional<PortMenuState> portMenuStateNamed(const std::string& name) {
    for (auto& [text, state] : kPages)
        if (name == text) return state;
    return std::nullopt;
}

// Gives no value when the port lacks control, has no menu or open page, or is changing pages.
// situation reads that as being between pages, not as a wrong page.
std::optional<PortMenuState> shownPortMenuPage(const Port& port) {
    const PortMenuController* menu = port.menuController.get();
    if (!port.hasControl() || !menu || !menu->activeState || menu->changePending()) return std::nullopt;
    for (auto& [state, page] : menu->portMenuStateObjects)
        if (page == menu->activeState) return state;
    return std::nullopt;
}

void TutorialHints::showStep(int index) {
    // An index outside the list becomes -1, which lateUpdate takes as nothing to show: with 5
    // hints, index 5 gives -1. The lines below clear what was remembered about the previous hint.
    shown_ = index >= 0 && index < static_cast<int>(hints.size()) ? index : -1;
    sailingBack_ = false;
    shownOnItsPage_ = false;
    mismatchSince_ = -1.0;
}

void TutorialHints::hideStep(int index) {
    // Ignores a late request for a step that has already been replaced, so hiding step 2 after
    // step 3 is shown leaves step 3 up.
    if (index != shown_) return;
    shown_ = -1;
    if (panel) panel->setActive(false);
    if (pointer) pointer->gameObject().setActive(false);
    silenceReplaced(false);
}

void TutorialHints::silenceReplaced(bool silent) {
    for (auto& hint : replacedHints)
        if (hint) hint->setActive(!silent);
}

std::string TutorialHints::shownText() const {
    return panel && panel->activeInHierarchy() && label ? label->text() : std::string();
}

// Tests run from the broadest mismatch to the narrowest: no port needed, port not in control,
// right page, no settled page, wrong page. Returning an empty text hides the panel, and an empty
// control name hides the outline.
TutorialHints::Situation TutorialHints::situation(const Hint& hint) {
    if (!hint.port) return {hint.text, hint.pointAt};
    if (!hint.port->hasControl()) {
        // The ship left (or never reached) the port the step happens in: back there first.
        if (!sailingBack_ && map) map->f_SetDestination(hint.port.get());
        // The flag makes the map take the destination once per departure, not every frame, so a
        // course the player sets afterwards is not overwritten. It is cleared when the port has
        // control again.
        sailingBack_ = true;
        return {withPort(sailBackText, *hint.port), {}, true};
    }
    sailingBack_ = false;
    const std::optional<PortMenuState> shown = shownPortMenuPage(*hint.port);
    const double now = engine().time().time;
    if (!hint.page || (shown && *shown == *hint.page)) {
        mismatchSince_ = -1.0;
        // From now on the hint's text survives short absences from its page, though without its
        // pointer.
        shownOnItsPage_ = true;
        return {hint.text, hint.pointAt};
    }
    // Between pages, or on another page for a moment: a hint that has shown stays (the player
    // stepped away), one that has not waits for the page before it to close.
    if (!shown) return {shownOnItsPage_ ? hint.text : std::string(), {}};
    // A negative value means no wrong page has been seen since the right one. With a delay of 1.5
    // s, a wrong page first seen at 10 s brings up the detour from 11.5 s on.
    if (mismatchSince_ < 0.0) mismatchSince_ = now;
    if (now - mismatchSince_ < detourDelaySeconds) return {shownOnItsPage_ ? hint.text : std::string(), {}};
    for (const TutorialDetour& detour : detours) {
        // Here shown holds a page, so a detour with an unknown page name never matches. The first
        // detour that fits both the page shown and the page wanted wins, so their order matters.
        if (portMenuStateNamed(detour.showing) != shown) continue;
        for (const std::string& toward : detour.toward)
            if (portMenuStateNamed(toward) == hint.page) return {detour.text, detour.pointAt, true};
    }
    return {backText, {}, true};
}

void TutorialHints::findNamesOnce() {
    // The whole object list is walked only once; objects created after that are not picked up.
    if (namesFound_) return;
    namesFound_ = true;
    // Hidden ones too: pages and panels show and hide as the game goes.
    auto named = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (auto& o : engine().objects()) {
        if (named(keepClearOf, o->name())) keepClear_.emplace_back(o.get());
        if (named(waitWhileShowing, o->name())) covering_.emplace_back(o.get());
    }
}

bool TutorialHints::coveredByPage() {
    findNamesOnce();
    // References are tested before use, because an object found earlier may have been destroyed
    // since.
    for (auto& page : covering_)
        if (page && ScreenMarkerLayout::isShown(*page)) return true;
    return false;
}

void TutorialHints::placePanel() {
    auto* rect = panel ? panel->getComponent<tw::ui::RectTransform>() : nullptr;
    if (!rect || !rect->canvas()) return;
    // Position and size are captured before the first change. Each frame starts again from them,
    // so shifts do not add up and the panel goes home once the way is free.
    if (!panelHome_) panelHome_ = rect->anchoredPosition();
    if (!panelSize_) panelSize_ = rect->sizeDelta();
    rect->setAnchoredPosition(*panelHome_);
    const float scale = rect->canvas()->scaleFactor();
    const tw::ui::Rect safe = ScreenMarkerLayout::safeArea(rect->canvas()->size() * scale);
    // As wide as the words on one line (never narrower than its own size), while the screen allows.
    const float oneLine = label ? label->preferredWidth() + kPanelPadding : 0.0f;
    // With an own width of 400 and 1000 available, a line needing 620 gives 620, one needing 300
    // gives 400 and one needing 1400 gives 1000. The inner max keeps the upper bound from falling
    // below the lower one, which std::clamp requires.
    rect->setSizeDelta({std::clamp(oneLine, panelSize_->x, std::max(panelSize_->x, safe.size().x / scale)), panelSize_->y});
    std::vector<tw::ui::Rect> obstacles;
    findNamesOnce();
    for (auto& o : keepClear_)
        if (o && ScreenMarkerLayout::isShown(*o)) obstacles.push_back(tw::ui::RectTransform::of(*o).screenRect());
    if (pointer && pointer->gameObject().activeInHierarchy()) obstacles.push_back(pointer->screenRect());
    if (cached_ && cached_->gameObject().activeInHierarchy()) obstacles.push_back(cached_->screenRect());
    std::vector<tw::ui::Rect> box{rect->screenRect()};
    // A copy, because arrange moves the rectangle in box and the shift is measured against this
    // one.
    const tw::ui::Rect home = box.front();
    std::vector<bool> shown;
    ScreenMarkerLayout::arrange(box, obstacles, safe, &shown);
    if (!shown.front()) return;  // no room anywhere: it stays where it is
    tw::ui::Rect& spot = box.front();
    if (std::abs(spot.center().x - home.center().x) > 0.5f) {
        // Moved aside by a panel: in the middle of the room left beside it.
        float left = safe.min.x, right = safe.max.x;
        for (const tw::ui::Rect& o : obstacles) {
            // Obstacles wholly above or below the panel's band, gap included, do not narrow the
            // room beside it.
            if (o.min.y >= spot.max.y + ScreenMarkerLayout::kGap || o.max.y <= spot.min.y - ScreenMarkerLayout::kGap) continue;
            if (o.max.x <= spot.min.x + 0.5f) left = std::max(left, o.max.x + ScreenMarkerLayout::kGap);
            if (o.min.x >= spot.max.x - 0.5f) right = std::min(right, o.min.x - ScreenMarkerLayout::kGap);
        }
        // If an obstacle ends at x 400, the gap is 10 and the safe area ends at 1000, the free
        // room runs from 410 to 1000 with its middle at 705. A panel centred at 600 then moves 105
        // to the right.
        const float shift = (left + right) * 0.5f - spot.center().x;
        spot.min.x += shift;
        spot.max.x += shift;
    }
    const glm::vec2 by = spot.center() - home.center();
    // Screen y grows downward and anchored y upward, hence the sign change; dividing by the scale
    // turns pixels into canvas units. A move 30 px down at scale 2 becomes -15.
    rect->setAnchoredPosition(*panelHome_ + glm::vec2(by.x, -by.y) / scale);
}

void TutorialHints::lateUpdate() {
    if (shown_ < 0) return;
    const Hint& hint = hints[static_cast<size_t>(shown_)];
    Situation now = situation(hint);
    // Done after situation has run, so the course back and the wrong-page timer keep working while
    // the hint is covered.
    if (coveredByPage()) now = {};  // the map, the summary or an offer is up: the hint waits
    if (panel) panel->setActive(!now.text.empty());
    // The replaced hints come back whenever this one has nothing to say, not only when the step
    // ends.
    silenceReplaced(!now.text.empty());
    if (label && label->text() != now.text) label->setText(now.text);
    if (gestures) gestures->setActive(!now.detour && !now.text.empty());
    point(now.pointAt);
    if (!now.text.empty()) placePanel();
}

tw::ui::RectTransform* TutorialHints::control(const std::string& name) {
    if (name != cachedName_) {
        cachedName_ = name;
        cached_ = nullptr;
        // Lets a new name be searched for at once instead of waiting out the interval left from
        // the previous one.
        nextLookup_ = 0.0;
    }
    if (name.empty()) return nullptr;
    // A cached control that has gone inactive is not returned from here but searched for again,
    // since another object of that name may now be the visible one.
    if (cached_ && cached_->gameObject().activeInHierarchy()) return cached_.get();
    const double now = engine().time().time;
    if (now < nextLookup_) return nullptr;
    nextLookup_ = now + kLookupInterval;
    tw::GameObject* object = engine().find(name);
    cached_ = object ? object->getComponent<tw::ui::RectTransform>() : nullptr;
    // May be an inactive control, so point checks the hierarchy itself before using it.
    return cached_.get();
}

tw::ui::Rect TutorialHints::pointerFrame(const tw::ui::Rect& box, float scale) {
    // The outline keeps a small gap around the control, narrower on a side where other
    // interface (a page's title) lies closer, and stays inside the safe area.
    const float full = (kPointerGap + kPointerStroke) * scale;
    // Each side starts at the full gap and can only shrink: with a full gap of 12 px and a title 5
    // px above the control, the top gap becomes 5 while the other sides stay at 12.
    float left = full, right = full, top = full, bottom = full;
    findNamesOnce();
    for (auto& o : keepClear_) {
        if (!o || !ScreenMarkerLayout::isShown(*o)) continue;
        const tw::ui::Rect other = tw::ui::RectTransform::of(*o).screenRect();
        // Sharing a range of y means the other element lies to the left or right; sharing a range
        // of x means it lies above or below. One that shares neither limits nothing.
        const bool acrossX = other.min.y < box.max.y && other.max.y > box.min.y;
        const bool acrossY = other.min.x < box.max.x && other.max.x > box.min.x;
        if (acrossX && acrossY) continue;  // the control's own panel, or the control itself
        if (acrossX && other.max.x <= box.min.x) left = std::min(left, box.min.x - other.max.x);
        if (acrossX && other.min.x >= box.max.x) right = std::min(right, other.min.x - box.max.x);
        if (acrossY && other.max.y <= box.min.y) top = std::min(top, box.min.y - other.max.y);
        if (acrossY && other.min.y >= box.max.y) bottom = std::min(bottom, other.min.y - box.max.y);
    }
    tw::ui::Rect frame{{box.min.x - left, box.min.y - top}, {box.max.x + right, box.max.y + bottom}};
    const tw::ui::Rect safe = ScreenMarkerLayout::safeArea(pointer->canvas()->size() * scale);
    frame.min = glm::max(frame.min, safe.min);
    // The outer max keeps the frame from turning inside out when the control lies beyond the safe
    // area; its size then falls to zero, not below.
    frame.max = glm::max(glm::min(frame.max, safe.max), frame.min);
    return frame;
}

void TutorialHints::point(const std::string& controlName) {
    tw::ui::RectTransform* target = control(controlName);
    const bool onScreen = target && target->canvas() && target->gameObject().activeInHierarchy();
    if (pointer) pointer->gameObject().setActive(onScreen);
    // Returning here also leaves the gestures where they were, as there is no control to place
    // them on.
    if (!onScreen) return;
    const tw::ui::Rect box = target->screenRect();
    if (pointer && pointer->canvas()) {
        const float scale = pointer->canvas()->scaleFactor();
        const tw::ui::Rect frame = pointerFrame(box, scale);
        // The frame is in pixels, while sizeDelta is in canvas units.
        pointer->setSizeDelta(frame.size() / scale);
        pointer->setScreenPosition(frame.center());
    }
    // The gesture shown plays over the control it is about, or just above it when the control
    // carries words (a dot sliding over "Drag to turn" hides them).
    bool worded = false;
    for (tw::ui::Text* text : target->gameObject().getComponentsInChildren<tw::ui::Text>())
        worded = worded || !text->text().empty();
    if (!gestures) return;
    const float scale = target->canvas()->scaleFactor();
    for (tw::Transform* child : gestures->transform().children()) {
        // Only the gestures switched on themselves are placed, whether or not their parent is
        // showing.
        if (!child->gameObject().activeSelf()) continue;
        auto* rect = child->gameObject().getComponent<tw::ui::RectTransform>();
        if (!rect) continue;
        glm::vec2 at = box.center();
        if (worded) {
            auto* gesture = child->gameObject().getComponent<GestureAnimation>();
            const float dotRadius = gesture && gesture->dot ? gesture->dot->sizeDelta().y * 0.5f : 0.0f;
            // The smaller y is the upper edge, so subtracting moves the gesture up. With that edge
            // at 500, a dot radius of 20, a gap and stroke of 10 together and scale 2, the centre
            // lands at 500 - 60 = 440.
            at.y = box.min.y - (dotRadius + kPointerGap + kPointerStroke) * scale;
        }
        rect->setScreenPosition(at);
    }
}

}  // namespace tide
