// ALSA is reached through the copy of libasound SDL loads itself, so the game needs no link
// to it: when it is not on the machine there is nothing to silence.
#include "platform/sdl/QuietAudioLibrary.hpp"

#include <SDL.h>
#include <dlfcn.h>

#include <string>

#include "platform/system/Log.hpp"

namespace pl {
namespace {

void sdlLog(void*, int, SDL_LogPriority priority, const char* message) {
    const std::string line = std::string("SDL: ") + (message ? message : "");
    if (priority >= SDL_LOG_PRIORITY_ERROR) Log::error(line);
    else Log::info(line);
}

// SDL already says in one line why the device did not open; ALSA's own lines add nothing.
void alsaSilent(const char*, int, const char*, int, const char*, ...) {}

using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using AlsaSetHandler = int (*)(AlsaHandler);

} // namespace

void quietAudioLibraries() {
    SDL_LogSetOutputFunction(&sdlLog, nullptr);
    // The handle stays open: libasound must not unload while it points at our printer.
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<AlsaSetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&alsaSilent);
}

} // namespace pl
