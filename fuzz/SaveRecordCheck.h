#pragma once
// What must hold for any stored save-record text, checked by the fuzzer and by the test suite on
// the regression inputs: reading never throws, and what the game would write back from it reads
// again without a fault and writes the very same text.
#include <string>
#include <string_view>

#include "engine/persist/JsonRecord.h"
#include "game/core/GameSaveData.h"

namespace tide::fuzz {

/// Empty when every promise holds for `text`, else what broke.
inline std::string checkSaveRecordText(std::string_view text) {
    try {
        GameSaveData_v1 record;
        (void)tw::readJsonTextKeepingFaults(text, record);
        const std::string written = tw::toJsonText(record);
        GameSaveData_v1 again;
        auto faults = tw::readJsonTextKeepingFaults(written, again);
        if (!faults.empty()) return "the written record does not read back: " + tw::json_record::joinFaults(faults);
        if (tw::toJsonText(again) != written) return "the record read back writes a different text";

        // The parser keeps every text the plain JSON parser accepts, unchanged.
        auto plain = tw::json_record::Json::parse(text, nullptr, false);
        tw::json_record::Json tolerant;
        if (!plain.is_discarded() && (!tw::json_record::parseText(text, tolerant) || tolerant != plain))
            return "valid JSON parsed differently";
        return {};
    } catch (const std::exception& e) {
        return std::string("an exception escaped: ") + e.what();
    }
}

}  // namespace tide::fuzz
