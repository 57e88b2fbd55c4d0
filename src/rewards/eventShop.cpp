// The shop panel.
#include "eventShop.hpp"

#include <climits>

#include "ads/AdsManager.hpp"
#include "flow/loadLevels.hpp"
#include "menuProductShop.hpp"
#include "platform/system/Log.hpp"
#include "platform/scene/World.hpp"
#include "popupNotiGiveGif.hpp"
#include "platform/store/StoreTransaction.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "shell/Audiomanager.hpp"
#include "shell/ClipNames.hpp"

namespace {
constexpr int kVideoOffer = 0; // the one product: hints for a video

// Gives 0 both when no list has registered yet and when the list lacks the offer; finishAds takes
// 0 as nothing to pay out.
int videoHints() {
    const menuProductShop* list = menuProductShop::instanceMenuProductShop;
    return list ? list->hintsOf(kVideoOffer) : 0;
}

// The player's hints plus a reward; an edited save near the top of the range stops there.
int plusHints(int gift) {
    // Added in 64 bits, since an int sum could overflow before the test: INT_MAX - 1 plus a gift
    // of 3 ends at INT_MAX.
    const long long sum = static_cast<long long>(getSetInfoPlayer::countHint) + gift;
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

void refreshHints() {
    if (loadLevels::instanceLoadlevel) loadLevels::instanceLoadlevel->refreshCountHint();
}
} // namespace

void eventShop::Start() {
    if (!txtXHint.empty() && txtXHint[0] && menuProductShop::instanceMenuProductShop)
        txtXHint[0]->text = "X" + std::to_string(videoHints());
}

void eventShop::OnEnable() {
    auto& tw = world().tweens();
    if (title && posEnd) tw.moveY(title, posEnd->position().y, timeOpen).setEase(pl::Ease::OutBack);
    if (product) tw.scale(product, pl::Vec3::one(), timeOpen).setEase(pl::Ease::OutBack);
    refreshHints();
    // Joined only while the panel is active; OnDisable hands the same id back, so each opening
    // adds one listener and each closing removes it.
    joined_ = AdsManager::OnRewardVideoClosed.join([this] { finishAds(); });
}

// Each tween is killed before its object is put back, otherwise one still running could move the
// title or scale the product away from the closed pose that the next opening starts from.
void eventShop::OnDisable() {
    auto& tw = world().tweens();
    if (product) tw.kill(product);
    placeClosed();
    if (title && posStart) {
        tw.kill(title);
        title->setPosition(posStart->position());
    }
    AdsManager::OnRewardVideoClosed.leave(joined_);
    joined_ = 0;
}

void eventShop::placeClosed() {
    if (product) product->localScale = {scaleClosed, scaleClosed, scaleClosed};
}

void eventShop::eventBuyHint(int /*id*/) {
    if (Audiomanager::Instance) Audiomanager::Instance->playSound(clipName::click);
    // Marked before the request goes out, so finishAds recognises the closing event even if it
    // arrives during the call.
    indexads = 1;
    if (AdsManager::instance) AdsManager::instance->ShowRewardVideo();
}

void eventShop::finishAds() {
    // The closing event is shared with other listeners, so only a request made from this panel
    // pays. Clearing the flag before paying means a second event for the same video gives nothing.
    if (indexads != 1) return;
    indexads = 0;
    const int hints = videoHints();
    if (hints <= 0) {
        pl::Log::info("shop: no hints listed for the video offer");
        return;
    }
    pl::StoreTransaction save(world().store());
    getSetInfoPlayer::setInt("countHint", plusHints(hints), getSetInfoPlayer::countHint);
    save.commit();
    // Kept for showNoti, which reads the amount from this field, so it has to be set before the
    // call below.
    give = hints;
    refreshHints();
    showNoti("Hint");
}

void eventShop::showNoti(const std::string& typeProduct) {
    if (panelNoti) panelNoti->SetActive(true);
    if (popupNotiGiveGif::instance) popupNotiGiveGif::instance->setInfoNoti(typeProduct, give);
}

void eventShop::closeNoti() {
    if (popupNotiGiveGif::instance) popupNotiGiveGif::instance->closePopup();
}
