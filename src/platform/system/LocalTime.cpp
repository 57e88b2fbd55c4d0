/*
 * Turns the C library's current time into a local DateTime, shifting tm's years from 1900 and its
 * months from 0.
 */
#include "platform/system/LocalTime.hpp"

#include <ctime>

namespace pl {

DateTime systemLocalNow() {
    std::time_t raw = std::time(nullptr);
    std::tm tm{};
    localtime_r(&raw, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

} // namespace pl
