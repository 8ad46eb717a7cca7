#pragma once
// Where the delivery summary meets the pieces it borrows: the port's unlock visuals (the world
// unlocker and the card panel of the experience page) and the deck view the camera returns to.
// Every such call of the summary goes through here; without an unlocker the unlocks are
// simply done at once.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace tw {
class Engine;
class Texture;
}  // namespace tw
namespace tw::ui {
class RectTransform;
}

namespace tide {

class CameraStandPoint;
class LevelingSystem;
class Port;
class VisualElementUnlocker;
class VisualScrollRectLevelElementUnlocker;

/// The view from the ship's deck at this port, where the camera goes once the summary has closed.
CameraStandPoint* shipStandPointOf(Port& port);

/// The port's unlocker of world elements, if it has one.
tw::Ref<VisualElementUnlocker> worldUnlockerOf(Port& port);
/// The card pictures of the unlocker's elements, in level order.
std::vector<std::shared_ptr<tw::Texture>> unlockImagesOf(VisualElementUnlocker* unlocker);
/// Plays the world unlocks collected since the last time, then `done`.
void playWorldUnlocks(VisualElementUnlocker* unlocker, std::function<void()> done);

/// The card panel of the experience page, built into `slot`; none when it cannot be built.
tw::Ref<VisualScrollRectLevelElementUnlocker> buildUnlockCards(tw::Engine& engine, tw::ui::RectTransform& slot);
void setCardsLevelingSystem(VisualScrollRectLevelElementUnlocker* cards, LevelingSystem* system);
void setCardImages(VisualScrollRectLevelElementUnlocker* cards, const std::vector<std::shared_ptr<tw::Texture>>& images);
void showCards(VisualScrollRectLevelElementUnlocker* cards);
/// Plays the card unlocks collected since the last time, then `done`.
void playCardUnlocks(VisualScrollRectLevelElementUnlocker* cards, std::function<void()> done);

}  // namespace tide
