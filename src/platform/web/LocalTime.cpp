// The page's local time from the browser's own Date. The C library's localtime gives the same
// fields but first reads the time zone's name out of a date's text, slow work on the start's path.
#include "platform/system/LocalTime.hpp"

#include <emscripten.h>

namespace pl {
namespace {

EM_JS(void, webLocalNow, (int* out), {
    const d = new Date();
    HEAP32.set([d.getFullYear(), d.getMonth() + 1, d.getDate(), d.getHours(), d.getMinutes(), d.getSeconds()], out >> 2);
});

} // namespace

DateTime systemLocalNow() {
    int f[6];
    webLocalNow(f);
    return {f[0], f[1], f[2], f[3], f[4], f[5]};
}

} // namespace pl
