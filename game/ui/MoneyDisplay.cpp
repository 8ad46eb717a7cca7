/*
 * Builds the money display in code and returns the MoneyAnimator that drives it. The display hangs
 * from the parent's top-right corner and holds a dark panel, the counter and a pool of hidden
 * labels, with the coin loop's audio source on the display itself. Each label carries a rise and a
 * fade that do not play by themselves; MoneyAnimator::IncreaseScore starts both together, so the
 * times here must fit its timeline.
 */
#include "game/ui/MoneyDisplay.h"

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
#include "engine/ui/Sprites.h"
#include "game/ui/UIColors.h"
#include "game/ui/UiTweens.h"
#include "game/util/IncrementToNr.h"

namespace tide {
namespace {

using tw::ui::RectTransform;

constexpr glm::vec2 kDisplaySize{520.0f, 80.0f};     // canvas units
constexpr glm::vec2 kDisplayOffset{-40.0f, -30.0f};  // from the parent's top-right corner
constexpr float kCounterFontSize = 60.0f;
constexpr float kFlyFontSize = 40.0f;
// A won amount rises from below into place under the counter, then fades before it is put away
// (3 s after it appeared).
constexpr glm::vec2 kFlyFrom{0.0f, -170.0f};
// The display is 80 high, so a label comes to rest with its top 5 units below it, level with the
// panel's lower edge.
constexpr glm::vec2 kFlyTo{0.0f, -85.0f};
// Shorter than the animator's 1 s lead, so the label is in place before the count starts.
constexpr float kFlySeconds = 0.8f;
// The fade ends at 2.2 + 0.7 = 2.9 s, just before the animator hides the label at 3 s; a longer
// one would be cut off.
constexpr float kFadeDelaySeconds = 2.2f;
constexpr float kFadeSeconds = 0.7f;

// With both anchors and the pivot on the same corner, the size delta is the plain size and the
// anchored position is the offset between the two top-right corners.
RectTransform& topRight(tw::Engine& engine, const std::string& name, RectTransform& parent, glm::vec2 size) {
    RectTransform& r = RectTransform::create(engine, name, &parent);
    r.setAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    r.setPivot({1.0f, 1.0f});
    r.setSizeDelta(size);
    return r;
}

tw::ui::Text& label(RectTransform& r, float fontSize, tw::Color color) {
    auto& text = r.gameObject().addComponent<tw::ui::Text>();
    text.style.fontSize = fontSize;
    text.style.alignment = tw::ui::TextAnchor::MiddleRight;
    text.color = color;
    return text;
}

// Returns the animation so that the caller can add what differs, an ease or a delay.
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

tw::ui::Text& flyingLabel(tw::Engine& engine, RectTransform& display, int index) {
    RectTransform& r = topRight(engine, "MoneyFlyLabel " + std::to_string(index), display, {kDisplaySize.x, 60.0f});
    r.setAnchoredPosition(kFlyFrom);
    tw::ui::Text& text = label(r, kFlyFontSize, UIColors::good);
    // The fade below works on this group's alpha, so the label needs one of its own.
    r.gameObject().addComponent<tw::ui::CanvasGroup>().blocksRaycasts = false;
    animation(r.gameObject(), uitween::anchoredPositionChannel(), glm::vec4(kFlyFrom, 0, 0), glm::vec4(kFlyTo, 0, 0),
              kFlySeconds)
        .ease = tw::Ease::QuadOut;
    animation(r.gameObject(), uitween::canvasGroupAlphaChannel(), glm::vec4(1.0f), glm::vec4(0.0f), kFadeSeconds)
        .delay = kFadeDelaySeconds;
    r.gameObject().setActive(false);
    return text;
}

}  // namespace

MoneyAnimator& buildMoneyDisplay(tw::Engine& engine, RectTransform& parent, int poolSize) {
    assert(poolSize > 0);
    RectTransform& display = topRight(engine, "MoneyDisplay", parent, kDisplaySize);
    display.setAnchoredPosition(kDisplayOffset);
    auto& animator = display.gameObject().addComponent<MoneyAnimator>();

    // A dark pill behind the balance keeps it readable over sky and sea.
    RectTransform& panel = topRight(engine, "MoneyPanel", display, {360.0f, kDisplaySize.y + 10.0f});
    // The panel is 90 high against the display's 80, so raising it by 5 leaves 5 above and 5
    // below. Its left edge lies 360 - 28 = 332 units from the display's right edge.
    panel.setAnchoredPosition({28.0f, 5.0f});  // a margin right of the digits
    auto& panelImage = panel.gameObject().addComponent<tw::ui::Image>();
    panelImage.color = tw::hexColor(0x10222e, 0.55f);
    panelImage.sprite = tw::ui::Sprites::roundedRect();
    panelImage.raycastTarget = false;

    RectTransform& counterRect = RectTransform::create(engine, "MoneyCounter", &display);
    counterRect.stretchToParent();
    auto& counter = counterRect.gameObject().addComponent<IncrementToNr>();
    counter.txt_el = &label(counterRect, kCounterFontSize, tw::Color(1.0f));
    counter.SetScore(0, "$");
    animator.toNrincrementer = &counter;

    for (int i = 0; i < poolSize; ++i) animator.arr_tweeners.emplace_back(&flyingLabel(engine, display, i));

    auto& loop = display.gameObject().addComponent<tw::AudioSource>();
    // Without an audio system the source stays without a clip, and the rest of the display is
    // still built.
    if (tw::AudioSystem* audio = tw::AudioSystem::of(engine)) loop.setClip(audio->clip(clipname::coinCount));
    loop.setLoop(true);
    animator.coinloop = &loop;
    return animator;
}

}  // namespace tide
