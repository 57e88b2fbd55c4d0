// The paged level grid: a page per countBtnOnePage levels and a button per level, copied from
// templates once per launch; the buttons follow the player's level each time the grid opens.
// It also owns replay mode, which a tap on a level starts (memory only: off at every launch).
#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Task.hpp"
#include "platform/ui/UIElement.hpp"
#include "progress/ReplayMode.hpp"

class pageViewLevels : public pl::Component {
public:
    // Replay mode, kept by the record (progress/ReplayMode.hpp) so that it need not know the grid.
    static inline bool& isPlayFromPageView = ReplayMode::isPlayFromPageView;
    static inline int& levelFromPageView = ReplayMode::levelFromPageView;
    static float sizeWith;          // page width: the canvas width, in canvas units
    static float spacingLeft;       // half a page: offset of the first page

    float allLevel = 0;                   // levels to show; used up while the buttons are built
    float countBtnOnePage = 0;            // buttons per page
    pl::GameObject* prbPanel = nullptr;   // one page
    pl::GameObject* prbBtnLevel = nullptr; // one level button, carrying btnLevelPageView
    pl::UIElement* canvasGame = nullptr;  // its width is the page width
    float timeGetSizePanel = 0;           // seconds before the grid's own rectangle is widened

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // Played before levelPlayer, current at it, locked after it.
    void updatePageView();

    static int pageCount() { return countPage; }
    static void resetReplay() { ReplayMode::reset(); }

private:
    int pagesFor(float levels) const;
    pl::Task waitGetSizePanel();

    static int countPage;
};
