// The diagnostic log. Quiet unless enabled; never given secrets by its callers.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pl {

class Log {
public:
    enum class Level { Info, Error };
    static void info(std::string_view line);
    static void error(std::string_view line);
    // Echo to stderr (off by default; the desktop build turns it on with --verbose).
    static void setEcho(bool on);
    // Keeps the last lines in memory so tests and the driver can read them.
    static const std::vector<std::string>& recent();
    static void clear();
};

} // namespace pl
