// The reward notice.
#include "popupNotiGiveGif.hpp"

#include "platform/scene/World.hpp"

popupNotiGiveGif* popupNotiGiveGif::instance = nullptr;

void popupNotiGiveGif::Awake() {
    world().resetOnTeardown(instance);
}

void popupNotiGiveGif::Start() { instance = this; }

void popupNotiGiveGif::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void popupNotiGiveGif::setInfoNoti(const std::string& type, int give) {
    if (btnOk) btnOk->enabled = false;
    if (panelNoti) panelNoti->SetActive(true);
    // Growth starts from the body's current scale, which is zero once closePopup's shrink has
    // finished.
    if (bgNoti) world().tweens().scale(bgNoti, pl::Vec3::one(), growTime).setEase(pl::Ease::OutBack);
    // Any other type still opens the popup, but with the text and icon it already had.
    if (type == "Star" || type == "Hint") {
        if (txtNoti) txtNoti->text = "You have received " + std::to_string(give) + " hint\nThanks!";
        if (iconNoti) iconNoti->sprite = sprHint;
    }
    if (iconNoti) iconNoti->setNativeSize();
    StartCoroutine(waitOk());
}

void popupNotiGiveGif::closePopup() {
    if (bgNoti) world().tweens().scale(bgNoti, pl::Vec3{0, 0, 0}, shrinkTime).setEase(pl::Ease::InBack);
    StartCoroutine(waitHide());
}

pl::Task popupNotiGiveGif::waitOk() {
    // The wait runs from the opening and includes the growth: by the default timings the body
    // grows for 0.8 s, stays full until 2.0 s and is hidden at about 2.8 s.
    co_await pl::seconds(showTime);
    closePopup();
}

pl::Task popupNotiGiveGif::waitHide() {
    // Lasts as long as the shrink, so the panel is not switched off halfway through it.
    co_await pl::seconds(shrinkTime);
    if (panelNoti) panelNoti->SetActive(false);
}
