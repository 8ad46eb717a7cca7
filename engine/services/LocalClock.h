#pragma once
// The one place the game reads the calendar and the local time of day from. The running game
// uses the system's clock and time zone; tests install a fixed moment in a fixed zone, so a
// reminder "at 19:15 today" is the same every run.
#include <cstdint>

namespace tw {

/// A date and time of day on the local calendar.
struct CivilTime {
    int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;
};

class LocalClock {
public:
    virtual ~LocalClock() = default;
    /// Seconds since 1970-01-01 00:00:00 UTC.
    virtual int64_t nowUtc() const = 0;
    /// The local calendar time at a moment.
    virtual CivilTime toLocal(int64_t utc) const = 0;
    /// The moment a local calendar time names (a time skipped by a clock change moves on).
    virtual int64_t fromLocal(const CivilTime& local) const = 0;

    CivilTime localNow() const { return toLocal(nowUtc()); }
};

/// The system's clock and time zone.
class SystemLocalClock : public LocalClock {
public:
    int64_t nowUtc() const override;
    CivilTime toLocal(int64_t utc) const override;
    int64_t fromLocal(const CivilTime& local) const override;
};

/// A clock that stands still at a moment (moved only by `advance`) in a zone `utcOffsetSeconds`
/// east of UTC.
class FixedLocalClock : public LocalClock {
public:
    FixedLocalClock(int64_t utc, int utcOffsetSeconds) : utc_(utc), offset_(utcOffsetSeconds) {}
    /// At a local calendar time in the zone.
    static FixedLocalClock atLocal(const CivilTime& local, int utcOffsetSeconds);

    int64_t nowUtc() const override { return utc_; }
    CivilTime toLocal(int64_t utc) const override;
    int64_t fromLocal(const CivilTime& local) const override;
    void advance(int64_t seconds) { utc_ += seconds; }

private:
    int64_t utc_;
    int offset_;
};

namespace civil {
/// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t daysFromDate(int year, int month, int day);
CivilTime fromSeconds(int64_t secondsSinceEpoch);  // the calendar time, read as UTC
int64_t toSeconds(const CivilTime& time);          // the calendar time, read as UTC
/// "2027-01-04T19:15:00Z" for a moment.
void formatUtc(int64_t utc, char (&out)[21]);
}  // namespace civil

namespace Clocks {
/// Makes `clock` the one the game reads (not owned; none restores the system clock).
void install(const LocalClock* clock);
const LocalClock& local();
}  // namespace Clocks

}  // namespace tw
