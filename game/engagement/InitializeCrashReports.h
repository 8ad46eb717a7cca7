#pragma once
// Switches the crash reports on for the game: hands the crash-report project address (the DSN
// of "settings/Outreach") to the platform's crash reports once it has checked its shape. A DSN
// of the wrong shape is one warning (the DSN itself never goes to the log) and the reports stay
// on the device without a project. The executable has installed the crash handlers before any
// scene, so a crash while the game loads is reported too.
#include <string>

#include "engine/core/Component.h"

namespace tide {

class InitializeCrashReports : public tw::Component {
public:
    void awake() override;
    /// The project address from the settings.
    std::string GetDsn() const;
};

}  // namespace tide
