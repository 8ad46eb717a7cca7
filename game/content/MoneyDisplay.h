#pragma once
// Builds the money display for the score canvas: the counting label at the top right, a pool of
// labels that fly in with the amount won (each with its move and fade animations, inactive until
// used) and the coin-count loop. The game manager reaches it as its score animator.
namespace tw {
class Engine;
}
namespace tw::ui {
class RectTransform;
}

namespace tide {

class MoneyAnimator;

/// Makes the display under `parent` (the score canvas's rectangle) and returns its animator.
/// `poolSize` labels can fly at once; a further one takes over the oldest.
MoneyAnimator& buildMoneyDisplay(tw::Engine& engine, tw::ui::RectTransform& parent, int poolSize = 3);

}  // namespace tide
