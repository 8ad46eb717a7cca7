/*
 * Links the saver and the port to one new LevelingSystem; portId is read here, once, so it must be
 * set before the call.
 */
#include "game/content/PortLeveling.h"

#include "engine/core/GameObject.h"
#include "game/port/Port.h"
#include "game/progression/LevelingSaver.h"
#include "game/progression/LevelingSystem.h"

namespace tide {

LevelingSystem& addPortLeveling(Port& port) {
    auto& system = port.gameObject().addComponent<LevelingSystem>();
    auto& saver = port.gameObject().addComponent<LevelingSaver>();
    saver.levelingSystem = &system;
    saver.portId = port.portId;
    port.levelingSystem = &system;
    return system;
}

}  // namespace tide
