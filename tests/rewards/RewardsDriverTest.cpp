// The online gift and the shop through the headless driver, as a script author plays them:
// claim the gift, play on with a pause in between, close the game, come back, buy hints.
#include <gtest/gtest.h>

#include "../support/DriverFixture.hpp"
#include "platform/system/Clock.hpp"

namespace {

using nlohmann::json;

const std::string kGift = "Canvas/panelLobby/btnOnlineGift";
const std::string kTimer = kGift + "/txtTimeOnline";
const std::string kPopup = "Overlay/popupGifOnline/body/card";
const std::string kShop = "Overlay/panelMenuShop";

class RewardsDriverTest : public testing_support::DriverFixture {
protected:
    testing_support::TempDir dir{"pairline-rewards-driver"};

    // A launch of the game on the test's save folder, with today's daily gift already taken.
    void open() {
        ASSERT_NO_FATAL_FAILURE(launch(1, dir.path().string()));
        session->store().setString("timeDailySave", pl::Clock::formatDate(session->world().clock().now()));
        run("seconds 1");
    }
    std::string stored(const std::string& key) {
        json s = state()["stored"];
        return s.contains(key) ? s[key].get<std::string>() : "";
    }
    bool interactable(const std::string& path) {
        const json s = state();
        for (auto& b : s["buttons"])
            if (b["path"] == path) return b["interactable"];
        ADD_FAILURE() << path << " is not shown";
        return false;
    }
};

TEST_F(RewardsDriverTest, GiftCountsPlayTimeAcrossAPauseAndARestartThenTheShopSellsHints) {
    open();
    EXPECT_EQ(label(kTimer), "<hidden " + kTimer + ">") << "ready at first launch";
    run("tappath " + kGift);
    run("seconds 1");
    EXPECT_TRUE(interactable(kPopup + "/btnClaim"));
    run("tappath " + kPopup + "/btnClaim");
    EXPECT_EQ(stored("countHint"), "2");
    EXPECT_EQ(stored("isGiveGif"), "1");
    EXPECT_EQ(label(kTimer), "04:59");
    EXPECT_FALSE(interactable(kPopup + "/btnClaim"));
    run("tappath " + kPopup + "/btnClose");

    run("seconds 60");
    EXPECT_EQ(label(kTimer), "03:58");
    run("pause");
    run("seconds 120"); // in the background
    run("resume");
    run("frames 1");
    EXPECT_EQ(label(kTimer), "03:58");
    run("seconds 30");
    EXPECT_EQ(label(kTimer), "03:28");
    close();

    open(); // a tick at launch and one a second later
    EXPECT_EQ(stored("isGiveGif"), "1");
    EXPECT_EQ(label(kTimer), "03:26");

    run("ads A fill off");
    run("ads B fill on");
    run("ads B load ok");
    run("ads B outcome complete");
    run("ads countdown 0.5");
    run("tappath Canvas/panelLobby/btnShop");
    run("seconds 1.2");
    EXPECT_EQ(label(kShop + "/product/card/pack/badge/txtXHint"), "X3");
    run("tappath " + kShop + "/product/card/btnVideo");
    run("seconds 2");
    EXPECT_EQ(stored("countHint"), "5");
    EXPECT_EQ(label("Overlay/popupNotiGiveGif/panelNoti/bgNoti/txtNoti"), "You have received 3 hint\nThanks!");
    run("seconds 3");
    run("tappath " + kShop + "/btnClose");
    run("frames 1");
    EXPECT_EQ(state()["shown"].dump().find("panelMenuShop"), std::string::npos);
}

} // namespace
