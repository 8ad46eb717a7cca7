#pragma once
// The shop's screens on the shop canvas: the page of the ship shown ("ui/Shop"), the upgrade
// drawer ("ui/ShopUpgrades"), the skins drawer ("ui/ShopCustomize"), the flags drawer
// ("ui/ShopFlags") and the warning before a
// ship with cargo aboard is switched ("ui/ShopCargoWarning"). Builds the shop on the canvas
// (opening the canvas opens it) and gives every port's overview the way there.
#include <memory>

namespace tw {
class Engine;
class GameObject;
}  // namespace tw

namespace tide {

class Boatpreviewer;
class GameManager;
class Shop;
struct FlagCatalogue;
struct ScriptableBoats;

Shop& buildShopScreens(tw::Engine& engine, GameManager& manager, tw::GameObject& shopCanvas,
                       std::shared_ptr<const ScriptableBoats> catalogue, std::shared_ptr<const FlagCatalogue> flags,
                       Boatpreviewer* previewer);

}  // namespace tide
