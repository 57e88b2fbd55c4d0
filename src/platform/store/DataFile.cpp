#include "platform/store/DataFile.hpp"

#include <fstream>
#include <sstream>

namespace pl {

bool readTextFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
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
