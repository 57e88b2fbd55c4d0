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
    // Local time now; when fixed, the fixed value moved by advance().
    DateTime now() const;
    int64_t nowSeconds() const; // seconds since the epoch, local time treated as UTC-free count
    void fix(const DateTime& t);
    void advance(double seconds); // only meaningful when fixed
    void release();               // back to the system clock
    bool fixed() const { return fixed_.has_value(); }

    static std::string formatDate(const DateTime& t); // "yyyy:MM:dd"
    static std::string formatTime(const DateTime& t); // "HH:mm:ss"
    // Parses "yyyy:MM:dd"; nullopt for anything else.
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
