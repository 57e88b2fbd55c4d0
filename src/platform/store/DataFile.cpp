#include "platform/store/DataFile.hpp"

#include <cstdio>

namespace pl {

bool readTextFile(const std::string& path, std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // What could be read: a folder opens and reads as empty text, which its parser refuses.
    text.clear();
    char chunk[16384];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) text.append(chunk, n);
    std::fclose(f);
    return true;
}

bool readDataFile(const std::string& path, std::string& error,
                  const std::function<bool(const std::string& text, std::string& error)>& parse) {
    std::string text;
    if (!readTextFile(path, text)) {
        error = path + ": cannot be read";
        return false;
    }
    if (!parse(text, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

} // namespace pl
