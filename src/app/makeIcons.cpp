// Build step: writes the application icon at every hicolor size into the given folder.
#include <iostream>

#include "AppIcon.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: pairline_icons HICOLOR_DIR\n";
        return 2;
    }
    std::string error;
    if (!app::AppIcon::writeHicolor(argv[1], error)) {
        std::cerr << "pairline_icons: " << error << "\n";
        return 1;
    }
    return 0;
}
