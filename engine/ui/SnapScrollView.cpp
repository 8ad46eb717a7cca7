/*
 * Slides a content rectangle sideways inside its viewport so that one page at a time comes to
 * rest. Page requests and finished drags meet in goToPage, which clamps the index, announces a
 * change, works out the resting x and either writes it or starts a glide that update() advances.
 * Pages are counted and measured afresh on every call, so an index follows the currently active
 * children.
 */
#include "engine/ui/SnapScrollView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace tw::ui {
namespace {

float easeInOutSine(float t) { return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t); }

}  // namespace

int SnapScrollView::pageCount() const {
    const RectTransform* c = content.get();
    if (!c) return 0;
    int n = 0;
    for (Transform* t : c->transform().children())
        if (t->gameObject().activeSelf() && t->gameObject().getComponent<RectTransform>()) ++n;
    return n;
}

RectTransform* SnapScrollView::pageAt(int index) const {
    const RectTransform* c = content.get();
    if (!c) return nullptr;
    int n = 0;
    for (Transform* t : c->transform().children()) {
        if (!t->gameObject().activeSelf()) continue;
        auto* r = t->gameObject().getComponent<RectTransform>();
        // The index advances only for active children with a RectTransform, the same filter as
        // pageCount(), so both agree on numbering.
        if (r && n++ == index) return r;
    }
    return nullptr;
}

// Measures the page's centre in the viewport's space and adds the missing shift to the present x.
// With the viewport centre at 200, the page centre at 500 and x at -100, the shift is -300 and the
// result -400.
float SnapScrollView::contentXFor(int index) const {
    RectTransform* c = content.get();
    RectTransform* page = pageAt(index);
    if (!c || !page) return 0.0f;
    const RectTransform& viewport = RectTransform::of(gameObject());
    const Rect viewRect = viewport.rect();
    const RectPlacement contentPlace = c->placeIn(viewRect);
    const RectPlacement pagePlace = page->placeIn(contentPlace.rect);
    const glm::vec4 centreInContent = pagePlace.toParent * glm::vec4(pagePlace.rect.center(), 0.0f, 1.0f);
    const glm::vec4 centreInView = contentPlace.toParent * centreInContent;
    // The anchored x moves the content one for one in the viewport's space.
    float shift = viewRect.center().x - centreInView.x;
    if (keepFilled) {
        const float left = (contentPlace.toParent * glm::vec4(contentPlace.rect.min, 0.0f, 1.0f)).x;
        const float right = (contentPlace.toParent * glm::vec4(contentPlace.rect.max, 0.0f, 1.0f)).x;
        if (right - left <= viewRect.size().x)
            shift = viewRect.center().x - (left + right) * 0.5f;
        else
            shift = std::clamp(shift, viewRect.max.x - right, viewRect.min.x - left);
    }
    return c->anchoredPosition().x + shift;
}

int SnapScrollView::nearestPage() const {
    const RectTransform* c = content.get();
    if (!c) return 0;
    const float x = c->anchoredPosition().x;
    int best = 0;
    float bestDistance = INFINITY;
    for (int i = 0, n = pageCount(); i < n; ++i) {
        const float d = std::abs(contentXFor(i) - x);
        // Strictly less, so the lowest index wins when pages share a resting x, as clamped end
        // pages can.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void SnapScrollView::setCurrent(int page) {
    if (page == currentPage_) return;
    // Stored before raising, so a listener reading currentPage() sees the new page; the content
    // has not moved yet.
    currentPage_ = page;
    onPageChanged.raise(page);
}

void SnapScrollView::setContentX(float x) {
    RectTransform* c = content.get();
    if (!c) return;
    glm::vec2 p = c->anchoredPosition();
    p.x = x;
    c->setAnchoredPosition(p);
}

void SnapScrollView::goToPage(int page) { goToPage(page, jump, glideTime); }

void SnapScrollView::goToPage(int page, bool jumpThere, float seconds) {
    const int n = pageCount();
    if (n == 0 || !content) return;
    page = std::clamp(page, 0, n - 1);
    setCurrent(page);
    const float target = contentXFor(page);
    // Zero seconds must jump, as update() divides by the duration.
    if (jumpThere || seconds <= 0.0f) {
        gliding_ = false;
        setContentX(target);
        return;
    }
    gliding_ = true;
    glideFrom_ = content->anchoredPosition().x;
    glideTo_ = target;
    glideElapsed_ = 0.0f;
    glideDuration_ = seconds;
}

void SnapScrollView::update() {
    if (!gliding_ || dragging_) return;
    const Time& time = engine().time();
    glideElapsed_ += float(useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    // Capped at 1, where the easing also gives 1, so a long frame lands exactly on the target.
    const float t = std::min(glideElapsed_ / glideDuration_, 1.0f);
    setContentX(glideFrom_ + (glideTo_ - glideFrom_) * easeInOutSine(t));
    if (t >= 1.0f) gliding_ = false;
}

void SnapScrollView::onBeginDrag(PointerEventData& eventData) {
    if (!content) return;
    eventData.use();
    dragging_ = true;
    gliding_ = false;
    dragStartX_ = content->anchoredPosition().x;
    dragStartPage_ = currentPage_;
}

void SnapScrollView::onDrag(PointerEventData& eventData) {
    if (!dragging_ || !content) return;
    eventData.use();
    // Window pixels to the viewport's units along x.
    const glm::mat4 m = RectTransform::of(gameObject()).localToPixels();
    // The length of the x axis in pixels holds under rotation too. At 2 pixels per unit, a 10
    // pixel move shifts the content by 5.
    const float pixelsPerUnit = glm::length(glm::vec2(m[0]));
    if (pixelsPerUnit <= 0.0f) return;
    setContentX(content->anchoredPosition().x + eventData.delta.x / pixelsPerUnit);
}

void SnapScrollView::onEndDrag(PointerEventData& eventData) {
    if (!dragging_) return;
    eventData.use();
    dragging_ = false;
    const int n = pageCount();
    if (n == 0 || !content) return;
    int page = nearestPage();
    const float dragged = content->anchoredPosition().x - dragStartX_;
    const float pageWidth = n > 1 ? std::abs(contentXFor(1) - contentXFor(0)) : RectTransform::of(gameObject()).width();
    // With pages 400 apart and a fraction of 0.15, a drag of -80 passes the 60 needed and advances
    // a page even though the starting one is still nearest. goToPage clamps the result at the
    // ends.
    if (page == dragStartPage_ && std::abs(dragged) >= swipeFraction * pageWidth)
        page += dragged < 0.0f ? 1 : -1;  // content moved left: the next page
    goToPage(page, glideTime <= 0.0f, glideTime);
}

}  // namespace tw::ui
