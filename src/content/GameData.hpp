// Every content file of assets/, read and checked once before the scene is built. Builders
// take their values from here: nothing else opens a content file or keeps a value of its own.
//
// A new file kind: a struct here, a member of GameData, a reader in GameData.cpp and one line
// in its table of files (the reader gets a DataReader on the file's top object); a new member
// also goes in its struct's list in ContentSnapshot.cpp, which the browser's content is read by.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/DataReader.hpp"
#include "content/LevelData.hpp"
#include "platform/scene/Math.hpp"

namespace content {

// levels/board.json: look and timing of every normal board.
struct BoardLook {
    float itemScale, zoomScale, zoomSeconds;
    double showPanelDelay, firstHintDelay;
    float handSeconds;
    std::vector<float> columnX2, columnX3; // column centres of a two- and a three-column board
    float boardCenterY;
    float tileSize, borderSize, pictureScale, colliderSize;
    float lineWidth, lineZ, handZ;
    float wrongDash, wrongMarkSize, wrongOutline;
    float rowGap; // least room between two rows' cards, for a finger

    bool operator==(const BoardLook&) const = default;
};

// levels/special.json: look and timing shared by the special levels, then each type's own.
struct SpecialLook {
    double winDelay, handDelay;
    float handSeconds, dragZ, titleY;
    float type1RowStep, type1RowsCenterY, type1RowLeft, type1RowWidth, type1RowHeight, type1SlotScale,
        type1PlacedScale, type1AnswerY, type1AnswerScale;
    float type2QuestionY, type2QuestionScale, type2SlotY, type2SlotSize, type2AnswerY, type2AnswerScale,
        type2FadeSeconds;
    int type2AnswerSortingOrder;
    float type3Gap, type3SlotY, type3AnswerY, type3SlotSize, type3AnswerScale, type3AnswerZ, type3ShadowAlpha,
        type3SlotPictureScale;
    float type5CardSize, type5CenterY, type5PressScale, type5PressSeconds, type5RestScale, type5RestSeconds,
        type5PairSeconds;
    double type5MismatchSeconds;
    float type5FlipSeconds, type5HandPulseScale, type5HandPulseSeconds;
    float type6CoverScale, type6ItemScale, type6Peek, type6RevealSeconds, type6ClueTop, type6ClueSide,
        type6ClueScale, type6PawScale, type6PawX, type6PawY;

    bool operator==(const SpecialLook&) const = default;
};

// ranks.json: the ranks in climbing order and the amounts of a win.
struct RankTable {
    std::vector<std::string> names, icons;
    std::vector<int> giveStarRankUp; // entry k is paid on reaching rank k + 1
    int expMin, expMax, hintMin, hintMid, hintMax;

    bool operator==(const RankTable&) const = default;
};

// daily.json: the calendar's seven gifts and the minutes the wait is pushed by.
struct DailyData {
    std::vector<int> countGifDaily;
    int countDay;

    bool operator==(const DailyData&) const = default;
};

// rewards.json: the online-time gift and the shop.
struct RewardsData {
    float countTimeOnline; // seconds of play before the gift
    int countHintGif;
    std::vector<int> countXHint; // hints of each offer, the video offer first

    bool operator==(const RewardsData&) const = default;
};

// levelselect.json: the level menu's grid and swiper, and the pause panel.
struct LevelMenuData {
    float perPage, columns, rows, sizeDelay, slide;
    pl::Vec2 cell, spacing;
    float threshold, easing, tapSlop;
    float pauseTimeScaleIn, pauseScaleHidden;

    bool operator==(const LevelMenuData&) const = default;
};

// tuning.json: behaviour name -> field -> value, every field of the tuning table.
using TuningValues = std::map<std::string, std::map<std::string, double>>;

struct GameData {
    std::string assetsDir; // where it was read from, for messages only
    pl::LevelSet levels;
    BoardLook board;
    SpecialLook special;
    RankTable ranks;
    DailyData daily;
    RewardsData rewards;
    LevelMenuData levelMenu;
    TuningValues tuning;

    bool operator==(const GameData&) const = default;
};

// Reads and checks every content file of assetsDir; every broken rule of every file is added
// to errors, and the data comes back only when there was none.
std::optional<GameData> loadGameData(const std::string& assetsDir, ContentErrors& errors);
// The same, for the game: the checked data, or nothing with every broken rule, one per line,
// in error. Touches nothing but the files, so it may run on any thread.
std::shared_ptr<const GameData> loadCheckedGameData(const std::string& assetsDir, std::string& error);

// The readers of the files whose rules live with their users (TuningBuilder.cpp).
void readTuningValues(DataReader& file, TuningValues& out);

// The data files besides the levels, as "levels/board.json, ..., tuning.json".
std::string dataFileList();

// One "FILE: [level N: ]FIELD: RULE" line per error.
std::string errorLines(const ContentErrors& errors);

} // namespace content
