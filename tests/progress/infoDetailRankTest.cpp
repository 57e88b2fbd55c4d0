// The rank table: the game's own keeps the relations the progress steps rely on (a broken
// ranks.json is refused with the content check's other files), and an empty one reads safely.
#include "progress/infoDetailRank.hpp"

#include <gtest/gtest.h>

#include <set>

#include "../support/SourceContent.hpp"

namespace {

TEST(RankTable, ShippedTableIsComplete) {
    const content::RankTable& t = testing_support::sourceContent().ranks;
    EXPECT_GE(t.names.size(), 8u);
    EXPECT_EQ(t.icons.size(), t.names.size());
    EXPECT_EQ(t.giveStarRankUp.size(), t.names.size() - 1);
    EXPECT_EQ(std::set<std::string>(t.names.begin(), t.names.end()).size(), t.names.size());
    EXPECT_GT(t.expMin, 0);
    EXPECT_GT(t.expMax, t.expMin) << "the first twenty levels pay more";
    EXPECT_LE(t.expMax, 100);
    EXPECT_GT(t.hintMin, 0);
    EXPECT_LE(t.hintMin, t.hintMid);
    EXPECT_LE(t.hintMid, t.hintMax);
}

TEST(RankTable, AnEmptyTableReadsSafely) {
    infoDetailRank t;
    EXPECT_EQ(t.nameOf(3), "");
    EXPECT_EQ(t.spriteOf(0), "");
    EXPECT_EQ(t.rankUpReward(0), 0);
    EXPECT_EQ(t.clampRank(5), 0);
}

} // namespace
