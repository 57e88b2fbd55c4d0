// The content of a hidden-items level as its file gives it: what hides where, the cover the
// items hide behind, empty covers to search as well, and how many finds win.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "content/SpecialLevelTypes.hpp"
#include "platform/scene/Math.hpp"

namespace content {

// A part of the item peeking out above or beside its cover, or paw prints at its foot.
enum class Clue6 { Top, Side, Paws };

struct Scenery6 {
    std::string picture;
    pl::Vec2 at;
    float scale = 1.0f;
};

struct SpecialType6Data {
    std::string title; // the line over the puzzle
    std::vector<std::string> hidden; // the items, each shown where it hides once found
    std::vector<pl::Vec2> hiddenAt;  // world points, parallel to hidden
    std::string cover;               // the picture every hiding place (and decoy) shows
    std::vector<pl::Vec2> decoysAt;  // covers with nothing behind them
    int countItemFinish = 0;         // finds that win, at most the items
    // Optional: each hiding place's and decoy's own cover (parallel to hiddenAt and decoysAt,
    // `cover` where absent), and how each hidden item gives itself away before it is found.
    std::vector<std::string> covers, decoyCovers;
    std::vector<Clue6> clues; // parallel to hidden; empty: no clue is drawn
    std::vector<Scenery6> scene; // backdrop pictures, never tapped
};

std::optional<SpecialType6Data> readSpecialType6(const SpecialFields& f);
// Puts the controller, covers and hidden items of a checked file under b.level.
void buildSpecialType6(const SpecialBuild& b);

} // namespace content
