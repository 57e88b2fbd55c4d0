// Dealing and layout of a column, the row layout, and the item border.
#include "board/eventSetImageItem.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "board/eventPrefabItem.hpp"
#include "board/sortColumn.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

namespace {

// Builds a column of four items in a bare world and checks how pictures are dealt and items laid
// out, then does the same for a row and for the item border. The work hangs on activation:
// switching the level on deals the pictures and spreads the items, and switching it off clears the
// ids and gathers the items again. Tests therefore toggle the level and read the children
// afterwards.
struct ColumnWorld {
    pl::World world{nullptr, nullptr, 11};
    // Created inactive, so the first deal happens when a test switches the level on and not while
    // the column is being built.
    pl::GameObject* level = world.create("level", nullptr, false);
    pl::GameObject* column = world.create("column", level);
    eventSetImageItem* deal = column->addComponent<eventSetImageItem>();
    // Ties each picture to its id, so a test can check the pairing whatever order the shuffle
    // gives.
    std::map<std::string, int> idOf{{"🐶", 1}, {"🐱", 2}, {"🐰", 3}, {"🐵", 4}};

    ColumnWorld() {
        column->localPosition = {1, 2, 0};
        deal->Spacing = -1.5f;
        for (const auto& [picture, id] : idOf) {
            // The two lists run in parallel: entry k of one belongs to entry k of the other.
            deal->arrayImageItem.push_back(picture);
            deal->arrIdImage.push_back(id);
            pl::GameObject* item = world.create("item", column);
            item->localPosition = {0, 0, 0.5f};
            item->addComponent<eventPrefabItem>();
            // The order of creation matters: the border is child 0 and the picture child 1, and
            // picture() reads child 1.
            world.create("border", item, false);
            world.create("picture", item)->addComponent<pl::SpriteRenderer>();
        }
        world.load();
    }
    std::string picture(size_t k) const {
        return column->child(k)->child(1)->getComponent<pl::SpriteRenderer>()->sprite;
    }
    eventPrefabItem* record(size_t k) const { return column->child(k)->getComponent<eventPrefabItem>(); }
};

TEST(eventSetImageItem, DealsEachPictureOnceWithItsIdAndANewOrderEachActivation) {
    ColumnWorld w;
    // Four pictures have 24 orders, so eight fresh draws that all agree are not to be expected.
    std::set<std::vector<std::string>> orders;
    for (int round = 0; round < 8; ++round) {
        w.level->SetActive(true);
        std::vector<std::string> order;
        for (size_t k = 0; k < 4; ++k) {
            order.push_back(w.picture(k));
            EXPECT_EQ(w.record(k)->idCouple, w.idOf.at(w.picture(k)));
        }
        EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), 4u) << "each picture once";
        orders.insert(order);
        w.level->SetActive(false);
        // Switching the level off takes the ids away, so an id of 0 marks an item that holds no
        // picture.
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(w.record(k)->idCouple, 0);
    }
    EXPECT_GT(orders.size(), 1u) << "the order is drawn anew";
}

TEST(eventSetImageItem, FansItemsOutBySpacingAndCollapsesThemBack) {
    ColumnWorld w;
    w.level->SetActive(true);
    // The column stands at y = 2 and each item is 1.5 lower than the one before: 2, 0.5, -1, -2.5.
    const float ys[] = {2, 0.5f, -1, -2.5f};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(w.column->child(k)->position().y, ys[k]);
        EXPECT_FLOAT_EQ(w.column->child(k)->position().x, 1);
        EXPECT_FLOAT_EQ(w.column->child(k)->position().z, 0.5f);
    }
    w.level->SetActive(false);
    w.level->SetActive(true); // a second activation starts from the collapsed column again
    w.level->SetActive(false);
    // Everything is back at the column's own y, so the offsets of two activations have not added
    // up.
    for (size_t k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(w.column->child(k)->position().y, 2);
}

TEST(eventSetImageItem, ColumnWithMoreItemsThanPicturesLeavesTheRestEmpty) {
    ColumnWorld w;
    w.deal->arrayImageItem.pop_back(); // one picture short: the last item stays without one
    // Both lists are shortened together to keep each picture beside its id.
    w.deal->arrIdImage.pop_back();
    w.level->SetActive(true);
    // The shuffle stays within the first three items; the gap is always the last one.
    EXPECT_EQ(w.record(3)->idCouple, 0);
    EXPECT_EQ(w.deal->dealt().size(), 3u);
}

TEST(sortColumn, LaysChildrenOutAlongXAndBack) {
    pl::World world;
    pl::GameObject* row = world.create("row", nullptr, false);
    row->localPosition = {-1, 3, 0};
    row->addComponent<sortColumn>()->Spacing = 2;
    for (int i = 0; i < 3; ++i) world.create("child", row);
    world.load();
    row->SetActive(true);
    // Starting at x = -1 with a spacing of 2, the children stand at -1, 1 and 3.
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(row->child(i)->position().x, -1 + 2.0f * i);
    row->SetActive(false);
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(row->child(i)->position().x, -1);
}

TEST(eventPrefabItem, BorderShowsWhileSelectedOrConnected) {
    struct Case {
        bool select;
        int slot0, slot1;
        bool border;
    };
    // Either slot is enough on its own, since a middle item may have a couple on one side only.
    const Case cases[] = {{false, 0, 0, false}, {true, 0, 0, true}, {false, 3, 0, true},
                          {false, 0, 2, true},  {true, 1, 4, true}};
    for (const Case& c : cases) {
        pl::World world;
        pl::GameObject* item = world.create("item");
        auto* rec = item->addComponent<eventPrefabItem>();
        pl::GameObject* border = world.create("border", item, false);
        world.load();
        rec->isSelect = c.select;
        rec->indexCouple = c.slot0;
        rec->indexCouple1 = c.slot1;
        // The border follows the record during a step, so setting the fields alone changes nothing
        // yet.
        world.step({}, 1.0 / 60);
        EXPECT_EQ(border->activeSelf(), c.border) << c.select << " " << c.slot0 << " " << c.slot1;
    }
}

} // namespace
