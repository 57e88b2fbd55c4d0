// The program's command line: the driver's commands listed alike by --help and the README, and
// a start with no per-user folder to save in.
#include "app/CommandLine.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "../support/TempDir.hpp"
#include "app/HeadlessDriver.hpp"

namespace {

// Checks the program from outside and its command lists from inside. runProgram() runs a shell
// line and returns its exit code with everything it printed, which the data-folder test compares
// with what a start without HOME should do. Two small parsers pull the command names out of the
// README table and the help text, and both sets must equal the driver's own table.
struct Ran {
    int code;
    std::string out;
};

Ran runProgram(const std::string& cmd) {
    // The redirection puts error messages into the same text as normal output, so the tests can
    // search both.
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return {-1, ""};
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int status = pclose(p);
    // -1 marks a shell that did not exit normally; a real exit code lies between 0 and 255.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// The first word of every command in the README's driver table.
std::set<std::string> readmeCommands() {
    std::ifstream in(std::string(PAIRLINE_SOURCE_ASSETS) + "/../README.md");
    std::set<std::string> names;
    bool inSection = false;
    const std::regex word("`([a-z]+)");
    for (std::string line; std::getline(in, line);) {
        // Any other "## " heading ends the section, while a "### " heading leaves it open.
        if (line.starts_with("## ")) inSection = line == "## Driving the game without a window";
        if (!inSection || !line.starts_with("| `")) continue;
        const std::string cell = line.substr(1, line.find(" | ", 1));
        // Takes the lowercase word right after each backquote, so one cell can name several
        // commands.
        for (std::sregex_iterator it(cell.begin(), cell.end(), word), end; it != end; ++it) names.insert((*it)[1]);
    }
    return names;
}

std::set<std::string> helpCommands() {
    std::istringstream help(app::usage());
    std::set<std::string> names;
    bool inSection = false;
    for (std::string line; std::getline(help, line);) {
        // "  tap X Y" gives "tap". A line indented deeper than two spaces would give an empty name
        // and break the comparison.
        if (line.starts_with("Headless commands")) inSection = true;
        else if (inSection && line.starts_with("  ")) names.insert(line.substr(2, line.find(' ', 2) - 2));
    }
    return names;
}

TEST(CommandLineTest, HelpAndTheReadmeListTheDriversCommands) {
    std::set<std::string> driver;
    for (const auto& c : app::HeadlessDriver::commands()) driver.insert(c.name);
    // Rules out three empty sets agreeing with each other.
    ASSERT_FALSE(driver.empty());
    EXPECT_EQ(readmeCommands(), driver);
    EXPECT_EQ(helpCommands(), driver);
}

TEST(CommandLineTest, WithoutAHomeTheGameAsksForADataFolderInsteadOfGuessingOne) {
    testing_support::TempDir dir("pairline-nohome");
    const std::string bin = "cd " + dir.path().string() + " && env -u HOME -u XDG_DATA_HOME " + PAIRLINE_BINARY;
    // Standard input ends at once, so the run cannot wait for commands.
    const Ran refused = runProgram(bin + " --headless </dev/null");
    EXPECT_EQ(refused.code, 2) << refused.out;
    EXPECT_EQ(std::count(refused.out.begin(), refused.out.end(), '\n'), 1) << refused.out;
    EXPECT_NE(refused.out.find("--data-dir"), std::string::npos) << refused.out;
    // Must come before the next run, which saves inside this same folder.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "nothing is written where the game was started";

    const Ran given = runProgram(bin + " --headless --data-dir " + (dir / "save") + " </dev/null");
    EXPECT_EQ(given.code, 0) << given.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "save/pairline.db"));
    // Commands that keep no save need no folder.
    EXPECT_EQ(runProgram(bin + " --check-levels").code, 0);
    const Ran help = runProgram(bin + " --help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("HOME"), std::string::npos);
}

} // namespace
