/*
 * Converts between seconds since 1970 and calendar fields, and supplies the clock the rest of the
 * program reads. The civil functions do pure integer arithmetic on days and seconds in UTC;
 * FixedLocalClock builds on them by adding or subtracting its offset, while SystemLocalClock asks
 * the C library for the zone's rules. Clocks::local returns the installed clock or the system one.
 */
#include "engine/services/LocalClock.h"

#include <cstdio>
#include <ctime>

namespace tw {

namespace civil {

// Howard Hinnant's days-from-civil: exact for every proleptic Gregorian date, no tables, no
// library calls (so also usable in a signal handler).
int64_t daysFromDate(int year, int month, int day) {
    // Years are counted from March, which puts the leap day last; January and February therefore
    // belong to the year before.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2);
    // Division truncates toward zero, so negative years are shifted first to round down: y = -1
    // gives era -1 and yoe 399, keeping yoe in 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days since 1 March: 1 April gives (153 * 1 + 2) / 5 + 1 - 1 = 31, the length of March.
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilTime fromSeconds(int64_t s) {
    // Rounds down for moments before 1970 so that rest stays in 0..86399: s = -1 gives day -1 and
    // rest 86399, which is 23:59:59.
    int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    int64_t rest = s - days * 86400;
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era, doe = 146096
    // becomes 145999, so yoe is 399 and not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    CivilTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

int64_t toSeconds(const CivilTime& t) {
    return daysFromDate(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

void formatUtc(int64_t utc, char (&out)[21]) {
    CivilTime t = fromSeconds(utc);
    // Written digit by digit: no locale, no allocation.
    auto put = [&out](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10) out[at + i] = static_cast<char>('0' + value % 10);
    };
    put(0, t.year % 10000, 4);
    out[4] = '-';
    put(5, t.month, 2);
    out[7] = '-';
    put(8, t.day, 2);
    out[10] = 'T';
    put(11, t.hour, 2);
    out[13] = ':';
    put(14, t.minute, 2);
    out[16] = ':';
    put(17, t.second, 2);
    out[19] = 'Z';
    out[20] = '\0';
}

}  // namespace civil

int64_t SystemLocalClock::nowUtc() const { return static_cast<int64_t>(std::time(nullptr)); }

CivilTime SystemLocalClock::toLocal(int64_t utc) const {
    std::time_t t = static_cast<std::time_t>(utc);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

int64_t SystemLocalClock::fromLocal(const CivilTime& local) const {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;  // the zone's rule decides
    return static_cast<int64_t>(std::mktime(&tm));
}

FixedLocalClock FixedLocalClock::atLocal(const CivilTime& local, int utcOffsetSeconds) {
    // The offset is east of UTC, so it is subtracted: 19:15 local with an offset of 3600 is 18:15
    // UTC.
    return FixedLocalClock(civil::toSeconds(local) - utcOffsetSeconds, utcOffsetSeconds);
}

CivilTime FixedLocalClock::toLocal(int64_t utc) const { return civil::fromSeconds(utc + offset_); }

int64_t FixedLocalClock::fromLocal(const CivilTime& local) const { return civil::toSeconds(local) - offset_; }

namespace Clocks {
namespace {
const LocalClock* g_installed = nullptr;
}

void install(const LocalClock* clock) { g_installed = clock; }

const LocalClock& local() {
    static const SystemLocalClock system;
    return g_installed ? *g_installed : system;
}

}  // namespace Clocks

}  // namespace tw
