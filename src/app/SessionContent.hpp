// Where a session's content comes from. The desktop's reads and checks the files of assetsDir
// (or a snapshot, when one is named); the browser's reads only its snapshot, so the browser's
// program carries none of the file reader and its checks.
#pragma once
#include <memory>
#include <string>

#include "GameSession.hpp"
#include "content/GameData.hpp"

namespace app {

// The checked content, or nothing with the reason in error.
std::shared_ptr<const content::GameData> loadSessionContent(const GameSession::Config& config, std::string& error);

} // namespace app
