// Today's local date as the save stores a claim ("yyyy:MM:dd"), for tests that seed a save the
// real clock will read.
#pragma once
#include <ctime>
#include <string>

namespace testing_support {

inline std::string todayAsStored() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y:%m:%d", &local);
    return buf;
}

} // namespace testing_support
