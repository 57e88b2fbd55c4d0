// Reads assets/levels (index.json and one file per level) and checks every content rule of
// every level, so that bad data is refused at start with a clear line instead of failing in play.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "content/LevelData.hpp"

namespace pl {

// Screen room the board may take, in world units (the camera is 10 units tall; the rest
// belongs to the level label and the hint and skip buttons), and the height of one item at
// its resting scale. A column of n rows is (n - 1) * spacing + kItemHeight tall.
inline constexpr double kBoardHeight = 8.0;
inline constexpr double kItemHeight = 1.3;
inline constexpr int kMinPairs = 3;
inline constexpr int kMaxPairs = 6;
// Pairs on the first level, which is the tutorial and has two columns.
inline constexpr int kTutorialPairs = 3;

// Loads every level that dir/index.json lists, in play order, and appends one LevelError per
// broken rule to errors; with a picture catalogue in dir, its rules are checked too. Never
// throws; garbage, oversized or unreadable files are errors too.
// The returned set holds the levels that loaded and is fit to play only when no error was added.
LevelSet loadLevelSet(const std::string& dir, std::vector<LevelError>& errors);

// Why a picture string is not one emoji that the packaged font draws; nothing when it is.
std::optional<std::string> pictureProblem(const std::string& picture);
// The picture with presentation selectors dropped: two pictures that look the same share it.
std::string pictureKey(const std::string& picture);

} // namespace pl
