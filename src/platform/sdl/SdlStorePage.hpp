// The desktop's way to the store page: the address goes to the system's URL handler through
// SDL_OpenURL (no shell in between), after the stand-in's check of the address, and only when
// the desktop has a handler for its scheme (false otherwise, so the game can say so).
#pragma once
#include "platform/system/StorePage.hpp"

namespace pl {

class SdlStorePage : public StorePage {
public:
    bool openURL(const std::string& url) override;
};

} // namespace pl
