// The rank table: rank names and icons, rank-up rewards and the experience and hint amounts
// of a win, set from ranks.json by the scene builder.
#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"

class infoDetailRank : public pl::Component {
public:
    static infoDetailRank* instanceInfoDeailRank; // published before the first frame

    std::vector<std::string> nameRank;   // its length is the number of ranks
    std::vector<std::string> spriteRank; // emoji icon per rank
    std::vector<int> giveStarRankUp;     // entry k is paid on reaching rank k + 1
    int expMin = 0;                      // win experience for level numbers above 20
    int expMax = 0;                      // win experience for level numbers 1 to 20
    int hintMin = 0;                     // bonus of level 10, 20 ... 90
    int hintMid = 0;                     // bonus of level 100 ... 190
    int hintMax = 0;                     // bonus of level 200 and every tenth level above

    void Awake() override; // registers the teardown reset
    void Start() override; // publishes instanceInfoDeailRank

    // The rules behind the amounts, by level number (1-based): every tenth level pays a hint
    // bonus of hintMin, from level 100 hintMid and from level 200 hintMax; a win of levels 1 to
    // 20 pays expMax, later ones expMin.
    static constexpr int kBonusEvery = 10;
    static constexpr int kMidBonusFrom = 100, kTopBonusFrom = 200;
    static constexpr int kLastFullExpLevel = 20;
    static bool paysBonus(long long levelNumber) { return levelNumber % kBonusEvery == 0; }
    int bonusOf(long long levelNumber) const {
        return levelNumber < kMidBonusFrom ? hintMin : (levelNumber < kTopBonusFrom ? hintMid : hintMax);
    }
    int expOf(long long levelNumber) const { return levelNumber > kLastFullExpLevel ? expMin : expMax; }

    // A rank index from the store, clamped into the table for display and indexing.
    int clampRank(int rank) const;
    const std::string& nameOf(int rank) const;
    const std::string& spriteOf(int rank) const;
    // Hints for leaving rank `rank` upward; 0 past the table.
    int rankUpReward(int rank) const;
    int lastRank() const { return nameRank.empty() ? 0 : static_cast<int>(nameRank.size()) - 1; }
};
