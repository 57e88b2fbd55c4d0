// A tuning file of assets/ read as one JSON object.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace content {

// False, with an error naming the file, when it is missing, not JSON or not an object.
bool readJsonObject(const std::string& path, nlohmann::json& out, std::string& error);

} // namespace content
