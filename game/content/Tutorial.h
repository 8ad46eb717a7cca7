#pragma once
// Builds the tutorial of the game scene from its data (asset "tutorial/Tutorial"): the manager
// with its seconds counter, one step object per listed step wired to the game's ports, crane,
// canvases and cameras, the overview camera, and the hints screen whose reactions each step's
// signals drive. Built after the interface, whose controls the steps and hints refer to.
namespace tw {
class Engine;
}

namespace tide {

class GameManager;

void buildTutorial(tw::Engine& engine, GameManager& manager);

}  // namespace tide
