// The game as a user gets it: installed into a prefix and then moved (it finds its assets
// beside its binary), with a menu entry, icons and store metadata that the desktop's own
// checkers accept; and the .deb, whose contents are listed and which runs once unpacked.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "../support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
};

// Output and standard error together, and the exit code.
Outcome run(const std::string& cmd) {
    Outcome r;
    if (FILE* p = popen((cmd + " 2>&1").c_str(), "r")) {
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
        const int st = pclose(p);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    return r;
}

bool have(const char* tool) { return run(std::string("command -v ") + tool).status == 0; }

// Width and height from a PNG's header; 0 x 0 when it is none.
std::pair<int, int> pngSize(const fs::path& file) {
    std::ifstream f(file, std::ios::binary);
    unsigned char h[24] = {};
    f.read(reinterpret_cast<char*>(h), sizeof h);
    if (!f || h[1] != 'P' || h[12] != 'I') return {0, 0};
    auto be = [&](int at) { return int(h[at]) << 24 | int(h[at + 1]) << 16 | int(h[at + 2]) << 8 | int(h[at + 3]); };
    return {be(16), be(20)};
}

// Plays into the first level with the binary at bin; the screens shown at the end.
nlohmann::json playFirstLevel(const fs::path& bin, const testing_support::TempDir& dir) {
    const std::string script = dir / "play.txt";
    std::ofstream(script) << "seconds 2\ntappath Canvas/panelMenuDaily/btnBack\nseconds 1\n"
                             "tappath Canvas/panelLobby/btnPlay\nseconds 1\nstate\n";
    // The source tree's assets must not be what it finds.
    const Outcome r = run("env -u PAIRLINE_ASSETS " + bin.string() + " --headless --seed 1 --data-dir " + (dir / "data") +
                      " --script " + script);
    EXPECT_EQ(r.status, 0) << r.out;
    std::istringstream lines(r.out);
    std::string line, last;
    while (std::getline(lines, line)) last = line;
    const auto j = nlohmann::json::parse(last, nullptr, false);
    return j.is_object() && j.contains("state") ? j["state"]["shown"] : nlohmann::json();
}

const char* const kInstalled[] = {
    "bin/pairline",
    "share/applications/io.pairline.game.desktop",
    "share/metainfo/io.pairline.game.metainfo.xml",
    "share/pairline/assets/levels/index.json",
    "share/pairline/assets/tuning.json",
};
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

std::string iconPath(int n) {
    return "share/icons/hicolor/" + std::to_string(n) + "x" + std::to_string(n) + "/apps/io.pairline.game.png";
}

TEST(InstallTest, AMovedInstallRunsOnItsOwnAssetsAndItsMenuFilesValidate) {
    testing_support::TempDir dir("pairline-install");
    const Outcome install = run("cmake --install " PAIRLINE_BUILD_DIR " --prefix " + dir / "first");
    ASSERT_EQ(install.status, 0) << install.out;
    fs::rename(dir / "first", dir / "moved");
    const fs::path root = dir.path() / "moved";
    for (const char* f : kInstalled) EXPECT_TRUE(fs::exists(root / f)) << f;
    for (int n : kIconSizes) EXPECT_EQ(pngSize(root / iconPath(n)), std::make_pair(n, n)) << iconPath(n);

    EXPECT_EQ(playFirstLevel(root / "bin/pairline", dir), nlohmann::json::array({"panelGamePlay"}));
    // Its own level files are what it checks, and a broken one there is named.
    std::ofstream(root / "share/pairline/assets/levels/index.json") << "{";
    const Outcome check = run((root / "bin/pairline").string() + " --check-levels");
    EXPECT_NE(check.status, 0);
    EXPECT_NE(check.out.find((root / "share/pairline/assets/levels").string()), std::string::npos) << check.out;

    if (!have("desktop-file-validate") || !have("appstreamcli"))
        GTEST_SKIP() << "desktop-file-utils or appstream is not installed (tools/deps.sh test)";
    const Outcome desktop = run("desktop-file-validate " + (root / kInstalled[1]).string());
    EXPECT_TRUE(desktop.status == 0 && desktop.out.empty()) << desktop.out;
    const Outcome meta = run("appstreamcli validate --no-net " + (root / kInstalled[2]).string());
    EXPECT_EQ(meta.status, 0) << meta.out;
}

TEST(InstallTest, TheDebHoldsTheGameItsMenuEntryAndIconsAndRunsUnpacked) {
    if (!have("cpack") || !have("dpkg-deb")) GTEST_SKIP() << "cpack or dpkg-deb is missing";
    testing_support::TempDir dir("pairline-deb");
    const Outcome pack = run("cpack -G DEB --config " PAIRLINE_BUILD_DIR "/CPackConfig.cmake -B " + dir / "out");
    ASSERT_EQ(pack.status, 0) << pack.out;
    fs::path deb;
    for (const auto& e : fs::directory_iterator(dir.path() / "out"))
        if (e.path().extension() == ".deb") deb = e.path();
    ASSERT_FALSE(deb.empty()) << pack.out;

    const Outcome list = run("dpkg-deb -c " + deb.string());
    ASSERT_EQ(list.status, 0) << list.out;
    std::cout << deb.filename().string() << ":\n" << list.out; // for the CI log
    for (const char* f : kInstalled) EXPECT_NE(list.out.find(std::string("./usr/") + f), std::string::npos) << f;
    for (int n : kIconSizes) EXPECT_NE(list.out.find("./usr/" + iconPath(n)), std::string::npos) << n;
    const Outcome depends = run("dpkg-deb -f " + deb.string() + " Depends");
    for (const char* need : {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsqlite3-0", "fonts-noto-color-emoji"})
        EXPECT_NE(depends.out.find(need), std::string::npos) << need << " in " << depends.out;

    const Outcome unpack = run("dpkg-deb -x " + deb.string() + " " + dir / "root");
    ASSERT_EQ(unpack.status, 0) << unpack.out;
    EXPECT_EQ(playFirstLevel(dir.path() / "root/usr/bin/pairline", dir), nlohmann::json::array({"panelGamePlay"}));
}

} // namespace
