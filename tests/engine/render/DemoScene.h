#pragma once
// A small harbour built from the modelling kit — sea, quay, a ship with containers, a crane and
// a lighthouse — with a camera and a sun: a known scene for the renderer's screenshot tests.
namespace tw {

class Engine;
class RenderSystem;

/// Builds the scene into the engine's active scene; with `render`, also sets its fog and
/// ambient light. The lighthouse lamp turns, so a window shows that frames keep coming.
void buildDemoScene(Engine& engine, RenderSystem* render = nullptr);

}  // namespace tw
