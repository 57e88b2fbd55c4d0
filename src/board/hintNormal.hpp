// Hints on a normal board: picks a pair that is not yet rightly connected and shows it with
// the loader's hand and line; on the first level it runs the tutorial by itself.
#pragma once
#include <vector>

#include "flow/BoardHints.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Task.hpp"

class eventPrefabItem;

class hintNormal : public pl::Component, public BoardHints {
public:
    // The hint component of the level made active last.
    static hintNormal* instanceHint;

    pl::GameObject* parentColumn = nullptr; // authored column container

    // Tuning, set from levels/board.json by the level builder.
    double firstHintDelay{};
    float handSeconds{};
    float lineZ{}, handZ{};

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void randomItem();
    void hideShowTutorial(bool isShow);
    void getAllItem();
    pl::Task waitHintLevel1();

    // True when a hint can show something: some candidate has a partner of the other kind.
    // A hint asked for without one spends nothing and shows nothing.
    bool canShowHint();
    // The loader's hint button: the tutorial visuals over one pair.
    void showOneHint() override;
    // The instance can name a level that is no longer on the board; only the one in play counts.
    bool hasNothingToShow() override;
    eventPrefabItem* hintFirst() const { return itemhint1; }
    eventPrefabItem* hintSecond() const { return itemhint2; }
    const std::vector<eventPrefabItem*>& candidates() const { return arrItemHint; }

private:
    eventPrefabItem* partnerOf(const eventPrefabItem* item) const;
    void publish(); // as instanceHint and as the loader's board hints


    std::vector<eventPrefabItem*> arrItemHint;
    eventPrefabItem* itemhint1 = nullptr;
    eventPrefabItem* itemhint2 = nullptr;
};
