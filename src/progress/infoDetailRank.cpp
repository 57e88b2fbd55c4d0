// The rank table and its data file.
#include "infoDetailRank.hpp"

#include <algorithm>

#include "platform/scene/World.hpp"

infoDetailRank* infoDetailRank::instanceInfoDeailRank = nullptr;

void infoDetailRank::Awake() {
    world().resetOnTeardown(instanceInfoDeailRank);
}

void infoDetailRank::Start() { instanceInfoDeailRank = this; }

// lastRank() is 0 for an empty table, so the bounds stay in order.
int infoDetailRank::clampRank(int rank) const { return std::clamp(rank, 0, lastRank()); }

const std::string& infoDetailRank::nameOf(int rank) const {
    static const std::string none;
    return nameRank.empty() ? none : nameRank[static_cast<size_t>(clampRank(rank))];
}

const std::string& infoDetailRank::spriteOf(int rank) const {
    static const std::string none;
    if (spriteRank.empty()) return none;
    // The icon list may be shorter than the names: with 5 names and 3 icons, rank 4 shows icon 2.
    return spriteRank[std::min(static_cast<size_t>(clampRank(rank)), spriteRank.size() - 1)];
}

// Not clamped like the lookups above: a rank outside the table pays 0, not the nearest reward.
int infoDetailRank::rankUpReward(int rank) const {
    if (rank < 0 || static_cast<size_t>(rank) >= giveStarRankUp.size()) return 0;
    return giveStarRankUp[static_cast<size_t>(rank)];
}
