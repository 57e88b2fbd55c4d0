// Injectable local clock with the date helpers the game needs ("yyyy:MM:dd", "HH:mm:ss",
// local midnight, whole days between dates). Tests and the driver fix or move it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace pl {

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

class Clock {
public:
    // The years the stored "yyyy:MM:dd" dates hold: the clock never leaves them, so every date
    // it gives can be written and read back.
    static constexpr int kFirstYear = 1;
    static constexpr int kLastYear = 9999;
    static constexpr DateTime kEarliest{kFirstYear, 1, 1, 0, 0, 0};
    static constexpr DateTime kLatest{kLastYear, 12, 31, 23, 59, 59};
    static bool inRange(const DateTime& t) { return t.year >= kFirstYear && t.year <= kLastYear; }

    // Local time now; when fixed, the fixed value moved by advance(). Always within range.
    DateTime now() const;
    int64_t nowSeconds() const; // seconds since the epoch, local time treated as UTC-free count
    void fix(const DateTime& t);  // a time outside the range is clamped to its nearest end
    void advance(double seconds); // fixes the clock first if needed; stops at the range's ends
    void release();               // back to the system clock
    bool fixed() const { return fixed_.has_value(); }

    static std::string formatDate(const DateTime& t); // "yyyy:MM:dd"
    static std::string formatTime(const DateTime& t); // "HH:mm:ss"
    static std::string formatMinutes(int minutes, int seconds); // "mm:ss", as "%02d:%02d" writes them
    // Parses "yyyy:MM:dd" with a year in range; nullopt for anything else.
    static std::optional<DateTime> parseDate(const std::string& s);
    // Seconds counted on a proleptic calendar without time zones, so differences are exact.
    static int64_t toSeconds(const DateTime& t);
    static DateTime fromSeconds(int64_t s);
    static DateTime nextMidnight(const DateTime& t);
    // Whole days from a's date to b's date (b later is positive), ignoring the time of day.
    static int daysBetween(const DateTime& a, const DateTime& b);

private:
    std::optional<int64_t> fixed_; // seconds, see toSeconds
    double fraction_ = 0;
};

} // namespace pl
