#pragma once
// The docking progress bar on screen ("ui/Docking"): a slider on its own canvas, hidden until a
// ship waits in a docking area. All docking areas share the one bar.
namespace tw {
class Engine;
namespace ui {
class Slider;
}
}  // namespace tw

namespace tide {

/// The scene's docking progress bar, built on first use.
tw::ui::Slider& dockingProgressBar(tw::Engine& engine);

}  // namespace tide
