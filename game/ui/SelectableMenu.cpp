/*
 * Clears the whole row before colouring one image, so an earlier choice does not linger. The
 * choice is not stored; selectedIndex recovers it from the images' colours.
 */
#include "game/ui/SelectableMenu.h"

#include "game/ui/SelectableImage.h"

namespace tide {

void SelectableMenu::SelectItem(int nr) {
    for (auto& image : menubuttons)
        if (image) image->DeSelect();
    // With three buttons, 3 or -1 fails here and the row stays cleared.
    if (nr >= 0 && nr < static_cast<int>(menubuttons.size()) && menubuttons[static_cast<size_t>(nr)])
        menubuttons[static_cast<size_t>(nr)]->Select();
}

void SelectableMenu::SelectItem(SelectableImage* selected) {
    for (auto& image : menubuttons)
        if (image) image->DeSelect();
    if (selected) selected->Select();
}

int SelectableMenu::selectedIndex() const {
    for (size_t i = 0; i < menubuttons.size(); ++i)
        if (menubuttons[i] && menubuttons[i]->isSelected()) return static_cast<int>(i);
    return -1;
}

}  // namespace tide
