/*
 * Builds the money counter, its pool of flying amount labels and the coin sound, and wires them
 * all to one MoneyAnimator. The screen is registered under "Money" during static initialisation,
 * so opening that name on a canvas runs the build and hands the animator to the game manager.
 * Nothing is animated or played here; the parts are only prepared for the animator to start.
 */
#include "game/content/MoneyDisplay.h"
#include "game/content/screens/ScreenRegistry.h"
#include "game/port/GameManager.h"

#include <cassert>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/audio/GameClips.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/MoneyAnimator.h"
#include "engine/ui/Image.h"
#include "game/ui/UiTweens.h"
#include "game/ui/ScreenLoader.h"
#include "game/util/IncrementToNr.h"

namespace tide {
namespace {

using tw::ui::RectTransform;

// A won amount rises from below into place under the counter, then fades before it is put away
// (3 s after it appeared).
constexpr glm::vec2 kFlyRise{0.0f, 85.0f};  // canvas units from where its layout puts it
constexpr float kFlySeconds = 0.8f;
// Started together with the rise, the label stands still from 0.8 s to 2.2 s and is fully faded at
// 2.9 s, just inside the 3 s.
constexpr float kFadeDelaySeconds = 2.2f;
constexpr float kFadeSeconds = 0.7f;

// Returns the component so that the caller can add an ease or a delay. Values travel as four
// floats whatever the channel: a position fills the first two, an alpha is repeated in all four.
tw::TweenAnimation& animation(tw::GameObject& object, tw::TweenChannel channel, glm::vec4 from, glm::vec4 to,
                              float seconds) {
    auto& a = object.addComponent<tw::TweenAnimation>();
    a.channel = std::move(channel);
    a.from = from;
    a.to = to;
    a.duration = seconds;
    a.autoplay = false;  // the animator plays it
    return a;
}

// Gives null when the layout has no such template or the template carries no text.
tw::ui::Text* flyingLabel(tw::Engine& engine, tw::ui::BuiltScreen& screen, int index) {
    RectTransform* r = screen.instantiate(engine, "MoneyFlyLabel", "MoneyFlyLabel " + std::to_string(index));
    auto* text = r ? r->gameObject().getComponent<tw::ui::Text>() : nullptr;
    if (!text) return nullptr;
    // The fade works on this group's alpha, so the label needs one; with raycasts off, a passing
    // label does not take clicks meant for what lies beneath it.
    r->gameObject().addComponent<tw::ui::CanvasGroup>().blocksRaycasts = false;
    // The layout's position is the start of the rise, not its end: a label laid out at y = -100
    // comes to rest at y = -15.
    const glm::vec2 from = r->anchoredPosition();
    animation(r->gameObject(), uitween::anchoredPositionChannel(), glm::vec4(from, 0, 0),
              glm::vec4(from + kFlyRise, 0, 0), kFlySeconds)
        .ease = tw::Ease::QuadOut;
    animation(r->gameObject(), uitween::canvasGroupAlphaChannel(), glm::vec4(1.0f), glm::vec4(0.0f), kFadeSeconds)
        .delay = kFadeDelaySeconds;
    return text;
}

}  // namespace

MoneyAnimator& buildMoneyDisplay(tw::Engine& engine, RectTransform& parent, int poolSize) {
    assert(poolSize > 0);
    tw::ui::BuiltScreen screen = loadScreen(engine, "ui/Money", &parent, {});
    RectTransform* display = screen.find("MoneyDisplay");
    // A broken layout still gives the game manager an animator to talk to.
    tw::GameObject& owner = display ? display->gameObject() : screen.root->gameObject();
    auto& animator = owner.addComponent<MoneyAnimator>();

    // Without a counter in the layout the animator gets no incrementer, yet labels and sound are
    // still set up.
    if (RectTransform* counterRect = screen.find("MoneyCounter")) {
        auto& counter = counterRect->gameObject().addComponent<IncrementToNr>();
        counter.txt_el = counterRect->gameObject().getComponent<tw::ui::Text>();
        counter.SetScore(0, "$");
        animator.toNrincrementer = &counter;
    }
    // Labels that could not be made are left out, so the pool can hold fewer than poolSize entries
    // and never a null one.
    for (int i = 0; i < poolSize; ++i)
        if (tw::ui::Text* label = flyingLabel(engine, screen, i)) animator.arr_tweeners.emplace_back(label);

    auto& loop = owner.addComponent<tw::AudioSource>();
    // With no audio system the source simply has no clip; the animator is given it either way.
    if (tw::AudioSystem* audio = tw::AudioSystem::of(engine)) loop.setClip(audio->clip(clipname::coinCount));
    loop.setLoop(true);
    animator.coinloop = &loop;
    screen.root->gameObject().setActive(true);
    return animator;
}

namespace {

// The constant exists for its initialiser, which registers the builder before any screen is opened
// by name. Given no canvas, the builder makes nothing and leaves the manager's pointer as it was.
const bool registered = registerScreen("Money", [](ScreenBuild& build, tw::GameObject* canvas) {
    if (canvas) build.manager.cl_scoreIncreaser = &buildMoneyDisplay(build.engine, tw::ui::RectTransform::of(*canvas));
});

}  // namespace
}  // namespace tide
