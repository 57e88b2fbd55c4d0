// The lose panel.
#include "panelLose.hpp"

#include "flow/hideShowPanel.hpp"
#include "flow/loadLevels.hpp"
#include "platform/scene/World.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "progress/infoDetailRank.hpp"

// Opening zooms the panel in and fills the bar, the percent text and the rank from the player
// record, which it only reads: an experience of 45 gives a fill of 0.45 and the text "45 %".
// Replay restarts the level through the loader first. It then closes the panel through
// hideShowPanel, or directly when none is published.
void panelLose::OnEnable() {
    if (zoomLose) world().tweens().scale(zoomLose, pl::Vec3::one(), timeZoomIn).setEase(pl::Ease::OutBack);
    if (imageExp) imageExp->setFillAmount(getSetInfoPlayer::expPlayer / 100.0f);
    if (txtExp) txtExp->text = std::to_string(getSetInfoPlayer::expPlayer) + " %";
    if (infoDetailRank* table = infoDetailRank::instanceInfoDeailRank) {
        if (iconRank) iconRank->sprite = table->spriteOf(getSetInfoPlayer::rankNow);
        if (nameRank) nameRank->text = table->nameOf(getSetInfoPlayer::rankNow);
    }
}

// Closed by a win under it as well as by replay: the next opening zooms in from the start.
void panelLose::OnDisable() {
    if (!zoomLose) return;
    // The kill comes before the scale is set, or a zoom still running would overwrite it.
    world().tweens().kill(zoomLose);
    zoomLose->localScale = {scaleClosedZoom, scaleClosedZoom, scaleClosedZoom};
}

void panelLose::eventReloadLevel() {
    if (loadLevels::instanceLoadlevel) loadLevels::instanceLoadlevel->reloadLevel();
    if (hideShowPanel::instanceHideShowPanel) hideShowPanel::instanceHideShowPanel->showHidePanelLose(false);
    else gameObject()->SetActive(false);
    if (zoomLose) zoomLose->localScale = {scaleClosedZoom, scaleClosedZoom, scaleClosedZoom};
}
