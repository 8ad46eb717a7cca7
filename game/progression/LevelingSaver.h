#pragma once
// Ties one port's leveling system to that port's record in the save record: before the first
// frame it loads the record into the system (creating a fresh one, XP 0 at level 1, for a port
// never played), and it writes the record back on every change the system announces.
#include "engine/core/Component.h"
#include "game/core/GameSaveData.h"
#include "game/core/Destination.h"

namespace tide {

class LevelingSystem;

class LevelingSaver : public tw::Component {
public:
    tw::Ref<LevelingSystem> levelingSystem;
    Destination portId = Destination::Bergen;

    /// Listens to the system's changes, then loads (a port never played gets its first record
    /// stored).
    void start() override;

    /// Hands this port's record to the system.
    void LoadSavedData();
    /// A copy of this port's record, created and saved first when there is none.
    PortSaveData GetPortSaveDataCurrentPort();
    /// A copy of `_port`'s record, created and saved first when there is none.
    static PortSaveData GetPortSaveData(Destination _port);
    /// Appends a fresh record for this port (not saved yet) and returns it.
    PortSaveData CreateNewPortSaveData();
    /// Writes xp and level into this port's record and saves when they changed; the threshold
    /// is never stored.
    void DoSaveProgress(int _xp, int _level, int _nextLevelXp);
};

}  // namespace tide
