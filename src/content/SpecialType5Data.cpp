// Reads and checks a memory level so that every deal can be finished: the cards fit on the
// screen, no card is drawn twice, and the pairs to find are on the table whatever the draw.
#include "content/SpecialType5Data.hpp"

namespace content {

namespace {
constexpr size_t kMaxTitle = 40;
constexpr size_t kMaxPairs = 10;
constexpr int kMaxColumns = 5;
constexpr int kMaxSpacing = 2;
// The grid must stay inside the world camera's view between the top and bottom bars.
constexpr int kMaxGridWidth = 4, kMaxGridHeight = 5;
} // namespace

std::vector<std::string> SpecialType5Data::sprIconItem() const {
    std::vector<std::string> out;
    for (const auto& p : pairs) out.insert(out.end(), {p, p});
    return out;
}

std::vector<int> SpecialType5Data::idItem() const {
    std::vector<int> out;
    for (size_t i = 0; i < pairs.size(); ++i) out.insert(out.end(), {static_cast<int>(i + 1), static_cast<int>(i + 1)});
    return out;
}

std::optional<SpecialType5Data> readSpecialType5(const SpecialFields& f) {
    f.allowOnly({"title", "pairs", "allItem", "countCoupleFinish", "countItemHozi", "spacing"});
    SpecialType5Data d;
    auto title = f.text("title", kMaxTitle);
    auto pairs = f.pictures("pairs", 2, kMaxPairs);
    const int cards = pairs ? static_cast<int>(pairs->size()) * 2 : static_cast<int>(kMaxPairs) * 2;
    auto allItem = f.integer("allItem", 2, cards);
    auto columns = f.integer("countItemHozi", 1, kMaxColumns);
    auto spacing = f.integer("spacing", 1, kMaxSpacing);
    auto finish = f.integer("countCoupleFinish", 1, static_cast<int>(kMaxPairs));
    if (pairs && allItem && finish) {
        // Dealing k of the 2p cards leaves at least k - p complete pairs on the table.
        const int sure = *allItem - static_cast<int>(pairs->size());
        if (*finish > sure)
            f.error("countCoupleFinish",
                    "is " + std::to_string(*finish) + ", but a deal of " + std::to_string(*allItem) + " cards from " +
                        std::to_string(pairs->size()) + " pairs may hold only " + std::to_string(sure < 0 ? 0 : sure) +
                        " complete pairs; deal more cards or ask for fewer pairs");
    }
    if (allItem && columns && spacing) {
        const int rows = (*allItem + *columns - 1) / *columns;
        if ((*columns - 1) * *spacing > kMaxGridWidth)
            f.error("countItemHozi", "a row of " + std::to_string(*columns) + " cards " + std::to_string(*spacing) +
                                         " apart does not fit on the screen");
        if ((rows - 1) * *spacing > kMaxGridHeight)
            f.error("allItem", std::to_string(rows) + " rows of cards " + std::to_string(*spacing) +
                                   " apart do not fit on the screen");
    }
    if (f.failed() || !title) return std::nullopt;
    d.title = *title;
    d.pairs = *pairs;
    d.allItem = *allItem;
    d.countCoupleFinish = *finish;
    d.countItemHozi = *columns;
    d.spacing = *spacing;
    return d;
}

} // namespace content
