// Content of a question level (special type 2), read and checked from its level file.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "content/SpecialLevelTypes.hpp"

namespace content {

inline constexpr int kType2MinQuestions = 2;
inline constexpr int kType2MaxQuestions = 4;
// The question layout returns to its first cell after every third picture, so a question of
// more than three pictures would stack some on others.
inline constexpr int kType2MaxQuestionPictures = 3;
// The answer row must fit the screen's width (world units between the outer answers' centres)
// and its pictures must not overlap.
inline constexpr double kType2AnswerRowSpan = 4.2;
inline constexpr double kType2MinAnswerStep = 1.1;

struct SpecialType2Data {
    std::string title;
    int countQuestion = 0;     // questions, ids 1..countQuestion
    int countItemQuestion = 0; // question pictures per question
    int countItemHozi = 0;     // question pictures per grid row
    double spacingItemQuestion = 0;
    double spacingItemAnswer = 0;
    std::vector<std::string> sprIconItem; // every picture of the level
    std::vector<int> idItem;              // question id of each picture; its last one is the answer
};

// File fields: "title", "countQuestion", "countItemQuestion", "countItemHozi",
// "spacingItemQuestion", "spacingItemAnswer", "sprIconItem", "idItem".
std::optional<SpecialType2Data> readSpecialType2(const SpecialFields& f);

// Puts the controller and its content under b.level (SpecialType2Builder.cpp).
void buildSpecialType2(const SpecialBuild& b);

} // namespace content
