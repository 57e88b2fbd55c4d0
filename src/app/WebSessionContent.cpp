// The browser's content: only the snapshot checked when the bundle was built.
#include "SessionContent.hpp"

#include "content/ContentSnapshot.hpp"

namespace app {

std::shared_ptr<const content::GameData> loadSessionContent(const GameSession::Config& config, std::string& error) {
    return content::readContentSnapshotFile(config.snapshotPath, error);
}

} // namespace app
