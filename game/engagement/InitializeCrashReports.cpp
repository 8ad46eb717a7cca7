/*
 * Reads the crash-report address from the settings on awake and hands it to the platform only if
 * it parses; otherwise it logs a warning and returns before any project address is set.
 */
#include "game/engagement/InitializeCrashReports.h"

#include "engine/core/Log.h"
#include "engine/services/CrashReports.h"
#include "game/core/OutreachSettings.h"

namespace tide {

void InitializeCrashReports::awake() {
    const std::string dsn = GetDsn();
    if (!tw::parseCrashReportAddress(dsn)) {
        tw::Log::warning("Crash reports: the DSN in settings/Outreach is not of the shape "
                         "https://<32 hex digits>@<host>/<project number>; reports stay on this device only",
                         this);
        return;
    }
    tw::CrashReports::setProjectAddress(dsn);
}

std::string InitializeCrashReports::GetDsn() const { return OutreachSettings::get().crashReportDsn; }

}  // namespace tide
