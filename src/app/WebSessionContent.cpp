// The browser's content: only the snapshot checked when the bundle was built, which the page
// keeps from its package (the browser build has no file system).
#include "SessionContent.hpp"

#include <emscripten.h>

#include "content/ContentSnapshot.hpp"

namespace app {
namespace {

EM_JS(int, webFileSize, (const char* path), {
    const f = Module.page.file(UTF8ToString(path));
    return f ? f.length : -1;
});
EM_JS(void, webFileCopy, (const char* path, char* to), { HEAPU8.set(Module.page.file(UTF8ToString(path)), to); });

} // namespace

std::shared_ptr<const content::GameData> loadSessionContent(const GameSession::Config& config, std::string& error) {
    const std::string& path = config.snapshotPath;
    const int size = webFileSize(path.c_str());
    if (size < 0) {
        error = path + ": cannot read the content snapshot";
        return nullptr;
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    if (size > 0) webFileCopy(path.c_str(), bytes.data());
    return content::readContentSnapshot(bytes, path, error);
}

} // namespace app
