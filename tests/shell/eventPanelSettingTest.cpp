// The settings panel on the real scene: switches that show their state at once and after a
// restart, the same state in the pause panel, and the store page opened safely.
#include "shell/eventPanelSetting.hpp"

#include "../support/GameFixture.hpp"
#include "platform/ui/Image.hpp"
#include "platform/system/StorePage.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "shell/Audiomanager.hpp"
#include "shell/eventAllBtnMenu.hpp"
#include "shell/eventPause.hpp"

namespace {

// Taps the real switches and the rate button, then compares what is drawn with the saved keys, the
// audio sources and the addresses handed to the store page. The switch test follows one state
// through four places: the settings panel, the store, the pause panel and a restarted game. The
// rate tests put their own page into the world before tapping and withdraw it before they end. The
// last test needs no scene and checks the page's own address rules.
const std::string kSetting = "Canvas/panelMenuSetting";
const std::string kPause = "Canvas/panelGamePlay/popupPause";

class SettingsTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        // Saved before launch() so that the calendar stays shut and the tests begin in the lobby.
        store->setString("timeDailySave", "2026:03:14");
        launch();
    }
    eventPanelSetting& settings() const { return *obj(kSetting)->getComponent<eventPanelSetting>(); }
    // The grey look is a child object named "off" under the button, separate from the icon's
    // sprite, so the tests check both.
    bool greyed(const std::string& button) const { return obj(button + "/off")->activeSelf(); }
    std::string spriteOf(const std::string& path) const {
        return obj(path)->getComponent<pl::Image>()->sprite;
    }
    void openSettings() {
        eventAllBtnMenu::instanceEventAllBtnMenu->eventSetting();
        frames(1);
    }
};

// One row describes one switch, so the same steps run for sound and music. The member pointers let
// the test take the expected sprite names from the live panel instead of repeating them here.
struct Switch {
    const char* name;
    const char* key;
    std::string eventPanelSetting::*on;
    std::string eventPanelSetting::*off;
    bool musicSource;
};

const Switch kSwitches[] = {
    {"btnSound", "isMuteSound", &eventPanelSetting::sprBtnSoundOn, &eventPanelSetting::sprBtnSoundOff, false},
    {"btnMusic", "isMuteMusic", &eventPanelSetting::sprBtnMusicOn, &eventPanelSetting::sprBtnMusicOff, true},
};

// Each pass mutes a switch, follows it through the pause panel and a restart, and unmutes it
// again. It therefore ends with the key at 0, and the next pass starts with nothing left muted by
// this one.
TEST_F(SettingsTest, EachSwitchShowsItsStateAtOnceInBothPanelsAndAfterARestart) {
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.name);
        const std::string button = kSetting + "/card/" + s.name + "Row/" + s.name;
        const std::string icon = button + "/icon";
        openSettings();
        EXPECT_EQ(spriteOf(icon), settings().*s.on);
        EXPECT_FALSE(greyed(button));
        tap(button);
        EXPECT_EQ(spriteOf(icon), settings().*s.off) << "the new sprite shows at once";
        EXPECT_TRUE(greyed(button)) << "a muted switch reads as off";
        EXPECT_EQ(store->getInt(s.key), 1);
        pl::AudioSource* source = s.musicSource ? Audiomanager::Instance->music : Audiomanager::Instance->sound;
        EXPECT_TRUE(source->mute());

        // The pause panel shows the same the next time it opens.
        eventAllBtnMenu::instanceEventAllBtnMenu->eventBtnStartGame();
        // The gameplay panel has just been shown; these frames run before its pause button is
        // tapped.
        frames(2);
        tap("Canvas/panelGamePlay/hud/btnPause");
        EXPECT_EQ(spriteOf(kPause + "/panelPause/" + s.name + "/icon"), settings().*s.off);
        EXPECT_TRUE(greyed(kPause + "/panelPause/" + s.name));

        restart();
        // The source is looked up again through Audiomanager::Instance, because the pointer taken
        // above belongs to the run before the restart.
        EXPECT_TRUE((s.musicSource ? Audiomanager::Instance->music : Audiomanager::Instance->sound)->mute())
            << "the switch holds across a restart";
        // A restart leads back to the lobby, so the panel has to be opened again before its icon
        // is read.
        openSettings();
        EXPECT_EQ(spriteOf(icon), settings().*s.off);
        EXPECT_TRUE(greyed(button));
        tap(button);
        EXPECT_EQ(spriteOf(icon), settings().*s.on);
        EXPECT_FALSE(greyed(button));
        EXPECT_EQ(store->getInt(s.key), 0);
    }
}

// Gives the page a known package name, so the expected address can be written out in full. The
// inherited openURL() keeps the addresses it accepts in opened.
class RecordingStore : public pl::StorePage {
public:
    std::string applicationIdentifier() const override { return "org.example.pairs"; }
};

// A desktop with no handler for the store's addresses.
class UnopenableStore : public RecordingStore {
public:
    bool openURL(const std::string& url) override {
        // The base call still records the address, so the test can count attempts although the
        // caller is told that opening failed.
        StorePage::openURL(url);
        return false;
    }
};

TEST_F(SettingsTest, RateOpensTheStorePageOfThePackageThroughThePlatform) {
    RecordingStore page;
    world->provide<pl::StorePage>(&page);
    openSettings();
    tap(kSetting + "/card/btnRate");
    ASSERT_EQ(page.opened.size(), 1u);
    EXPECT_EQ(page.opened[0], "market://details?id=org.example.pairs");
    EXPECT_FALSE(obj(kSetting + "/card/noticeNoStore")->activeSelf()) << "an opened page needs no notice";
    // With the page withdrawn, the second tap must leave the recorded count at 1.
    world->provide<pl::StorePage>(nullptr);
    tap(kSetting + "/card/btnRate"); // without a platform page it only logs
    EXPECT_EQ(page.opened.size(), 1u);
}

TEST_F(SettingsTest, APageTheMachineCannotOpenIsExplainedByANoticeThatGoesAway) {
    UnopenableStore page;
    world->provide<pl::StorePage>(&page);
    openSettings();
    const std::string notice = kSetting + "/card/noticeNoStore";
    // The duration is read from the panel, so the waits below scale with whatever the scene sets.
    const double shown = settings().timeNoticeNoStore;
    tap(kSetting + "/card/btnRate");
    EXPECT_EQ(page.opened.size(), 1u);
    ASSERT_TRUE(obj(notice)->activeInHierarchy());
    seconds(shown * 0.6);
    tap(kSetting + "/card/btnRate"); // a second tap keeps it up for the full time again
    // With a duration of T, the second tap falls at 0.6T and this wait ends at 1.2T. A timer left
    // over from the first tap would have hidden the notice at T; a restarted one has run only
    // 0.6T.
    seconds(shown * 0.6);
    EXPECT_TRUE(obj(notice)->activeInHierarchy());
    // Now 1.1T has passed since the second tap, just beyond the full time.
    seconds(shown * 0.5);
    EXPECT_FALSE(obj(notice)->activeSelf());

    // Leaving the panel while it shows does not bring it back the next time.
    tap(kSetting + "/card/btnRate");
    tap(kSetting + "/btnBack");
    openSettings();
    // activeSelf() looks at the notice's own flag, so it must have been switched off itself and
    // not merely hidden along with its panel.
    EXPECT_FALSE(obj(notice)->activeSelf());
    // The page is a local of this test, so the world must let go of its address before the test
    // returns.
    world->provide<pl::StorePage>(nullptr);
}

// The refused addresses are an empty one and ones holding a space, a line break or a tab. Each
// must return false and leave no record, which is why the single good address at the end brings
// the count to exactly 1.
TEST(StorePageTest, RefusesAddressesAShellOrHandlerCouldMisread) {
    pl::StorePage page;
    for (const char* bad : {"", "market://details?id=a b", "market://x\n--arg", "market://x\tq"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(page.openURL(bad));
    }
    EXPECT_TRUE(page.openURL("market://details?id=io.pairline.game"));
    EXPECT_EQ(page.opened.size(), 1u);
}

} // namespace
