// The desktop's content: the files of assetsDir, checked at every start, unless a snapshot is named.
#include "SessionContent.hpp"

#include "content/ContentSnapshot.hpp"

namespace app {

std::shared_ptr<const content::GameData> loadSessionContent(const GameSession::Config& config, std::string& error) {
    if (!config.snapshotPath.empty()) return content::readContentSnapshotFile(config.snapshotPath, error);
    return content::loadCheckedGameData(config.assetsDir, error);
}

} // namespace app
