#pragma once
// A horizontal list that rests on whole pages: its content (a child of this viewport element)
// holds one page per active child, laid out side by side (a horizontal layout group does it).
// Going to a page moves the content so that page's centre sits on the viewport's centre, at once
// or gliding over a given time with an ease in and out. Dragging moves the content with the
// finger; letting go glides to the nearest page, or to the next one in the drag's direction when
// the drag went at least `swipeFraction` of a page. Put a graphic on the viewport (it may be
// transparent) or on the pages so the drag has something to start on.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace tw::ui {

class RectTransform;

class SnapScrollView : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<RectTransform> content;
    bool jump = false;           // go to pages at once rather than gliding
    float glideTime = 0.3f;      // s
    float swipeFraction = 0.15f; // of a page's width
    bool useUnscaledTime = true; // glides ignore the game's time scale
    /// The content never leaves part of the viewport empty at its ends: pages near an end rest
    /// off the middle, and content narrower than the viewport stays centred in it.
    bool keepFilled = false;
    /// The page it is going to or resting on, when that changes.
    Event<int> onPageChanged;

    int pageCount() const;
    int currentPage() const { return currentPage_; }
    bool isGliding() const { return gliding_; }

    /// With its own jump setting and glide time.
    void goToPage(int page);
    /// Jumps, or glides over `seconds` (0 jumps too).
    void goToPage(int page, bool jumpThere, float seconds);
    void nextPage() { goToPage(currentPage_ + 1); }
    void previousPage() { goToPage(currentPage_ - 1); }

    void onBeginDrag(PointerEventData& eventData) override;
    void onDrag(PointerEventData& eventData) override;
    void onEndDrag(PointerEventData& eventData) override;
    void update() override;

private:
    RectTransform* pageAt(int index) const;
    /// The content's anchored x that centres page `index` in the viewport.
    float contentXFor(int index) const;
    int nearestPage() const;
    void setCurrent(int page);
    void setContentX(float x);

    int currentPage_ = 0;
    bool gliding_ = false;
    bool dragging_ = false;
    float glideFrom_ = 0.0f, glideTo_ = 0.0f, glideElapsed_ = 0.0f, glideDuration_ = 0.0f;
    float dragStartX_ = 0.0f;
    int dragStartPage_ = 0;
};

}  // namespace tw::ui
