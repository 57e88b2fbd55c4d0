// The content of a hidden-items level as its file gives it: what hides where, the cover the
// items hide behind, empty covers to search as well, and how many finds win.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "content/SpecialLevelTypes.hpp"
#include "platform/scene/Math.hpp"

namespace content {

struct SpecialType6Data {
    std::string title; // the line over the puzzle
    std::vector<std::string> hidden; // the items, each shown where it hides once found
    std::vector<pl::Vec2> hiddenAt;  // world points, parallel to hidden
    std::string cover;               // the picture every hiding place (and decoy) shows
    std::vector<pl::Vec2> decoysAt;  // covers with nothing behind them
    int countItemFinish = 0;         // finds that win, at most the items
};

std::optional<SpecialType6Data> readSpecialType6(const SpecialFields& f);
// Puts the controller, covers and hidden items of a checked file under b.level.
void buildSpecialType6(const SpecialBuild& b);

} // namespace content
