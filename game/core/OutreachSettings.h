#pragma once
// Where the game reaches out of itself: the store page, the feedback address, the privacy page
// and the crash-report project (data asset "settings/Outreach").
#include <string>

#include "engine/persist/JsonRecord.h"

namespace tide {

struct OutreachSettings {
    static constexpr const char* assetPath = "settings/Outreach";
    std::string storePageLink;
    std::string feedbackAddress;
    std::string privacyLink;
    std::string crashReportDsn;

    /// Read once, on first use.
    static const OutreachSettings& get();
};
TW_JSON_RECORD(OutreachSettings, storePageLink, feedbackAddress, privacyLink, crashReportDsn)

}  // namespace tide
