// The app-store stand-in.
#include "platform/system/StorePage.hpp"

#include "platform/system/Log.hpp"

namespace pl {

std::string StorePage::applicationIdentifier() const { return "io.pairline.game"; }

bool StorePage::wellFormed(const std::string& url) {
    if (url.empty()) return false;
    // Read as unsigned char so that bytes from 0x80 up, as in UTF-8 text, pass instead of
    // comparing as negative.
    for (unsigned char ch : url)
        if (ch <= 0x20 || ch == 0x7F) return false;
    return true;
}

// A refused address is logged without its text and never enters opened.
bool StorePage::openURL(const std::string& url) {
    if (!wellFormed(url)) {
        Log::info("store page refused: malformed address");
        return false;
    }
    opened.push_back(url);
    Log::info("store page: " + url);
    return true;
}

} // namespace pl
