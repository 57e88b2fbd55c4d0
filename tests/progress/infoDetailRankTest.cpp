// The rank table file: the game's own table keeps the relations the progress steps rely on,
// and a broken table is refused with the field that breaks.
#include "progress/infoDetailRank.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RankTable, ShippedTableIsComplete) {
    infoDetailRank t;
    std::string error;
    ASSERT_TRUE(t.readTable(std::string(PAIRLINE_SOURCE_ASSETS) + "/ranks.json", error)) << error;
    EXPECT_GE(t.nameRank.size(), 8u);
    EXPECT_GE(t.spriteRank.size(), t.nameRank.size());
    EXPECT_GE(t.giveStarRankUp.size(), t.nameRank.size() - 1);
    EXPECT_EQ(std::set<std::string>(t.nameRank.begin(), t.nameRank.end()).size(), t.nameRank.size());
    EXPECT_GT(t.expMin, 0);
    EXPECT_GT(t.expMax, t.expMin) << "the first twenty levels pay more";
    EXPECT_LE(t.expMax, 100);
    EXPECT_GT(t.hintMin, 0);
    EXPECT_LE(t.hintMin, t.hintMid);
    EXPECT_LE(t.hintMid, t.hintMax);
}

TEST(RankTable, BrokenTablesAreRefusedAndLeaveTheFieldsAlone) {
    struct Case {
        const char* json;
        const char* field;
    } cases[] = {
        {"[]", "JSON object"},
        {"{\"ranks\":[],\"expMin\":1,\"expMax\":1,\"hintMin\":1,\"hintMid\":1,\"hintMax\":1}", "ranks"},
        {"{\"ranks\":[{\"name\":\"A\",\"icon\":\"x\"},{\"name\":\"B\",\"icon\":\"y\"}],"
         "\"expMin\":1,\"expMax\":1,\"hintMin\":1,\"hintMid\":1,\"hintMax\":1}",
         "ranks[0].giveStarRankUp"},
        {"{\"ranks\":[{\"name\":\"A\"}],\"expMin\":1,\"expMax\":1,\"hintMin\":1,\"hintMid\":1,\"hintMax\":1}",
         "ranks[0].icon"},
        {"{\"ranks\":[{\"name\":\"A\",\"icon\":\"x\"}],\"expMin\":-1,\"expMax\":1,\"hintMin\":1,\"hintMid\":1,"
         "\"hintMax\":1}",
         "expMin"},
        {"{\"ranks\":[{\"name\":\"A\",\"icon\":\"x\"}],\"expMin\":1,\"expMax\":1,\"hintMin\":1,\"hintMid\":1}",
         "hintMax"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        infoDetailRank t;
        t.expMin = 77;
        std::string error;
        EXPECT_FALSE(t.readTableText(c.json, error));
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        EXPECT_EQ(t.expMin, 77);
        EXPECT_TRUE(t.nameRank.empty());
    }
}

TEST(RankTable, AnEmptyTableReadsSafely) {
    infoDetailRank t;
    EXPECT_EQ(t.nameOf(3), "");
    EXPECT_EQ(t.spriteOf(0), "");
    EXPECT_EQ(t.rankUpReward(0), 0);
    EXPECT_EQ(t.clampRank(5), 0);
}

} // namespace
