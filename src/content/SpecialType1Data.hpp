// Content of a sorting level (special type 1), read and checked from its level file.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "content/SpecialLevelTypes.hpp"

namespace content {

// Rows the screen holds, and pictures per row: the question picture and the answers that
// line up to its right must stay inside the screen's width.
inline constexpr int kType1MinRows = 2;
inline constexpr int kType1MaxRows = 4;
inline constexpr int kType1MaxPerRow = 4;

struct SpecialType1Data {
    std::string title;                       // the line over the rows
    std::vector<std::string> iconItemSpecial; // every picture of the level
    std::vector<int> idItemSpecial;          // the row (1..countSlot) each picture belongs to
    int countSlot = 0;                       // rows, numbered 1..countSlot from the top
    double spacingLeft = 0;                  // from a row's start to its question picture
};

// File fields: "title", "countSlot", "iconItemSpecial", "idItemSpecial", "spacingLeft".
std::optional<SpecialType1Data> readSpecialType1(const SpecialFields& f);

// Puts the controller and its content under b.level (SpecialType1Builder.cpp).
void buildSpecialType1(const SpecialBuild& b);

} // namespace content
