// libFuzzer target: any bytes as the stored save record (see SaveRecordCheck.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "fuzz/SaveRecordCheck.h"

namespace {

/// Keeps the log quiet: a warning per input would drown the fuzzer's own output.
class DiscardingSink final : public tw::LogSink {
public:
    void write(const tw::LogLine&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static DiscardingSink sink;
    static bool installed = (tw::Log::addSink(&sink), true);
    (void)installed;
    std::string broken = tide::fuzz::checkSaveRecordText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!broken.empty()) {
        std::fprintf(stderr, "save record check failed: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
