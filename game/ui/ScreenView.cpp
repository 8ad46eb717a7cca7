#include "game/ui/ScreenView.h"

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/UiTweens.h"

namespace tide {

void ScreenView::awake() {
    tw::ui::CanvasGroup* g = group();
    if (!g) {
        tw::Log::warning("Screen view has no canvas group to fade", this);
        return;
    }
    const bool shown = g->alpha == 1.0f;
    g->blocksRaycasts = shown;
    g->interactable = shown;
}

tw::ui::CanvasGroup* ScreenView::group() {
    if (!canvasGroup) canvasGroup = getComponent<tw::ui::CanvasGroup>();
    return canvasGroup.get();
}

void ScreenView::DoShow(std::function<void()> _onComplete) { fade(true, std::move(_onComplete)); }

void ScreenView::DoHide(std::function<void()> _onComplete) { fade(false, std::move(_onComplete)); }

void ScreenView::LetPointerThrough() {
    if (tw::ui::CanvasGroup* g = group()) {
        g->blocksRaycasts = false;
        g->interactable = false;
    }
}

void ScreenView::fade(bool show, std::function<void()> onComplete) {
    tw::ui::CanvasGroup* g = group();
    if (!g) return;
    // An earlier fade is left to finish: both last the same, so the newer one ends last and
    // leaves its state, and every caller still hears its completion.
    tw::Ref<tw::ui::CanvasGroup> target(g);
    uitween::fadeAlpha(*g, show ? 0.0f : 1.0f, show ? 1.0f : 0.0f, kFadeSeconds)
        .onComplete([target, show, done = std::move(onComplete)] {
            if (tw::ui::CanvasGroup* group = target.get()) {
                group->blocksRaycasts = show;
                group->interactable = show;
            }
            if (done) done();
        });
}

}  // namespace tide
