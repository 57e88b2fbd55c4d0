// The sound player: music by name without restarts, effects that replace each other, and the
// two mute switches that keep the music running silently.
#include "shell/Audiomanager.hpp"

#include <sqlite3.h>

#include <unistd.h>

#include <cstdio>

#include "../support/GameFixture.hpp"
#include "platform/system/Log.hpp"
#include "progress/getSetInfoPlayer.hpp"

namespace {

class AudioTest : public testing_support::GameFixture {
protected:
    // Reads the static instance on each call, so it is still right after restart() has replaced
    // the player. It is valid only once the game has been launched.
    Audiomanager& audio() { return *Audiomanager::Instance; }
};

TEST_F(AudioTest, LaunchPlaysTheMenuMusicWithBothSwitchesOn) {
    launch();
    EXPECT_EQ(audio().music->clip, "soundMenu");
    EXPECT_TRUE(audio().music->isPlaying());
    EXPECT_TRUE(audio().music->loop);
    EXPECT_FALSE(audio().music->mute());
    EXPECT_FALSE(audio().sound->mute());
}

TEST_F(AudioTest, MusicChangesOnlyOnAKnownDifferentName) {
    launch();
    // The order matters, because each case starts from the clip the previous one left. An unknown
    // or empty name keeps the current music, and so does the name already playing.
    struct Case {
        const char* name;
        const char* clip;
        bool restarts;
    } cases[] = {{"soundMenu", "soundMenu", false},  {"nope", "soundMenu", false}, {"soundInGame", "soundInGame", true},
                 {"soundInGame", "soundInGame", false}, {"", "soundInGame", false}, {"soundMenu", "soundMenu", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clip name alone cannot show a restart of the same music, so the play counter is
        // compared as well.
        const int plays = audio().music->playCount();
        audio().playSoundBG(c.name);
        EXPECT_EQ(audio().music->clip, c.clip);
        EXPECT_EQ(audio().music->playCount(), plays + (c.restarts ? 1 : 0));
    }
}

TEST_F(AudioTest, EffectsByNameAndAnUnknownNameReplaysTheLast) {
    launch();
    pl::Log::clear();
    // These also build on each other. Names are case sensitive: "click" is unknown, so it replays
    // giveStar, the last effect set.
    struct Case {
        const char* name;
        const char* clip;
    } cases[] = {{"Click", "Click"}, {"Win", "Win"},           {"what", "Win"},
                 {"Lose", "Lose"},   {"giveStar", "giveStar"}, {"click", "giveStar"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int plays = audio().sound->playCount();
        audio().playSound(c.name);
        EXPECT_EQ(audio().sound->clip, c.clip);
        // Unlike music, an effect starts again on each call, even when the name is unknown and the
        // clip stays the same.
        EXPECT_EQ(audio().sound->playCount(), plays + 1);
    }
    // The Win clip plays twice, once by name and once as the replay for "what". A single log line
    // shows that the message belongs to the name asked for, not to the clip played.
    int okLines = 0;
    for (auto& l : pl::Log::recent()) okLines += l.find("OKOKOK") != std::string::npos;
    EXPECT_EQ(okLines, 1) << "only the named Win logs";
}

TEST_F(AudioTest, MuteTogglesTwiceAndSurvivesARestart) {
    launch();
    struct Case {
        ClipKind kind;
        const char* key;
        // A reference to the static field, so the checks below see its current value and not a
        // copy taken when the table was built.
        int& field;
        pl::AudioSource* (*source)();
    } cases[] = {{ClipKind::Music, "isMuteMusic", getSetInfoPlayer::isMuteMusic, [] { return Audiomanager::Instance->music; }},
                 {ClipKind::Effect, "isMuteSound", getSetInfoPlayer::isMuteSound, [] { return Audiomanager::Instance->sound; }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Counted on the music source for both kinds, since switching effects must not restart the
        // music either.
        const int plays = audio().music->playCount();
        audio().onOffSoundMusic(c.kind);
        EXPECT_TRUE(c.source()->mute());
        EXPECT_EQ(c.field, 1);
        EXPECT_EQ(store->getInt(c.key), 1);
        EXPECT_TRUE(audio().music->isPlaying()) << "muted music keeps playing";
        audio().onOffSoundMusic(c.kind);
        EXPECT_FALSE(c.source()->mute());
        EXPECT_EQ(c.field, 0);
        EXPECT_EQ(store->getInt(c.key), 0);
        EXPECT_EQ(audio().music->playCount(), plays) << "never restarted";
    }
    // 2 matches neither kind, so neither stored switch may change.
    audio().onOffSoundMusic(static_cast<ClipKind>(2));
    EXPECT_EQ(store->getInt("isMuteMusic"), 0);
    EXPECT_EQ(store->getInt("isMuteSound"), 0);

    // One switch on and the other off, so that a restart mixing up the two would be noticed.
    audio().onOffSoundMusic(ClipKind::Music);
    restart();
    EXPECT_TRUE(audio().music->mute()) << "applied at start";
    EXPECT_FALSE(audio().sound->mute());
}

// Another copy of the game holding the save file refuses the write: the sound stays as the
// switch (and so its button) says, rather than going silent behind an "on" switch.
TEST_F(AudioTest, ARefusedSwitchWriteLeavesTheSoundAsTheSwitchSays) {
    // The process id keeps test processes running at the same time from sharing, and locking, one
    // file.
    const std::string path = ::testing::TempDir() + "pairline_audio_lock_" + std::to_string(getpid()) + ".db";
    std::remove(path.c_str());
    // A real file replaces the fixture's store before launch, because the lock below has to come
    // from a second connection to the same database.
    store = pl::KeyValueStore::open(path);
    launch();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // An exclusive transaction holds the database's write lock, so the game's own write fails
    // until the rollback.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    audio().onOffSoundMusic(ClipKind::Music);
    // The field keeps its old value when the write fails, and the mute follows the field, so
    // switch and sound agree.
    EXPECT_EQ(getSetInfoPlayer::isMuteMusic, 0) << "nothing was stored";
    EXPECT_FALSE(audio().music->mute());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // With the lock gone the same call goes through, which shows that the refused attempt left
    // nothing stuck.
    audio().onOffSoundMusic(ClipKind::Music);
    EXPECT_EQ(getSetInfoPlayer::isMuteMusic, 1);
    EXPECT_TRUE(audio().music->mute());
    // The world goes first, then the store it was using, so that the database is closed before its
    // files are removed.
    world.reset();
    store.reset();
    // SQLite keeps the -wal and -shm files beside the database in write-ahead mode. Removing one
    // that does not exist does no harm.
    for (const char* end : {"", "-wal", "-shm"}) std::remove((path + end).c_str());
}

} // namespace
