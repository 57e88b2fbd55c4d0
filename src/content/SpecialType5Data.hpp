// The content of a memory level as its file gives it: the pair pictures (each dealt as two
// cards), how many cards lie on the table and how many pairs win.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "content/SpecialLevelTypes.hpp"

namespace content {

struct SpecialType5Data {
    std::string title; // the line over the puzzle
    std::vector<std::string> pairs; // each picture makes one pair of cards with id index + 1
    int allItem = 0;                // cards dealt, at most two per pair
    int countCoupleFinish = 0;      // pairs to find; always on the table, however the deal falls
    int countItemHozi = 0;          // cards per row
    int spacing = 1;                // grid step in whole world units

    // The controller's parallel picture and id lists: every pair picture twice, with its id.
    std::vector<std::string> sprIconItem() const;
    std::vector<int> idItem() const;
};

std::optional<SpecialType5Data> readSpecialType5(const SpecialFields& f);
// Puts the controller and the card template of a checked file under b.level.
void buildSpecialType5(const SpecialBuild& b);

} // namespace content
