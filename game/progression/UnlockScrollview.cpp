/*
 * Sends the snapping list to page 3, if a list is set.
 */
#include "game/progression/UnlockScrollview.h"

#include "engine/ui/SnapScrollView.h"

namespace tide {

void UnlockScrollview::DoGoToPageThree() {
    if (tw::ui::SnapScrollView* list = ch.get()) list->goToPage(3);
}

}  // namespace tide
