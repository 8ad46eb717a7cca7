/*
 * Offers two ways to animate interface values. The tween functions capture a raw pointer to the
 * element, which is sound only because that element is also passed as the tween's owner. The
 * channels hold no element: they look up the component on the given object at each read or write,
 * so one channel suits any object.
 */
#include "game/ui/UiTweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace tide::uitween {

tw::TweenHandle fadeAlpha(tw::ui::CanvasGroup& group, float alpha, float seconds) {
    tw::ui::CanvasGroup* g = &group;
    return tw::Tween::to<float>(group, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, seconds);
}

// Needs no getter, since the start is given; the current alpha is overwritten.
tw::TweenHandle fadeAlpha(tw::ui::CanvasGroup& group, float from, float to, float seconds) {
    tw::ui::CanvasGroup* g = &group;
    return tw::Tween::fromTo<float>(group, [g](float a) { g->alpha = a; }, from, to, seconds);
}

tw::TweenHandle fadeAlpha(tw::ui::Graphic& graphic, float alpha, float seconds) {
    tw::ui::Graphic* g = &graphic;
    return tw::Tween::to<float>(graphic, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha,
                                seconds);
}

tw::TweenHandle moveAnchoredX(tw::ui::RectTransform& rect, float x, float seconds) {
    tw::ui::RectTransform* r = &rect;
    // The setter reads y afresh at each write, so a change made to y during the tween is kept.
    return tw::Tween::to<float>(
        rect, [r] { return r->anchoredPosition().x; },
        [r](float v) { r->setAnchoredPosition({v, r->anchoredPosition().y}); }, x, seconds);
}

tw::TweenChannel anchoredPositionChannel() {
    tw::TweenChannel c;
    c.name = "anchoredPosition";
    c.read = [](tw::GameObject& o) {
        auto* r = o.getComponent<tw::ui::RectTransform>();
        return r ? glm::vec4(r->anchoredPosition(), 0.0f, 0.0f) : glm::vec4(0.0f);
    };
    c.write = [](tw::GameObject& o, glm::vec4 v) {
        if (auto* r = o.getComponent<tw::ui::RectTransform>()) r->setAnchoredPosition({v.x, v.y});
    };
    return c;
}

// Only x carries the alpha; the other three components are ignored on writing and read as 0.
tw::TweenChannel canvasGroupAlphaChannel() {
    tw::TweenChannel c;
    c.name = "canvasGroupAlpha";
    c.read = [](tw::GameObject& o) {
        auto* g = o.getComponent<tw::ui::CanvasGroup>();
        return glm::vec4(g ? g->alpha : 1.0f, 0.0f, 0.0f, 0.0f);
    };
    c.write = [](tw::GameObject& o, glm::vec4 v) {
        if (auto* g = o.getComponent<tw::ui::CanvasGroup>()) g->alpha = v.x;
    };
    return c;
}

}  // namespace tide::uitween
