// The headless driver: reads one command per line, runs the real game without a window and
// answers each command with exactly one JSON line. The commands are listed in the README.
#pragma once
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

#include "GameSession.hpp"
#include "platform/system/DrivenBackend.hpp"

namespace app {

class HeadlessDriver {
public:
    HeadlessDriver(GameSession& session, pl::DrivenBackend& backend) : session_(session), backend_(backend) {}
    // Runs every command of `in`; returns the exit code (0 unless the game could not go on).
    int run(std::istream& in, std::ostream& out);
    // One command; the JSON answer. Sets quit() on "quit".
    nlohmann::json execute(const std::string& line);
    bool quit() const { return quit_; }
    nlohmann::json state();

private:
    void frames(int n);
    void pointer(bool down, bool pressed, bool released, pl::Vec2 at);
    GameSession& session_;
    pl::DrivenBackend& backend_;
    pl::InputSample held_;
    bool quit_ = false;
};

} // namespace app
