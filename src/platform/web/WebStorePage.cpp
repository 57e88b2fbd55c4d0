#include "platform/web/WebStorePage.hpp"

#include <emscripten.h>

namespace pl {
namespace {

EM_JS(void, webOpenTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

} // namespace

bool WebStorePage::openURL(const std::string& url) {
    if (!StorePage::openURL(url)) return false;
    webOpenTab(url.c_str());
    return true;
}

} // namespace pl
