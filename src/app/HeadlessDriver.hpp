// The headless driver: reads one command per line, runs the real game without a window and
// answers each command with exactly one JSON line. The commands are listed in the README.
#pragma once
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameSession.hpp"
#include "platform/system/DrivenBackend.hpp"

namespace app {

class HeadlessDriver {
public:
    // Bounds that keep every command short: frames and seconds run the same number of frames
    // at most, a drag lasts a minute at most.
    static constexpr int kMaxFrames = 1'000'000;
    static constexpr int kMaxSeconds = kMaxFrames / 60;
    static constexpr int kMaxDragFrames = 3600;

    struct Call {
        std::string name;
        std::vector<std::string> args;
    };
    struct Command {
        const char* name;
        const char* usage; // the arguments as --help and the README write them
        nlohmann::json (HeadlessDriver::*handler)(const Call&);
    };
    // Every command, in the order --help lists them.
    static std::span<const Command> commands();
    // The command list for --help: one "name usage" line each.
    static std::string help();

    HeadlessDriver(GameSession& session, pl::DrivenBackend& backend) : session_(session), backend_(backend) {}
    // Runs every command of `in`; returns the exit code (0 unless the game could not go on).
    int run(std::istream& in, std::ostream& out);
    // One command; the JSON answer. Sets quit() on "quit".
    nlohmann::json execute(const std::string& line);
    bool quit() const { return quit_; }
    nlohmann::json state();

private:
    nlohmann::json frames(const Call&);
    nlohmann::json seconds(const Call&);
    nlohmann::json pointerCommand(const Call&);
    nlohmann::json drag(const Call&);
    nlohmann::json pathCommand(const Call&);
    nlohmann::json clock(const Call&);
    nlohmann::json ads(const Call&);
    nlohmann::json key(const Call&);
    nlohmann::json focus(const Call&);
    nlohmann::json quitCommand(const Call&);
    nlohmann::json stateCommand(const Call&);
    nlohmann::json screenshot(const Call&);
    nlohmann::json size(const Call&);
    nlohmann::json log(const Call&);

    void step(int n);
    void pointer(bool down, bool pressed, bool released, pl::Vec2 at);
    GameSession& session_;
    pl::DrivenBackend& backend_;
    pl::InputSample held_;
    bool quit_ = false;
};

} // namespace app
