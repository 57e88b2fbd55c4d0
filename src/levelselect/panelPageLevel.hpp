// The level-select panel: its content slides up each time it opens, and it holds the looks
// of the level buttons for every button to read.
#pragma once
#include <string>
#include <vector>

#include "levelButtonSprite.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

class panelPageLevel : public pl::Component {
public:
    static panelPageLevel* instancePanelLevel; // published before the first frame

    std::vector<levelButtonSprite> sprStateBtnLevel; // [0] played, [1] current, [2] locked
    std::vector<std::string> sprIconState;           // [0] played, [1] current
    pl::GameObject* moveUp = nullptr;                // the content that slides up
    pl::GameObject* posStart = nullptr;
    pl::GameObject* posEnd = nullptr;
    float timeMoveUp = 0; // seconds of the slide

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};
