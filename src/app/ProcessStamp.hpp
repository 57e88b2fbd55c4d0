// Wall-clock and CPU time of this process at one instant, for per-frame cost reports.
#pragma once
#include <sys/resource.h>
#include <time.h>

namespace app {

struct ProcessStamp {
    double wall = 0, cpu = 0; // seconds: monotonic clock, user + system CPU

    static ProcessStamp now() {
        timespec ts;
        clock_gettime(CLOCK_MONOTONIC, &ts);
        rusage ru;
        getrusage(RUSAGE_SELF, &ru);
        return {ts.tv_sec + ts.tv_nsec * 1e-9,
                ru.ru_utime.tv_sec + ru.ru_utime.tv_usec * 1e-6 + ru.ru_stime.tv_sec + ru.ru_stime.tv_usec * 1e-6};
    }
};

} // namespace app
