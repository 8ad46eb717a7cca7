/*
 * Decides each frame what the running step's hint says and which control it points at. The step
 * signals only select a hint; lateUpdate then asks situation for the text, the control and whether
 * this is a detour, and applies the answer to the panel, the ring and the gestures. The port comes
 * before the page: the menu page is compared only once the ship is at the step's port. Control
 * lookups by name are cached and throttled, because they would otherwise run every frame.
 */
#include "game/tutorial/TutorialHints.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/map/Map.h"
#include "game/port/Port.h"
#include "game/port/menu/PortMenuController.h"
#include "game/tutorial/TutorialSettings.h"

namespace tide {
namespace {

// The names must match the page names in the tutorial settings exactly; another spelling yields no
// page.
constexpr std::array<std::pair<const char*, PortMenuState>, 5> kPages{{
    {"Overview", PortMenuState::Overview},
    {"OrderSelection", PortMenuState::OrderSelection},
    {"OrderItemSelection", PortMenuState::OrderItemSelection},
    {"ItemPlacing", PortMenuState::ItemPlacing},
    {"ItemSelection", PortMenuState::ItemSelection},
}};

constexpr double kLookupInterval = 0.25;  // s between searches for a control not on screen

std::string withPort(std::string text, const Port& port) {
    const std::string key = "{port}";
    // Only the first "{port}" is replaced, and a text without it comes back unchanged. "Sail back
    // to {port} to go on" for an object named "Harbour" gives "Sail back to Harbour to go on".
    if (size_t at = text.find(key); at != std::string::npos) text.replace(at, key.size(), port.gameObject().name());
    return text;
}

}  // namespace

std::optional<PortMenuState> portMenuStateNamed(const std::string& name) {
    for (auto& [text, state] : kPages)
        if (name == text) return state;
    return std::nullopt;
}

std::optional<PortMenuState> shownPortMenuPage(const Port& port) {
    const PortMenuController* menu = port.menuController.get();
    // A pending page change counts as no page, so a menu in transition is not taken for the wrong
    // page.
    if (!port.hasControl() || !menu || !menu->activeState || menu->changePending()) return std::nullopt;
    for (auto& [state, page] : menu->portMenuStateObjects)
        if (page == menu->activeState) return state;
    return std::nullopt;
}

void TutorialHints::showStep(int index) {
    // An index outside the list selects no hint, which lateUpdate relies on when it indexes hints.
    shown_ = index >= 0 && index < static_cast<int>(hints.size()) ? index : -1;
    sailingBack_ = false;
    mismatchSince_ = -1.0;
}

void TutorialHints::hideStep(int index) {
    // A late end signal from an earlier step must not hide the hint of the step now shown.
    if (index != shown_) return;
    shown_ = -1;
    if (panel) panel->setActive(false);
    if (pointer) pointer->gameObject().setActive(false);
    silenceReplaced(false);
}

void TutorialHints::silenceReplaced(bool silent) {
    for (auto& text : replacedTexts)
        if (text) text->setEnabled(!silent);
}

std::string TutorialHints::shownText() const {
    return panel && panel->activeInHierarchy() && label ? label->text() : std::string();
}

TutorialHints::Situation TutorialHints::situation(const Hint& hint) {
    if (!hint.port) return {hint.text, hint.pointAt};
    if (!hint.port->hasControl()) {
        // The ship left (or never reached) the port the step happens in: back there first.
        if (!sailingBack_ && map) map->f_SetDestination(hint.port.get());
        sailingBack_ = true;
        return {withPort(sailBackText, *hint.port), {}, true};
    }
    sailingBack_ = false;
    const std::optional<PortMenuState> shown = shownPortMenuPage(*hint.port);
    const double now = engine().time().time;
    // No page up counts as a match, so the step's own hint stays and the mismatch clock restarts.
    if (!hint.page || !shown || *shown == *hint.page) {
        mismatchSince_ = -1.0;
        return {hint.text, hint.pointAt};
    }
    if (mismatchSince_ < 0.0) mismatchSince_ = now;
    // With a delay of 1.5 s, a mismatch first seen at 10.0 keeps the step's text until 11.5,
    // without the ring, as its control belongs to another page.
    if (now - mismatchSince_ < detourDelaySeconds) return {hint.text, {}};
    for (const TutorialDetour& detour : detours) {
        // The first detour for the shown page that leads toward the step's page wins. An unknown
        // page name gives no state, so it matches neither comparison, and backText is the
        // fallback.
        if (portMenuStateNamed(detour.showing) != shown) continue;
        for (const std::string& toward : detour.toward)
            if (portMenuStateNamed(toward) == hint.page) return {detour.text, detour.pointAt, true};
    }
    return {backText, {}, true};
}

void TutorialHints::lateUpdate() {
    if (shown_ < 0) return;
    const Hint& hint = hints[static_cast<size_t>(shown_)];
    const Situation now = situation(hint);
    if (panel) panel->setActive(!now.text.empty());
    silenceReplaced(!now.text.empty());
    // The text is set only when it differs, so an unchanged hint does not touch the label each
    // frame.
    if (label && label->text() != now.text) label->setText(now.text);
    if (gestures) gestures->setActive(!now.detour);
    point(now.pointAt);
}

tw::ui::RectTransform* TutorialHints::control(const std::string& name) {
    if (name != cachedName_) {
        cachedName_ = name;
        cached_ = nullptr;
        // Zero lets a new name be searched for at once instead of waiting out the previous name's
        // interval.
        nextLookup_ = 0.0;
    }
    if (name.empty()) return nullptr;
    if (cached_ && cached_->gameObject().activeInHierarchy()) return cached_.get();
    const double now = engine().time().time;
    // A control missing at 10.0 is searched for again from 10.25; until then the answer is none.
    if (now < nextLookup_) return nullptr;
    nextLookup_ = now + kLookupInterval;
    tw::GameObject* object = engine().find(name);
    cached_ = object ? object->getComponent<tw::ui::RectTransform>() : nullptr;
    return cached_.get();
}

void TutorialHints::point(const std::string& controlName) {
    tw::ui::RectTransform* target = control(controlName);
    // A lookup may return an inactive control, so visibility is checked again here.
    const bool onScreen = target && target->canvas() && target->gameObject().activeInHierarchy();
    if (pointer) pointer->gameObject().setActive(onScreen);
    if (!onScreen) return;
    const tw::ui::Rect box = target->screenRect();
    if (pointer && pointer->canvas()) {
        const float scale = pointer->canvas()->scaleFactor();
        // The box is in screen pixels, the ring in canvas units: 200 pixels at scale 2 make 100
        // units, plus 40 in all, which leaves 20 on each side.
        pointer->setSizeDelta(box.size() / scale + glm::vec2(40.0f));  // canvas units round it
        pointer->setScreenPosition(box.center());
    }
    // The gesture shown plays over the control it is about.
    if (gestures)
        for (tw::Transform* child : gestures->transform().children())
            if (child->gameObject().activeSelf())
                if (auto* rect = child->gameObject().getComponent<tw::ui::RectTransform>()) rect->setScreenPosition(box.center());
}

}  // namespace tide
