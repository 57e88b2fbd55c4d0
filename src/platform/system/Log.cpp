// The diagnostic log: a small in-memory ring of recent lines, echoed to stderr on request.
// Kept deliberately simple so any layer, including the save store, can use it at any time.
#include "platform/system/Log.hpp"

#include <cstdio>
#include <mutex>

namespace pl {
namespace {

constexpr std::size_t kKeptLines = 200;

struct LogState {
    std::mutex mutex;
    std::vector<std::string> lines;
    bool echo = false;
};

// Function-local so logging from other static initialisers is safe.
LogState& state() {
    static LogState s;
    return s;
}

void append(Log::Level level, std::string_view text) {
    std::string line = level == Log::Level::Error ? "error: " : "info: ";
    line += text;
    // One entry must stay one line, or readers of recent() and stderr lose the boundaries.
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';

    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.lines.size() >= kKeptLines) s.lines.erase(s.lines.begin());
    s.lines.push_back(line);
    if (s.echo) {
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }
}

} // namespace

void Log::info(std::string_view line) { append(Level::Info, line); }
void Log::error(std::string_view line) { append(Level::Error, line); }

void Log::setEcho(bool on) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

// The reference is only stable while no other thread logs; tests and the driver read it
// from the thread that does the logging.
const std::vector<std::string>& Log::recent() { return state().lines; }

void Log::clear() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

} // namespace pl
