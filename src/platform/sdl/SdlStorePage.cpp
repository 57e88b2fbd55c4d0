// Opening the store page on the desktop.
#include "SdlStorePage.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/system/Log.hpp"

extern char** environ;

namespace pl {
namespace {

// The desktop file that handles addresses of this scheme, as xdg-mime names it; "" when none
// (or xdg-utils is missing). SDL_OpenURL can't tell: it reports success once xdg-open starts.
std::string schemeHandler(const std::string& scheme) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    std::string mime = "x-scheme-handler/" + scheme;
    char* argv[] = {const_cast<char*>("xdg-mime"), const_cast<char*>("query"), const_cast<char*>("default"),
                    mime.data(), nullptr};
    pid_t pid = -1;
    const bool started = posix_spawnp(&pid, "xdg-mime", &fa, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; started && (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    if (!started || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

} // namespace

bool SdlStorePage::openURL(const std::string& url) {
    if (!StorePage::openURL(url)) return false;
    const std::string scheme = url.substr(0, url.find(':'));
    if (schemeHandler(scheme).empty()) {
        Log::info("store page: nothing on this machine opens " + scheme + ": addresses");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::info(std::string("store page could not be opened: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace pl
