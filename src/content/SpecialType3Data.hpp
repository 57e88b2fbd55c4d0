// The content of a fixed-slot level (variants 3 and 4) as its file gives it: the answer
// pictures with the slot id each belongs to, and the slots.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "content/SpecialLevelTypes.hpp"

namespace content {

struct SpecialType3Data {
    std::string title; // the line over the puzzle
    int typeGame = 3;                  // the file's type: 3 or 4
    std::vector<std::string> sprIcon;  // one to three answer pictures
    std::vector<int> IdItem;           // the slot id of each answer, all different
    std::vector<int> idSlot;           // the slots left to right; exactly the answers' ids
    // What each slot shows; empty: the slot shows the shadow of the answer that fits it.
    std::vector<std::string> slotPictures;
};

std::optional<SpecialType3Data> readSpecialType3(const SpecialFields& f);
// Puts the controller, slots and answers of a checked file under b.level (types 3 and 4).
void buildSpecialType3(const SpecialBuild& b);

} // namespace content
