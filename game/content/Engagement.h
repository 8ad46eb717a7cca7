#pragma once
// The parts of the game scene that reach out of the game: analytics, the crash reports' project,
// the popup manager with its two popups, the reminders, and the diamond display beside the money.
namespace tw {
class Engine;
class GameObject;
}  // namespace tw

namespace tide {

class CanvasManager;
class Shop;

/// The engagement managers, on the scene's managers object.
void addEngagementManagers(tw::GameObject& managers);
/// After the interface, the shop and the tutorial: the popups, the diamond display, and the
/// events analytics listens to.
void buildEngagement(tw::Engine& engine, CanvasManager& canvases, Shop* shop);

}  // namespace tide
