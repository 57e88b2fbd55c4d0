#include "platform/web/WebStorePage.hpp"

#include <emscripten.h>

namespace pl {
namespace {

EM_JS(void, webOpenTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

// A browser cannot follow the store app's own scheme; the store's web page for the same app
// opens there (and on a phone hands over to the store app).
std::string webAddress(const std::string& url) {
    const std::string app = "market://details?";
    if (url.rfind(app, 0) == 0) return "https://play.google.com/store/apps/details?" + url.substr(app.size());
    return url;
}

} // namespace

bool WebStorePage::openURL(const std::string& url) {
    if (!StorePage::openURL(url)) return false;
    webOpenTab(webAddress(url).c_str());
    return true;
}

} // namespace pl
