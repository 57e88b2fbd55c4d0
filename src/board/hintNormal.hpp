// Hints on a normal board: picks a pair that is not yet rightly connected and shows it with
// the loader's hand and line; on the first level it runs the tutorial by itself.
#pragma once
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Task.hpp"

class eventPrefabItem;

class hintNormal : public pl::Component {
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
    eventPrefabItem* hintFirst() const { return itemhint1; }
    eventPrefabItem* hintSecond() const { return itemhint2; }
    const std::vector<eventPrefabItem*>& candidates() const { return arrItemHint; }

private:
    eventPrefabItem* partnerOf(const eventPrefabItem* item) const;

    std::vector<eventPrefabItem*> arrItemHint;
    eventPrefabItem* itemhint1 = nullptr;
    eventPrefabItem* itemhint2 = nullptr;
};
