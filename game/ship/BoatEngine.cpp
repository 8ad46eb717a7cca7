#include "game/ship/BoatEngine.h"

namespace tide {

void BoatEngine::SetNewTopspeed(float speedKmh) {
    topspeedKmh = speedKmh;
    precalculatedforce = (speedKmh / 3.6f) * mass * avgRigidbodyDrag / (1.0f - 0.02f * avgRigidbodyDrag);
}

}  // namespace tide
