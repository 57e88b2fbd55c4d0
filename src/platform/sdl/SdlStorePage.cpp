// Opening the store page on the desktop.
#include "SdlStorePage.hpp"

#include <SDL.h>

#include "platform/system/Log.hpp"

namespace pl {

bool SdlStorePage::openURL(const std::string& url) {
    if (!StorePage::openURL(url)) return false;
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::info(std::string("store page could not be opened: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace pl
