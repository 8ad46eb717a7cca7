/*
 * Schedules one delayed pass from start that marks its own rectangle for a rebuild and then
 * repeats the horizontal layout steps.
 */
#include "game/ui/ManuallyUpdateLayoutGroup.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace tide {
namespace {
constexpr const char* kRefresh = "ManualLayoutRefresh";
}

void ManuallyUpdateLayoutGroup::start() {
    invoke(kRefresh, [this] { refresh(); }, kDelaySeconds);
}

// The child's fitter runs before the group's width pass, so the pass follows the child's resizing.
// Either reference may be empty.
void ManuallyUpdateLayoutGroup::refresh() {
    tw::ui::LayoutRebuilder::markForRebuild(tw::ui::RectTransform::of(gameObject()));
    if (tw::ui::ContentSizeFitter* fitter = childContentSizeFitter.get()) fitter->setLayoutHorizontal();
    if (tw::ui::HorizontalLayoutGroup* group = myLayoutGroup.get()) group->calculateLayoutInputHorizontal();
}

}  // namespace tide
