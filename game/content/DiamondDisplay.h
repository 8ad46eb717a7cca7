#pragma once
// Builds the diamond display beside the money on the score canvas (layout "ui/Diamonds"): the
// diamond symbol and a count that follows the balance.
namespace tw {
class Engine;
}
namespace tw::ui {
class RectTransform;
}

namespace tide {

class DiamondUIEventHandler;

DiamondUIEventHandler* buildDiamondDisplay(tw::Engine& engine, tw::ui::RectTransform& parent);

}  // namespace tide
