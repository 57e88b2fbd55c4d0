// The game's binary behind the headless driver, as another program drives it: commands on
// its standard input, one JSON answer line each on its standard output, and the process
// itself to kill or wait for. Every command sent is kept, so a session played once by
// reading its answers can be replayed as a script.
#pragma once
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

class DriverProcess {
public:
    using json = nlohmann::json;

    // Starts `pairline --headless --seed SEED --data-dir DIR`, standard error into errFile.
    DriverProcess(const std::string& dataDir, int seed, const std::string& errFile = "/dev/null") {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> args{PAIRLINE_BINARY, "--headless", "--seed", std::to_string(seed),
                                      "--data-dir", dataDir};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, PAIRLINE_BINARY, &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        ::close(in[0]);
        ::close(out[1]);
        toGame_ = fdopen(in[1], "w");
        fromGame_ = fdopen(out[0], "r");
    }
    ~DriverProcess() {
        if (pid_ > 0) {
            if (toGame_) std::fclose(toGame_);
            toGame_ = nullptr;
            wait();
        }
        if (toGame_) std::fclose(toGame_);
        if (fromGame_) std::fclose(fromGame_);
    }
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    bool started() const { return pid_ > 0 && toGame_ && fromGame_; }

    // One command and its answer; a null answer if the game has gone.
    json send(const std::string& line) {
        sent_.push_back(line);
        if (!started()) return nullptr;
        std::fprintf(toGame_, "%s\n", line.c_str());
        std::fflush(toGame_);
        char* buf = nullptr;
        size_t cap = 0;
        ssize_t n = getline(&buf, &cap, fromGame_);
        std::string answer = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
        std::free(buf);
        if (answer.empty()) return nullptr;
        return json::parse(answer, nullptr, false);
    }
    // A command that must succeed.
    json run(const std::string& line) {
        json r = send(line);
        EXPECT_TRUE(r.is_object() && r.value("ok", false)) << line << ": " << (r.is_null() ? "no answer" : r.dump());
        return r;
    }
    json state() {
        json r = run("state");
        return r.is_object() ? r["state"] : json();
    }

    void kill9() {
        if (pid_ > 0) ::kill(pid_, SIGKILL);
        wait();
    }
    // The exit code, or minus the signal that ended it.
    int wait() {
        if (pid_ <= 0) return status_;
        int st = 0;
        waitpid(pid_, &st, 0);
        pid_ = -1;
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -WTERMSIG(st);
        return status_;
    }
    const std::vector<std::string>& sent() const { return sent_; }

private:
    pid_t pid_ = -1;
    int status_ = -1;
    FILE* toGame_ = nullptr;
    FILE* fromGame_ = nullptr;
    std::vector<std::string> sent_;
};

// Commands joining every picture of the normal board in play with its partner, as `state`
// shows the board; the last one is the winning line.
inline std::vector<std::string> solveBoard(const nlohmann::json& state) {
    std::vector<std::string> out;
    const nlohmann::json& board = state["game"]["board"];
    if (!board.is_object()) return out;
    std::map<int, std::map<int, std::pair<double, double>>> at; // column -> couple id -> point
    for (auto& it : board["items"])
        at[it["indexColumn"]][it["idCouple"]] = {it["position"]["screenX"], it["position"]["screenY"]};
    for (int col = 1; at.count(col + 1); ++col)
        for (auto& [id, a] : at[col]) {
            auto b = at[col + 1][id];
            out.push_back("drag " + std::to_string(a.first) + " " + std::to_string(a.second) + " " +
                          std::to_string(b.first) + " " + std::to_string(b.second));
        }
    return out;
}

} // namespace testing_support
