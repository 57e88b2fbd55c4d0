// The real scene with the player at a chosen level and the level menu open, its slide done.
#pragma once
#include <string>
#include <vector>

#include "../support/GameFixture.hpp"
#include "flow/loadLevels.hpp"
#include "levelselect/btnLevelPageView.hpp"
#include "levelselect/pageSwiper.hpp"
#include "levelselect/pageViewLevels.hpp"
#include "levelselect/panelPageLevel.hpp"
#include "platform/ui/Image.hpp"
#include "shell/Audiomanager.hpp"
#include "shell/eventAllBtnMenu.hpp"
#include "shell/idAllPanel.hpp"
#include "shell/showAllPanelMenu.hpp"

namespace levelselect_test {

inline const std::string kPanel = "Canvas/panelMenuLevel";
inline const std::string kPages = kPanel + "/moveUp/pageArea/levelPages";

class LevelMenuFixture : public testing_support::GameFixture {
protected:
    void launchAt(int level) {
        world.reset();
        store->setString("timeDailySave", "2026:03:14"); // no calendar opening by itself
        store->setInt("levelPlayer", level);
        launch();
    }
    void openMenu() {
        eventAllBtnMenu::instanceEventAllBtnMenu->eventMenuLevel();
        seconds(1); // built, and the content has slid up
    }
    pl::GameObject* pages() const { return obj(kPages); }
    pageSwiper& swiper() const { return *pages()->getComponent<pageSwiper>(); }
    std::vector<btnLevelPageView*> buttons() const {
        std::vector<btnLevelPageView*> out;
        pages()->getComponentsInChildren(out, true);
        return out;
    }
    // Copies share their names, so a button is tapped where it shows.
    void tapButton(int level) {
        tapAt(buttons()[level]->gameObject()->getComponent<pl::Button>()->screenRect().center);
    }
    int levelCount() const { return static_cast<int>(loadLevels::instanceLoadlevel->posLevelNormal->childCount()); }
    float pagesX() const { return pages()->localPosition.x; }
    // Where the content rests for page p (the first page's left edge at the screen's).
    static float restX(int p) { return -540.0f - 1080.0f * static_cast<float>(p - 1); }
    int shownPanel() const {
        auto& list = showAllPanelMenu::instanceShowAllPanelMenu->allPanelMenu;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->activeSelf()) return static_cast<int>(i);
        return -1;
    }
    // Centre of the pages' area on the screen.
    pl::Vec2 areaCentre() const {
        return obj(kPanel + "/moveUp/pageArea")->getComponent<pl::UIElement>()->screenRect().center;
    }
    void dragBy(float dx) {
        pl::Vec2 from = areaCentre();
        from.x += dx > 0 ? -300 : 300;
        press(from);
        move({from.x + dx * 0.5f, from.y});
        move({from.x + dx, from.y});
        release();
    }
    pl::AudioSource& sound() const { return *Audiomanager::Instance->sound; }
    pl::AudioSource& music() const { return *Audiomanager::Instance->music; }
};

} // namespace levelselect_test
