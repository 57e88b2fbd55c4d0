/*
 * Parses without exceptions and moves the object out only on success, so a missing file or bad
 * JSON leaves out as it was.
 */
#include "JsonFile.hpp"

#include "platform/store/DataFile.hpp"

namespace content {

bool readJsonObject(const std::string& path, nlohmann::json& out, std::string& error) {
    std::string text;
    nlohmann::json j;
    if (pl::readTextFile(path, text)) j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = path + ": cannot be read as a JSON object";
        return false;
    }
    out = std::move(j);
    return true;
}

} // namespace content
