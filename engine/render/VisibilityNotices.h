#pragma once
// Delivers onBecameVisible / onBecameInvisible to every live component of an object, and holds
// the notices of renderers that stopped being seen because they were disabled, until the next
// rendered frame delivers them.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace tw {
class Engine;
namespace visibility {

void notify(GameObject& object, bool visible);
void queueInvisible(GameObject& object);
/// Delivers the queued notices of objects of `engine` that still exist.
void deliverQueued(Engine& engine, std::vector<Ref<GameObject>>& scratch);

}  // namespace visibility
}  // namespace tw
