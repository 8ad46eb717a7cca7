#include "game/ship/Nitro.h"

#include "game/audio/AudioManager.h"
#include "game/port/GameManager.h"
#include "game/ship/BoatController.h"
#include "game/ship/BoatEngine.h"
#include "game/ship/Ship.h"

namespace tide {

void Nitro::collect() {
    // The boost goes to the ship the player sails: the only one at sea.
    GameManager* manager = GameManager::instance();
    Ship* ship = manager ? manager->GetActiveShip() : nullptr;
    if (ship && ship->cl_boatcontroller && ship->cl_boatcontroller->engine)
        ship->cl_boatcontroller->engine->AddBoost(nitroTime);
    if (AudioManager* audio = AudioManager::instance()) audio->PlayOneShot(audioId::nitro);
}

}  // namespace tide
