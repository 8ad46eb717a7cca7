/*
 * Taking the coin pays the economy's collectable price as score and plays its sound, each skipped
 * without its manager; `onPickup` is raised last regardless.
 */
#include "game/ship/Coin.h"

#include "game/audio/AudioManager.h"
#include "game/port/GameManager.h"
#include "game/core/SingletonAsset.h"
#include "game/port/WorldEconomyStatistics.h"

namespace tide {

void Coin::collect() {
    if (GameManager* manager = GameManager::instance())
        manager->AddScore(SingletonAsset<WorldEconomyStatistics>::Instance()->CollectablePrice, "");
    if (AudioManager* audio = AudioManager::instance()) audio->PlayOneShot(audioId::coin);
    onPickup.raise();
}

}  // namespace tide
