// The player record and the progress steps of a win.
#include "getSetInfoPlayer.hpp"

#include <algorithm>
#include <climits>

#include "ReplayMode.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/store/StoreTransaction.hpp"
#include "platform/scene/World.hpp"
#include "progress/infoDetailRank.hpp"

int getSetInfoPlayer::levelPlayer = 0;
int getSetInfoPlayer::expPlayer = 0;
int getSetInfoPlayer::rankNow = 0;
int getSetInfoPlayer::countHint = 0;
std::function<int()> getSetInfoPlayer::levelCount;
pl::Event getSetInfoPlayer::hintsChanged;
int getSetInfoPlayer::isTutorialType1 = 0;
int getSetInfoPlayer::isTutorialType2 = 0;
int getSetInfoPlayer::isTutorialType3 = 0;
int getSetInfoPlayer::isTutorialType4 = 0;
int getSetInfoPlayer::isTutorialType5 = 0;
int getSetInfoPlayer::isMuteSound = 0;
int getSetInfoPlayer::isMuteMusic = 0;
int getSetInfoPlayer::hintPlus = 0;
int getSetInfoPlayer::expAddX2 = 0;
getSetInfoPlayer::Win getSetInfoPlayer::lastWin;

namespace {
pl::KeyValueStore* gStore = nullptr;
// The level whose tenth-level bonus was paid and whose win has not yet reached the level
// advance; -1 when none. A won level replayed or left before its win panel opens must not
// pay the same bonus again and again.
int gBonusUnsettled = -1;
} // namespace

void getSetInfoPlayer::Awake() {
    loadInfo(world().store());
    // Replay mode is memory only too, so it goes with the record.
    world().onTeardown([] {
        resetAll();
        ReplayMode::reset();
    });
}

void getSetInfoPlayer::loadInfo(pl::KeyValueStore* s) {
    gStore = s;
    auto read = [s](const char* key) { return s ? s->getInt(key) : 0; };
    levelPlayer = read("levelPlayer");
    expPlayer = read("expPlayer");
    rankNow = read("rankNow");
    countHint = read("countHint");
    isTutorialType1 = read("isTutorialType1");
    isTutorialType2 = read("isTutorialType2");
    isTutorialType3 = read("isTutorialType3");
    isTutorialType4 = read("isTutorialType4");
    isTutorialType5 = read("isTutorialType5");
    isMuteSound = read("isMuteSound");
    isMuteMusic = read("isMuteMusic");
    hintPlus = 0;
    expAddX2 = 0;
}

void getSetInfoPlayer::setInt(const std::string& key, int value, int& field) {
    if (!gStore) {
        field = value; // no store (a bare test world): the mirror still follows
        return;
    }
    gStore->setInt(key, value);
    // Read back even when the write failed, so the mirror never claims what the store lacks;
    // inside a group, again once it has ended, in case the group was not kept.
    field = gStore->getInt(key);
    pl::KeyValueStore* s = gStore;
    if (s->inTransaction()) s->afterCommit([s, key, &field] { field = s->getInt(key); });
}

pl::KeyValueStore* getSetInfoPlayer::store() { return gStore; }

void getSetInfoPlayer::giveStar() {
    // The menu's current level is the clamped one, so picking it there is normal progress.
    if (ReplayMode::levelFromPageView == levelPlayed()) ReplayMode::isPlayFromPageView = false;
    if (ReplayMode::isPlayFromPageView) return; // replays pay no hints
    const int played = levelPlayed();
    const long long n = played + 1LL;
    if (!infoDetailRank::paysBonus(n)) return;
    infoDetailRank* table = infoDetailRank::instanceInfoDeailRank;
    if (!table || gBonusUnsettled == played) return;
    const int bonus = table->bonusOf(n);
    const int before = countHint;
    setInt("countHint", plusClamped(countHint, bonus), countHint);
    // What was paid: nothing if the store refused the write.
    hintPlus = static_cast<int>(std::clamp<long long>(static_cast<long long>(countHint) - before, INT_MIN, INT_MAX));
    if (hintPlus > 0) gBonusUnsettled = played;
    hintsChanged.raise();
}

void getSetInfoPlayer::setExp() {
    infoDetailRank* table = infoDetailRank::instanceInfoDeailRank;
    if (!table) return;
    const int amount = table->expOf(levelPlayed() + 1LL);
    setInt("expPlayer", plusClamped(expPlayer, amount), expPlayer);
    expAddX2 = amount;
}

void getSetInfoPlayer::saveLevelNew() {
    if (ReplayMode::isPlayFromPageView) {
        ReplayMode::levelFromPageView += 1;
        return;
    }
    gBonusUnsettled = -1; // the win is settled, even at the last level, which may pay again
    // The win moves on from the level it played: a negative stored level from the first one
    // rather than one win per step back up to 0.
    const int played = levelPlayed();
    if (levelCount && played < levelCount() - 1) setInt("levelPlayer", played + 1, levelPlayer);
}

void getSetInfoPlayer::winLevel() {
    Win win;
    win.pending = true;
    win.expBefore = expPlayer;
    const int hintsBefore = countHint, plusBefore = hintPlus;
    pl::StoreTransaction save(gStore);
    giveStar(); // may end replay mode: winning the current level is progress
    win.replay = ReplayMode::isPlayFromPageView;
    win.levelWon = win.replay ? ReplayMode::levelFromPageView : levelPlayed();
    if (!win.replay) setExp();
    saveLevelNew();
    save.commit();
    // A group the store refused paid nothing, so its bonus is not announced.
    if (hintPlus != plusBefore && countHint == hintsBefore) hintPlus = 0;
    hintsChanged.raise();
    lastWin = win;
}

int getSetInfoPlayer::countHintShown() { return std::max(0, countHint); }

int getSetInfoPlayer::levelIndex(int levelCount) {
    if (levelCount <= 0) return 0;
    return std::clamp(levelPlayer, 0, levelCount - 1);
}

int getSetInfoPlayer::levelPlayed() {
    const int count = levelCount ? levelCount() : 0;
    return count > 0 ? levelIndex(count) : std::max(levelPlayer, 0);
}

int getSetInfoPlayer::plusClamped(int value, long long amount) {
    const long long sum = static_cast<long long>(value) + amount;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

void getSetInfoPlayer::resetAll() {
    gStore = nullptr;
    gBonusUnsettled = -1;
    levelPlayer = expPlayer = rankNow = countHint = 0;
    isTutorialType1 = isTutorialType2 = isTutorialType3 = isTutorialType4 = isTutorialType5 = 0;
    isMuteSound = isMuteMusic = 0;
    hintPlus = expAddX2 = 0;
    lastWin = Win{};
    levelCount = nullptr;
    hintsChanged.clear();
}
