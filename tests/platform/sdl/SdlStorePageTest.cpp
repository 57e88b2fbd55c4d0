// The desktop store page asks xdg-mime for a handler of the address's scheme first: a fake
// xdg-mime on the PATH stands for a desktop with or without one.
#include "platform/sdl/SdlStorePage.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../../support/TempDir.hpp"

namespace {

void script(const std::filesystem::path& file, const std::string& body) {
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

TEST(SdlStorePageTest, OpensOnlyWhereTheDesktopHasAHandlerForTheScheme) {
    testing_support::TempDir bin("pairline-store");
    script(bin.path() / "xdg-open", "exit 0"); // SDL hands a handled address to it
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", bin.path().c_str(), 1);
    struct Case {
        const char* what;
        const char* xdgMime; // body of the fake, "" for none on the PATH
        bool opens;
    };
    const Case cases[] = {
        {"a handler is registered", "echo store-app.desktop", true},
        {"no handler: empty answer", "exit 0", false},
        {"xdg-mime fails", "echo whatever; exit 4", false},
        {"no xdg-utils at all", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(bin.path() / "xdg-mime");
        if (*c.xdgMime) script(bin.path() / "xdg-mime", c.xdgMime);
        pl::SdlStorePage page;
        EXPECT_EQ(page.openURL("market://details?id=io.pairline.game"), c.opens);
    }
    setenv("PATH", savedPath.c_str(), 1);
}

} // namespace
