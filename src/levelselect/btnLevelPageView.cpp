// A level button's looks and its tap.
#include "btnLevelPageView.hpp"

#include <string>

#include "flow/loadLevels.hpp"
#include "pageViewLevels.hpp"
#include "panelPageLevel.hpp"
#include "platform/ui/Button.hpp"
#include "shell/Audiomanager.hpp"
#include "shell/idAllPanel.hpp"
#include "shell/showAllPanelMenu.hpp"
#include "shell/ClipNames.hpp"

// Shows one level's state on a button and starts that level when tapped. The grid writes stateBtn
// and idLevel, then calls updateState, which picks the played, current or locked look; the art
// comes from the panel behind panelPageLevel::instancePanelLevel, and with no panel only the text,
// icon visibility and clickability change. A tap stores idLevel in the shared replay fields and
// then calls the loader. A clone has its three child pointers cleared, so Awake looks up the
// copy's own children instead of keeping the template's.
pl::Component* btnLevelPageView::cloneOnto(pl::GameObject& target) const {
    auto* c = target.addComponent<btnLevelPageView>(*this);
    c->bgBtn = nullptr;
    c->iconState = nullptr;
    c->txtLevel = nullptr;
    return c;
}

void btnLevelPageView::Awake() {
    pl::GameObject* self = gameObject();
    // A copy starts with its parts unset: they are the children of the same names.
    if (!bgBtn)
        if (auto* o = self->find("bg")) bgBtn = o->getComponent<pl::Image>();
    // A child that is not found leaves its pointer null, and the state methods skip that part.
    if (!iconState) iconState = self->find("iconState");
    if (!txtLevel)
        if (auto* o = self->find("txtLevel")) txtLevel = o->getComponent<pl::Text>();
    if (auto* b = self->getComponent<pl::Button>()) b->addListener([this] { eventLoadLevel(); });
}

void btnLevelPageView::updateState() {
    switch (stateBtn) {
    case kPlayed: btnStatePlayed(); break;
    case kCurrent: btnStateNow(); break;
    case kLocked: btnStateLock(); break;
    default: break; // unknown states keep the look they have
    }
}

void btnLevelPageView::showUnlocked(int look) {
    panelPageLevel* panel = panelPageLevel::instancePanelLevel;
    if (auto* b = gameObject()->getComponent<pl::Button>()) b->interactable = true;
    // look is both the state and the index into the panel's lists, so kCurrent (1) needs at least
    // two entries; with fewer, the old face stays.
    if (panel && look < static_cast<int>(panel->sprStateBtnLevel.size())) panel->sprStateBtnLevel[look].applyTo(bgBtn);
    if (txtLevel) txtLevel->text = std::to_string(idLevel + 1);
    if (iconState) {
        // The locked look hides the icon, so a button that becomes unlocked has to show it again.
        iconState->SetActive(true);
        auto* icon = iconState->getComponent<pl::Image>();
        if (icon && panel && look < static_cast<int>(panel->sprIconState.size())) icon->sprite = panel->sprIconState[look];
    }
}

void btnLevelPageView::btnStatePlayed() { showUnlocked(kPlayed); }

void btnLevelPageView::btnStateNow() { showUnlocked(kCurrent); }

void btnLevelPageView::btnStateLock() {
    panelPageLevel* panel = panelPageLevel::instancePanelLevel;
    // Button::click returns before running its handlers when this is false, so a locked level
    // cannot reach eventLoadLevel.
    if (auto* b = gameObject()->getComponent<pl::Button>()) b->interactable = false;
    if (panel && panel->sprStateBtnLevel.size() > kLocked) panel->sprStateBtnLevel[kLocked].applyTo(bgBtn);
    if (txtLevel) txtLevel->text.clear();
    if (iconState) iconState->SetActive(false);
}

void btnLevelPageView::eventLoadLevel() {
    if (Audiomanager* audio = Audiomanager::Instance) {
        audio->playSoundBG(clipName::soundInGame);
        audio->playSound(clipName::click);
    }
    // Both replay fields are written before the loader is called, so they already name this
    // button's level when loading starts.
    pageViewLevels::isPlayFromPageView = true;
    pageViewLevels::levelFromPageView = idLevel;
    if (auto* panels = showAllPanelMenu::instanceShowAllPanelMenu) panels->showHideAllPanelMenu(idAllPanel::panelGamePlay);
    if (auto* loader = loadLevels::instanceLoadlevel) loader->loadGameLevels();
}
