// The board in play as the tests see it: one column of items, sorted by picture id, so that
// item k of the first column and item k of the second make a pair.
#pragma once
#include <map>
#include <vector>

#include "board/GameManager1.hpp"
#include "board/eventPrefabItem.hpp"

namespace testing_support {

inline std::vector<eventPrefabItem*> boardColumn(int index) {
    std::map<int, eventPrefabItem*> byId;
    for (eventPrefabItem* it : GameManager1::instanceGameManager1->allItems())
        if (it->indexColumn == index) byId[it->idCouple] = it;
    std::vector<eventPrefabItem*> out;
    for (auto& [id, it] : byId) out.push_back(it);
    return out;
}

} // namespace testing_support
