// Random play over every authored level: presses, drags and releases anywhere, replays after
// each result; the board's invariants hold after every frame and nothing crashes.
#include "BoardFixture.hpp"
#include "content/LevelValidator.hpp"

namespace board_test {
namespace {

// Shards run side by side: the authored levels are many.
constexpr size_t kShards = 4;

class BoardSoak : public BoardFixture, public ::testing::WithParamInterface<size_t> {};

TEST_P(BoardSoak, RandomPlayKeepsTheInvariantsOnEveryAuthoredLevel) {
    std::vector<pl::LevelError> errors;
    const pl::LevelSet authored = pl::loadLevelSet(std::string(PAIRLINE_SOURCE_ASSETS) + "/levels", errors);
    ASSERT_TRUE(errors.empty()) << errors.front().line();
    ASSERT_FALSE(authored.levels.empty());
    std::mt19937 rng(12345 + GetParam());
    for (size_t n = GetParam(); n < authored.levels.size(); n += kShards) {
        SCOPED_TRACE("level " + std::to_string(n + 1));
        if (authored.levels[n].kind != pl::LevelKind::Normal) continue;
        set.levels.clear();
        board = nullptr;
        // The first level runs its tutorial, the others are played on from progress.
        build({authored.levels[n].normal}, n == 0 ? 0 : 2, 100 + n);
        play();
        const auto items = board->allItems();
        for (int step = 0; step < 1500 && !HasFatalFailure(); ++step) {
            const int what = static_cast<int>(rng() % 10);
            const pl::Vec2 somewhere{static_cast<float>(rng() % 1080), static_cast<float>(rng() % 1920)};
            const pl::Vec2 onItem = world->camera().worldToScreen(items[rng() % items.size()]->gameObject()->position());
            if (what < 4) press(what < 3 ? onItem : somewhere);
            else if (what < 7) moveTo(what < 6 ? onItem : somewhere);
            else if (what < 9) release();
            else frames(static_cast<int>(rng() % 40));
            if (loader->isBlockEvent && rng() % 3 == 0) {
                loader->reloadLevel();
                frames(1);
            }
            if (rng() % 200 == 0) loader->hintGame(false);
        }
        // Whatever random play left, a replay drawn right wins.
        release();
        loader->reloadLevel();
        frames(1);
        for (const pl::NormalItemData& picture : authored.levels[n].normal.columns[0].items) {
            const std::string k = std::to_string(picture.idCouple);
            run(board->countColumn == 2 ? "tap 1:" + k + ",tap 2:" + k : "tap 1:" + k + ",tap 2:" + k + ",tap 3:" + k);
        }
        EXPECT_TRUE(board->isWin);
        EXPECT_TRUE(loader->isBlockEvent);
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, BoardSoak, ::testing::Range<size_t>(0, kShards));

} // namespace
} // namespace board_test
