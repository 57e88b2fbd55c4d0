// The reward notice on a small popup of its own: the message and icon per type, the two
// seconds on show and the shrink out, overlapping notices, and the OK button that stays off.
#include "rewards/popupNotiGiveGif.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/scene/World.hpp"

namespace {

class NoticeTest : public ::testing::Test {
protected:
    pl::World world;
    popupNotiGiveGif* noti = nullptr;

    void SetUp() override {
        pl::GameObject* holder = world.create("holder");
        noti = holder->addComponent<popupNotiGiveGif>();
        noti->panelNoti = world.create("panelNoti", holder, false);
        noti->bgNoti = world.create("bgNoti", noti->panelNoti);
        noti->bgNoti->localScale = {0, 0, 0};
        noti->txtNoti = world.create("txt", noti->bgNoti)->addComponent<pl::Text>();
        noti->iconNoti = world.create("icon", noti->bgNoti)->addComponent<pl::Image>();
        noti->iconNoti->size = {10, 10};
        noti->btnOk = world.create("ok", noti->bgNoti)->addComponent<pl::Button>();
        noti->sprHint = "💡";
        world.load();
        frames(1); // the before-first-frame hook publishes the instance
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step({}, 1.0 / 60);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    bool open() const { return noti->panelNoti->activeSelf(); }
    float scale() const { return noti->bgNoti->localScale.x; }
};

TEST_F(NoticeTest, StarAndHintShowTheSameHintMessageAndIcon) {
    ASSERT_EQ(popupNotiGiveGif::instance, noti);
    for (const char* type : {"Star", "Hint"}) {
        noti->txtNoti->text.clear();
        noti->iconNoti->sprite.clear();
        popupNotiGiveGif::instance->setInfoNoti(type, 6);
        EXPECT_EQ(noti->txtNoti->text, "You have received 6 hint\nThanks!") << type;
        EXPECT_EQ(noti->iconNoti->sprite, "💡") << type;
        EXPECT_EQ(noti->iconNoti->size.x, pl::Image::kNativeSize) << type;
        EXPECT_TRUE(open()) << type;
    }
}

TEST_F(NoticeTest, OtherTypesOpenThePopupWithThePreviousMessage) {
    noti->setInfoNoti("Star", 1); // no plural form either
    EXPECT_EQ(noti->txtNoti->text, "You have received 1 hint\nThanks!");
    seconds(3);
    ASSERT_FALSE(open());
    noti->iconNoti->sprite = "🪙";
    noti->setInfoNoti("Gold", 50);
    EXPECT_TRUE(open());
    EXPECT_EQ(noti->txtNoti->text, "You have received 1 hint\nThanks!");
    EXPECT_EQ(noti->iconNoti->sprite, "🪙");
}

TEST_F(NoticeTest, GrowsInStaysTwoSecondsThenShrinksAndHides) {
    noti->setInfoNoti("Star", 3);
    seconds(0.9);
    EXPECT_FLOAT_EQ(scale(), 1);
    seconds(1.0); // 1.9 s in: still on show
    EXPECT_TRUE(open());
    EXPECT_FLOAT_EQ(scale(), 1);
    seconds(0.5); // 2.4 s: shrinking (InBack swells a little before it falls)
    EXPECT_TRUE(open());
    EXPECT_NE(scale(), 1);
    seconds(0.5); // 2.9 s: gone
    EXPECT_FALSE(open());
    EXPECT_FLOAT_EQ(scale(), 0);
}

TEST_F(NoticeTest, ASecondNoticeReplacesTheTextButTheFirstTimerStillCloses) {
    noti->setInfoNoti("Star", 2);
    seconds(1);
    noti->setInfoNoti("Hint", 9);
    EXPECT_EQ(noti->txtNoti->text, "You have received 9 hint\nThanks!");
    seconds(1.9); // 2.9 s after the first call
    EXPECT_FALSE(open());
    seconds(1.5); // the second call's close finds the popup hidden and keeps it so
    EXPECT_FALSE(open());
    EXPECT_FLOAT_EQ(scale(), 0);
}

TEST_F(NoticeTest, ClosingAClosedPopupShowsNothing) {
    noti->closePopup();
    frames(1);
    EXPECT_FALSE(open());
    seconds(1);
    EXPECT_FALSE(open());
    EXPECT_FLOAT_EQ(scale(), 0);
}

TEST_F(NoticeTest, OkIsSwitchedOffByEveryNotice) {
    noti->setInfoNoti("Star", 2);
    frames(1);
    EXPECT_FALSE(noti->btnOk->click());
    seconds(3);
    EXPECT_FALSE(noti->btnOk->enabled);
}

TEST(NoticeTeardown, AWorldGoneTakesTheInstanceWithIt) {
    {
        pl::World world;
        world.create("holder")->addComponent<popupNotiGiveGif>();
        world.load();
        world.step({}, 1.0 / 60);
        ASSERT_NE(popupNotiGiveGif::instance, nullptr);
    }
    EXPECT_EQ(popupNotiGiveGif::instance, nullptr);
}

} // namespace
