// Pairline: starts the game in a window, or headless for scripts, or checks the content files.
#include <fstream>
#include <random>
#include <iostream>

#include "CommandLine.hpp"
#include "DesktopLoop.hpp"
#include "GameSession.hpp"
#include "HeadlessDriver.hpp"
#include "platform/sdl/HeadlessBackend.hpp"
#include "Paths.hpp"
#include "content/checkContent.hpp"
#include "platform/system/Log.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::Options opt;
    std::string error;
    if (!app::parseCommandLine(args, opt, error)) {
        std::cerr << "pairline: " << error << "\n";
        // Exit code 2 marks a call that cannot be carried out as given (bad arguments, no save
        // folder, unreadable script); 1 marks a headless session that did not start.
        return 2;
    }
    if (opt.help) {
        std::cout << app::usage();
        return 0;
    }
    if (opt.version) {
        std::cout << "pairline " << PAIRLINE_VERSION << "\n";
        return 0;
    }
    pl::Log::setEcho(opt.verbose);
    std::string assets = app::assetsDirectory();
    // Comes before the save folder is looked for, so content can be checked with neither
    // XDG_DATA_HOME nor HOME set. A check without a folder of its own uses the game's assets.
    if (opt.checkContent)
        return content::checkContentCommand(opt.checkContent->empty() ? assets : *opt.checkContent, std::cout,
                                            std::cerr);
    app::GameSession::Config cfg;
    const std::optional<std::string> dataDir = app::dataDirectory(opt.dataDir);
    if (!dataDir) {
        std::cerr << "pairline: neither XDG_DATA_HOME nor HOME is set, so there is no folder for the save; "
                     "pass --data-dir DIR\n";
        return 2;
    }
    cfg.dataDir = *dataDir;
    cfg.assetsDir = assets;
    // value_or evaluates its argument in any case, so random_device is read even when a seed is
    // given.
    cfg.seed = opt.seed.value_or(static_cast<uint64_t>(std::random_device{}()));
    if (opt.headless) {
        // The backend is declared before the session and the driver that are built on it, so it is
        // destroyed after them.
        pl::HeadlessBackend backend;
        app::GameSession session(cfg, backend);
        if (!session.ok()) {
            std::cerr << "pairline: " << session.error() << "\n";
            return 1;
        }
        app::HeadlessDriver driver(session, backend);
        if (!opt.script.empty()) {
            std::ifstream in(opt.script);
            if (!in) {
                std::cerr << "pairline: cannot read script " << opt.script << "\n";
                return 2;
            }
            return driver.run(in, std::cout);
        }
        return driver.run(std::cin, std::cout);
    }
    return app::runDesktop(cfg);
}
