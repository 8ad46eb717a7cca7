#pragma once
// Runs the layout passes over a branch of the interface. The interface system lays out, once a
// frame, only the branches whose layout inputs changed (LayoutWatch); call forceRebuild when code
// needs the sizes at once (after filling a list, before reading its width). Rebuilding a
// rectangle rebuilds from the highest parent whose layout group places it, so the sizes it asks
// for reach the group above.
#include <cstddef>

namespace tw::ui {

class RectTransform;

namespace LayoutRebuilder {
/// Lays out the branch that `rect` belongs to now.
void forceRebuild(RectTransform& rect);
/// Where a layout of `rect` starts: the highest parent whose layout group places it.
RectTransform& branchRoot(RectTransform& rect);
/// Lays out `root` and everything below it, exactly that branch; returns how many active
/// elements that branch holds.
size_t rebuildBranch(RectTransform& root);
/// Asks for a layout before the next drawing. The interface system sees for itself what
/// changed, so this needs no bookkeeping; it is here for code that says when its content changed.
inline void markForRebuild(RectTransform& /*rect*/) {}
}  // namespace LayoutRebuilder

}  // namespace tw::ui
