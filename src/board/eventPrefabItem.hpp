// The record of one picture on a normal board: which picture it shows, where it sits and
// which couples it takes part in. Connection play, judging and hints read and write it.
#pragma once
#include "platform/scene/Component.hpp"

// The numbers are the level files' typeItem. On a board of two columns the second column
// counts as the middle one: its items are the ones that the first column's join.
enum class ItemType : int { None = 0, Outer = 1, Middle = 2 };

class eventPrefabItem : public pl::Component {
public:
    int idCouple = 0;    // picture id shown; 0 while the level is inactive
    ItemType typeItem = ItemType::None; // authored
    int indexColumn = 0; // authored: 1, 2 or 3
    // Couple slots, 0 for none. Both items of a couple hold its index in the same slot;
    // the second slot is used only when the middle item's first slot was already taken.
    int indexCouple = 0;
    int indexCouple1 = 0;
    bool isSelect = false;         // picked as the start of a line
    bool isConnectColumn1 = false; // middle items: has a couple with column 1
    bool isConnectColumn3 = false; // middle items: has a couple with column 3
    bool isHint = false;           // one of the pair the current hint shows
    bool isTrueCouple1 = false;    // the couple towards column 1 (or the one couple of two columns) is right
    bool isTrueCouple3 = false;    // the couple towards column 3 is right

    void Update() override;
    void OnDisable() override;

    // The border (child 0) shows while the item is selected or takes part in a couple.
    void showHideBoder();
    bool hasCouple() const { return indexCouple != 0 || indexCouple1 != 0; }
    pl::Component* cloneOnto(pl::GameObject& target) const override;
};
