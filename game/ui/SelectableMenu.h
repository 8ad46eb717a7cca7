#pragma once
// A row of images of which exactly one shows as chosen: tabs, or the options of a setting.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tide {

class SelectableImage;

class SelectableMenu : public tw::Component {
public:
    std::vector<tw::Ref<SelectableImage>> menubuttons;

    /// An index outside the row leaves none chosen.
    void SelectItem(int nr);
    void SelectItem(SelectableImage* selected);
    /// The index shown as chosen, or -1.
    int selectedIndex() const;
};

}  // namespace tide
