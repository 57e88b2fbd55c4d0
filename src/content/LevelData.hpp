// Plain data of the authored level set as read from assets/levels: play order, kinds, boards.
// No engine types here, so the loader, the validator and the content check share it freely.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pl {

// One picture of a column: an entry of the column's arrayImageItem with its arrIdImage id.
struct NormalItemData {
    std::string picture; // exactly one emoji, as the file spells it
    int idCouple = 0;    // >= 1 (0 is the board's "no picture"); equal ids belong together

    bool operator==(const NormalItemData&) const = default;
};

struct NormalColumnData {
    int indexColumn = 0; // 1, 2 or 3: the column's position on the board
    int typeItem = 0;    // 2 for the second column (the middle one of three), else 1
    // In file order, which is usually matching order; the column deals them out at random.
    std::vector<NormalItemData> items;

    bool operator==(const NormalColumnData&) const = default;
};

// A normal level that passed validation: every column holds each picture id exactly once, so
// each item has exactly one partner in every other column.
struct NormalLevelData {
    int countColumn = 0;                   // 2 or 3, equal to columns.size()
    std::vector<NormalColumnData> columns; // same number of items in each
    // Positive distance in world units between two rows; rows run top to bottom, so the
    // board's Spacing (whose sign is the direction) is -spacing.
    double spacing = 0.0;
    int countCoupleFinish = 0; // pairs * (countColumn - 1): couples on a full board

    int pairCount() const { return columns.empty() ? 0 : static_cast<int>(columns[0].items.size()); }

    bool operator==(const NormalLevelData&) const = default;
};

enum class LevelKind { Normal, Special };

// A special level that passed its type's checks (content/SpecialLevelTypes.hpp). The file is
// kept whole: each type reads its own fields from it when the level is built. From a snapshot
// it stays MessagePack until then, so a start decodes none of the levels it does not show.
struct SpecialLevelData {
    int type = 0; // 1 to 6, a type listed in kSpecialTypes
    nlohmann::json doc;  // the file as read; null while it is packed
    std::string packed;  // the file as MessagePack, as a snapshot keeps it; empty when doc holds it

    // The file: doc, or packed decoded (a discarded value when those bytes are not MessagePack).
    nlohmann::json document() const;
    // Same type and same file, however each side keeps it.
    bool operator==(const SpecialLevelData& other) const;
};

struct LevelEntry {
    LevelKind kind = LevelKind::Normal;
    std::string file;       // file name inside the level directory, as index.json lists it
    NormalLevelData normal;   // filled only when kind is Normal
    SpecialLevelData special{}; // filled only when kind is Special

    bool operator==(const LevelEntry&) const = default;
};

// Levels in play order: levels[i] is the level the player sees as number i + 1.
struct LevelSet {
    std::vector<LevelEntry> levels;

    bool operator==(const LevelSet&) const = default;
};

// One broken content rule. line() gives "FILE: level N: FIELD: RULE" (no "level N" when the
// problem belongs to no single level, such as a missing index).
struct LevelError {
    std::string file;  // directory joined with the file name
    int level = 0;     // as the player counts (index + 1); 0 for none
    std::string field; // path inside the file, e.g. columns[1].items[2].picture; "(file)" for all
    std::string rule;

    std::string line() const;
};

} // namespace pl
