#pragma once
// The parts of the game scene that reach out of the game: analytics, the crash reports' project,
// the popup manager (its two popups are screens of their own), the reminders.
namespace tw {
class Engine;
class GameObject;
}  // namespace tw

namespace tide {

class Shop;

/// The engagement managers, on the scene's managers object.
void addEngagementManagers(tw::GameObject& managers);
/// After the screens, the shop and the tutorial: the events analytics listens to.
void buildEngagement(tw::Engine& engine, Shop* shop);

}  // namespace tide
