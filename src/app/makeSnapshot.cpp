// Build step: checks every content file of ASSETS_DIR as the game's start does and, when no rule
// is broken, writes their snapshot to OUT. Every broken rule is printed, one per line.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "content/ContentSnapshot.hpp"
#include "content/GameData.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pairline_snapshot ASSETS_DIR OUT\n";
        return 2;
    }
    content::ContentErrors errors;
    const auto data = content::loadGameData(argv[1], errors);
    if (!data) {
        std::cerr << content::errorLines(errors) << "\n";
        return 1;
    }
    const std::string bytes = content::writeContentSnapshot(*data);
    const std::string out = argv[2], tmp = out + ".tmp";
    {
        std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file.flush()) {
            std::cerr << "pairline_snapshot: cannot write " << tmp << "\n";
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::cerr << "pairline_snapshot: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}
