// The local services behind the game's reach out of itself: the calendar clock, the link
// opener and the analytics file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/LocalClock.h"
#include "support/TempPath.h"

namespace {

using tw::CivilTime;

// Each case goes from local time to UTC and back. The offset is seconds east of UTC and is
// subtracted to get the moment: 19:15 on 29 February 2028 at five hours west is 24:15 UTC, so
// 00:15 on 1 March.
TEST(LocalClock, CalendarTimesRoundTripThroughTheirMoment) {
    struct Case {
        CivilTime local;
        int offsetSeconds;
        const char* utc;
    } cases[] = {
        {{1970, 1, 1, 0, 0, 0}, 0, "1970-01-01T00:00:00Z"},
        {{2027, 1, 4, 3, 0, 0}, 3600, "2027-01-04T02:00:00Z"},
        {{2028, 2, 29, 19, 15, 0}, -5 * 3600, "2028-03-01T00:15:00Z"},  // leap day, west of UTC
        {{2027, 12, 31, 23, 59, 59}, 0, "2027-12-31T23:59:59Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utc);
        tw::FixedLocalClock clock = tw::FixedLocalClock::atLocal(c.local, c.offsetSeconds);
        // Twenty characters of timestamp and the terminating null.
        char text[21];
        tw::civil::formatUtc(clock.nowUtc(), text);
        EXPECT_STREQ(text, c.utc);
        // The way back adds the offset again. Seconds are not compared here; the UTC text above
        // has already pinned them.
        CivilTime back = clock.localNow();
        EXPECT_EQ(back.year, c.local.year);
        EXPECT_EQ(back.month, c.local.month);
        EXPECT_EQ(back.day, c.local.day);
        EXPECT_EQ(back.hour, c.local.hour);
        EXPECT_EQ(back.minute, c.local.minute);
        EXPECT_EQ(clock.fromLocal(c.local), clock.nowUtc());
    }
}

// An opener that fails like a system without a browser.
class FailingOpener : public tw::LinkOpener {
protected:
    // Stands in for the step that hands an accepted link to the system. False makes open() return
    // Failed, and the text put in error has to turn up in the warning.
    bool openAccepted(const std::string&, std::string& error) override {
        error = "no handler";
        return false;
    }
};

TEST(LinkOpener, OnlyWebAndMailLinksAreOpenedAndEachRefusalIsOneLine) {
    struct Case {
        const char* link;
        tw::LinkResult result;
    } cases[] = {
        {"https://vormelt.example/tidewright/store", tw::LinkResult::Logged},
        {"HTTP://vormelt.example", tw::LinkResult::Logged},
        {"mailto:feedback@vormelt.example?subject=Feedback%20Tidewright", tw::LinkResult::Logged},
        {"file:///etc/passwd", tw::LinkResult::Refused},
        {"javascript:alert(1)", tw::LinkResult::Refused},
        {"https://", tw::LinkResult::Refused},
        {"https://a.example/x y", tw::LinkResult::Refused},     // a blank: not one link
        {"https://a.example/\n$(reboot)", tw::LinkResult::Refused},
        {"", tw::LinkResult::Refused},
    };
    tw::LoggingLinkOpener logging;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        tw::CapturingLogSink log;
        EXPECT_EQ(logging.open(c.link), c.result);
        // Counts lines of every level, so an accepted link is logged exactly once too.
        EXPECT_EQ(log.lines.size(), 1u);
    }
    FailingOpener failing;
    tw::CapturingLogSink log;
    // The link itself is acceptable, so the result can only come from the opener's own failure.
    EXPECT_EQ(failing.open("https://vormelt.example"), tw::LinkResult::Failed);
    ASSERT_EQ(log.count(tw::LogLevel::Warning), 1u);
    EXPECT_NE(log.lines[0].message.find("no handler"), std::string::npos);
}

// Line ends are stripped, and a file that cannot be opened gives an empty list, which the size
// checks then catch.
std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Analytics, EventsAreJsonLinesWithTheirParametersInOrderAndRotateKeepingOneOldFile) {
    twtest::TempDir dir("analytics");
    tw::FixedLocalClock clock = tw::FixedLocalClock::atLocal({2027, 1, 4, 19, 15, 0}, 0);
    tw::Clocks::install(&clock);
    const auto file = dir.path() / tw::JsonLinesAnalytics::fileName;
    // Serves twice: as the exact text to check and as the measure for the size limit below. Every
    // event recorded later has a three-digit money value, so all lines have this length.
    const std::string first = tw::analyticsLine(clock.nowUtc(), "onDeliverCargoItem", {{"earnings", 40}, {"money", 960}});
    EXPECT_EQ(first,
              R"({"time":"2027-01-04T19:15:00Z","event":"onDeliverCargoItem","params":{"earnings":40,"money":960}})");
    // Room for two lines: the third starts a new file, the fifth replaces the old one.
    tw::JsonLinesAnalytics analytics(file, 2 * (first.size() + 1));
    // The added one in the limit is each line's newline, so two lines fill the file exactly and
    // still fit. 960 and 961 go in; 962 moves them to the old file and is joined by 963; 964 moves
    // that pair over the first, leaving 964 alone in the current file.
    for (int money = 960; money < 965; ++money) analytics.recordEvent("onDeliverCargoItem", {{"earnings", 40}, {"money", money}});
    const auto current = linesOf(file);
    const auto old = linesOf(analytics.oldFile());
    ASSERT_EQ(current.size(), 1u);
    ASSERT_EQ(old.size(), 2u);
    EXPECT_NE(current[0].find("\"money\":964"), std::string::npos);
    EXPECT_NE(old[0].find("\"money\":962"), std::string::npos);
    // Only one old generation is kept, so 960 and 961 are gone, not moved on to a second old file.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "analytics.jsonl.2"));
    tw::Clocks::install(nullptr);
}

TEST(Analytics, AnUnwritableFileIsOneLineAndTheEventsStayInMemory) {
    twtest::TempDir dir("analytics");
    // A folder where the file should be: no one, not even root, can append to it.
    const auto file = dir.path() / tw::JsonLinesAnalytics::fileName;
    std::filesystem::create_directories(file);
    tw::JsonLinesAnalytics analytics(file);
    tw::CapturingLogSink log;
    for (int i = 0; i < 3; ++i) analytics.recordEvent("onPurchaseShip", {{"shipId", "medium"}, {"money", i}});
    // The first failed write warns and the next two stay quiet, yet all three events are held in
    // memory.
    EXPECT_EQ(log.count(tw::LogLevel::Warning), 1u);
    EXPECT_EQ(analytics.unwritten().size(), 3u);
}

}  // namespace
