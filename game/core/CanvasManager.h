#pragma once
// Switches the five top-level interface canvases on and off by identifier.
#include <string_view>

#include "game/core/Singleton.h"

namespace tide {

class CanvasManager : public Singleton<CanvasManager> {
public:
    enum class CANVAS { GLOBAL = 0, SHOP = 1, MAINMENU = 2, PORTCONTROL = 3, SCORE = 4 };

    tw::Ref<tw::GameObject> globalCanvas;
    tw::Ref<tw::GameObject> shopCanvas;
    tw::Ref<tw::GameObject> mainMenuCanvas;
    tw::Ref<tw::GameObject> portControlCanvas;
    tw::Ref<tw::GameObject> scoreCanvas;

    void start() override;
    /// A value outside the five does nothing.
    void DoOpenCanvas(CANVAS target);
    void DoCloseCanvas(CANVAS target);
    /// Opens the canvas named like a value ("PORTCONTROL"); logs and ignores any other text.
    void DoOpenCanvas(std::string_view targetCanvas);

private:
    tw::GameObject* canvasFor(CANVAS target) const;
};

}  // namespace tide
