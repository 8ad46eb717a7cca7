#pragma once
// Gives a port of the game scene its experience and level: a leveling system and its saver on
// the port's object, for the port's own record, reached by the port as its levelingSystem.
namespace tide {

class LevelingSystem;
class Port;

LevelingSystem& addPortLeveling(Port& port);

}  // namespace tide
