// The local clock and its calendar arithmetic (days from civil, after H. Hinnant).
#include "platform/system/Clock.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/system/LocalTime.hpp"

namespace pl {

namespace {
// As "%0*d" writes v: a minus sign counts towards the width. No printf: its formatter is a big
// piece of code for the browser to compile on the first date it shows.
void putPadded(std::string& out, int v, int width) {
    // Sixteen characters hold any 32-bit int, sign included, so to_chars can't run out of room.
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    const int n = static_cast<int>(end - digits);
    const bool negative = v < 0;
    if (negative) out += '-';
    // n counts the sign too: -5 at width 4 has n = 2, so two zeros go between sign and digit,
    // giving "-005".
    if (n < width) out.append(static_cast<size_t>(width - n), '0');
    out.append(digits + negative, end);
}

std::string threeFields(int a, int widthA, int b, int c, char sep) {
    std::string out;
    out.reserve(12);
    putPadded(out, a, widthA);
    out += sep;
    putPadded(out, b, 2);
    out += sep;
    putPadded(out, c, 2);
    return out;
}

// Days since 1970-01-01, negative before it. Years are counted from March, which puts the leap day
// last, so month offsets don't depend on leap years. For 1970-01-01, y becomes 1969, era 4, yoe
// 369, doy 306 and doe 135080; 584388 + 135080 - 719468 = 0.
int64_t daysFromCivil(int y, unsigned m, unsigned d) {
    y -= m <= 2;
    // Subtracting 399 first makes the division round down for negative years, which keeps yoe
    // within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
// The inverse of daysFromCivil, with the same March-based years; the last line moves January and
// February back into the next calendar year.
void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}
// Plain division rounds toward zero. Rounding down puts second -1 in day -1 with 86399 seconds
// left, which is 23:59:59 and not a negative time.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Far beyond any clock value, near enough to zero that no sum below overflows.
constexpr int64_t kSafeYears = 100'000'000;
constexpr int64_t kSafeSeconds = kSafeYears * 366 * 86400;

int64_t clampSeconds(int64_t s) {
    static const int64_t lo = Clock::toSeconds(Clock::kEarliest), hi = Clock::toSeconds(Clock::kLatest);
    return s < lo ? lo : s > hi ? hi : s;
}
} // namespace

// Only the year is bounded. Hours, minutes and seconds are simply added, so hour 24 counts as the
// next day's midnight.
int64_t Clock::toSeconds(const DateTime& t) {
    auto bounded = [](int64_t v, int64_t limit) { return v < -limit ? -limit : v > limit ? limit : v; };
    const int year = static_cast<int>(bounded(t.year, kSafeYears));
    return daysFromCivil(year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) * 86400 +
           static_cast<int64_t>(t.hour) * 3600 + static_cast<int64_t>(t.minute) * 60 + t.second;
}

DateTime Clock::fromSeconds(int64_t s) {
    DateTime t;
    // Keeps the resulting year well inside int for the casts in civilFromDays.
    s = s < -kSafeSeconds ? -kSafeSeconds : s > kSafeSeconds ? kSafeSeconds : s;
    int64_t days = floorDiv(s, 86400);
    int64_t rem = s - days * 86400;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem % 3600 / 60);
    t.second = static_cast<int>(rem % 60);
    return t;
}

DateTime Clock::now() const {
    if (fixed_) return fromSeconds(*fixed_);
    const DateTime t = systemLocalNow();
    return inRange(t) ? t : t.year < kFirstYear ? kEarliest : kLatest;
}

int64_t Clock::nowSeconds() const { return toSeconds(now()); }

void Clock::fix(const DateTime& t) {
    fixed_ = clampSeconds(toSeconds(t));
    fraction_ = 0;
}

void Clock::advance(double seconds) {
    // Runs before the NaN check, so even a NaN step leaves the clock fixed at the current time.
    if (!fixed_) fixed_ = toSeconds(now());
    if (std::isnan(seconds)) return;
    // The whole range is less than this, so the sum below stays a small exact integer.
    const double span = static_cast<double>(toSeconds(kLatest) - toSeconds(kEarliest)) + 1;
    // The clamp also makes an infinite step finite; casting infinity to int64_t below would be
    // undefined.
    fraction_ += std::clamp(seconds, -span, span);
    // Rounding down keeps the carried fraction in [0, 1) for backward steps too: -0.25 from a
    // whole second moves back 1 and carries 0.75.
    double whole = std::floor(fraction_);
    const int64_t moved = clampSeconds(*fixed_ + static_cast<int64_t>(whole));
    // When the move was cut short at an end of the range, the leftover fraction is dropped.
    fraction_ = moved == *fixed_ + static_cast<int64_t>(whole) ? fraction_ - whole : 0;
    *fixed_ = moved;
}

void Clock::release() { fixed_.reset(); }

std::string Clock::formatDate(const DateTime& t) { return threeFields(t.year, 4, t.month, t.day, ':'); }

std::string Clock::formatTime(const DateTime& t) { return threeFields(t.hour, 2, t.minute, t.second, ':'); }

// Width 2 is a minimum: 125 minutes and 0 seconds give "125:00".
std::string Clock::formatMinutes(int minutes, int seconds) {
    std::string out;
    putPadded(out, minutes, 2);
    out += ':';
    putPadded(out, seconds, 2);
    return out;
}

std::optional<DateTime> Clock::parseDate(const std::string& s) {
    int y, m, d;
    char tail;
    // The extra %c raises the count to 4 when anything follows the day, so trailing text is
    // rejected.
    if (std::sscanf(s.c_str(), "%4d:%2d:%2d%c", &y, &m, &d, &tail) != 3) return std::nullopt;
    if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    DateTime t{y, m, d, 0, 0, 0};
    if (!inRange(t)) return std::nullopt;
    // An impossible day rolls over in the round trip: 2023:02:31 comes back as 2023:03:03 and no
    // longer matches.
    if (fromSeconds(toSeconds(t)) != t) return std::nullopt; // 31 February and friends
    return t;
}

DateTime Clock::nextMidnight(const DateTime& t) {
    DateTime day{t.year, t.month, t.day, 0, 0, 0};
    return fromSeconds(toSeconds(day) + 86400);
}

// 23:59 to 00:01 the next day counts as 1.
int Clock::daysBetween(const DateTime& a, const DateTime& b) {
    return static_cast<int>(daysFromCivil(b.year, b.month, b.day) - daysFromCivil(a.year, a.month, a.day));
}

} // namespace pl
