#pragma once
// Sets out the nitro canisters, coins and sea mines at their places in "world/Obstacles"
// (`pickups`), each by the maker its kind registered (game/content/pickups/) and tuned by the
// kind's entry in "world/SeaPickups": each a trigger (or, for a mine, a solid ball) at
// the sea's surface, riding the waves with its model.
#include <memory>

namespace tw {
class Engine;
class Material;
}  // namespace tw

namespace tide {

void buildSeaPickups(tw::Engine& engine, const std::shared_ptr<tw::Material>& material);

}  // namespace tide
