// docs/GLOSSARY.md keeps up with the tree: every behaviour of the game has a row, and every
// row names a header that is where the row says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = fs::path(PAIRLINE_TEST_DATA).parent_path().parent_path();

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// name -> folder, from the rows of the Behaviours table.
std::map<std::string, std::string> glossaryRows() {
    const std::string text = readAll(kRoot / "docs" / "GLOSSARY.md");
    const auto start = text.find("## Behaviours");
    const auto end = text.find("\n## ", start + 1);
    const std::string table = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::map<std::string, std::string> rows;
    const std::regex row(R"(\| `(\w+)` \|[^\n]*\| `(\w+)` \|)");
    for (auto it = std::sregex_iterator(table.begin(), table.end(), row); it != std::sregex_iterator(); ++it)
        rows[(*it)[1]] = (*it)[2];
    return rows;
}

TEST(GlossaryTest, EveryBehaviourHasARowAndEveryRowItsHeader) {
    const auto rows = glossaryRows();
    ASSERT_FALSE(rows.empty()) << "no Behaviours table in docs/GLOSSARY.md";
    for (const auto& [name, folder] : rows)
        EXPECT_TRUE(fs::exists(kRoot / "src" / folder / (name + ".hpp"))) << name << " is not in src/" << folder;

    const std::regex component(R"(class (\w+)\s*(?:final\s*)?:\s*public pl::Component\b)");
    for (const char* folder : {"shell", "progress", "flow", "board", "special", "levelselect", "rewards", "ads"}) {
        if (!fs::exists(kRoot / "src" / folder)) continue;
        for (const auto& entry : fs::directory_iterator(kRoot / "src" / folder)) {
            if (entry.path().extension() != ".hpp") continue;
            const std::string text = readAll(entry.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), component); it != std::sregex_iterator(); ++it) {
                const std::string name = (*it)[1];
                auto row = rows.find(name);
                EXPECT_NE(row, rows.end()) << name << " (src/" << folder << ") has no row in docs/GLOSSARY.md";
                if (row != rows.end()) {
                    EXPECT_EQ(row->second, folder) << name;
                }
            }
        }
    }
}

} // namespace
