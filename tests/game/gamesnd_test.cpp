// The match's sounds on an offline mixer: the option levels, the words that name the players,
// the start with and without the commentary archive or the crowd, the announcer's calls and the
// end of the match, which brings the front end's music back and lets the crowd fade away.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Game/engine.h"
#include "Game/sndlib/announce.h"
#include "Game/sndlib/snddriv.h"
#include "Game/sndlib/sndstream.h"
#include "Game/sndlib/wavrout.h"
#include "leaguedb/season.h"
#include "platform/archive.h"
#include "platform/archive_writer.h"
#include "platform/fileio.h"
#include "platform/host/audio.h"
#include "platform/menu_flags.h"
#include "tests/common/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string kit_game() { return std::string(GM_DATA_DIR) + "/game/"; }

// A word recording of n bytes: the phrase's length then tells which words it holds.
ArchiveWriterEntry word(const std::string& name, size_t n) { return {name + ".raw", std::vector<uint8_t>(n, 100)}; }

class GameSound : public ::testing::Test {
protected:
    void SetUp() override {
        host::audio_set_offline(true);
        ASSERT_EQ(SND_init(), 1);
        datapath_reset();
        SimMode = 0;
        menu_no_sound = 0;
        menu_music_buffer = nullptr;
        SoundOff = 1;
        PlayByPlayOn = 1;
        HomeTeamId = 60;
        AwayTeamId = 61;
        statdb_default_prefs(&statdb_prefs);
        statdb_prefs.w[PREF_CROWD_LEVEL] = 9;
        statdb_prefs.w[PREF_MUSIC_LEVEL] = 12;
        statdb_prefs.w[PREF_EFFECTS_LEVEL] = 14;
        ANN_set_rand([] { return 0; });
    }
    void TearDown() override {
        gamesnd_stop();
        gamesnd_close_commentary();
        for (int i = 0; i < 400 && CrowdBuffer; ++i) pass();
        if (menu_music_buffer) {
            SND_remove_buffer(menu_music_buffer);
            SB_destroy_buffer(&menu_music_buffer);
        }
        ANN_set_rand(nullptr);
        SND_shutdown();
        datapath_reset();
        SoundOff = 1;
        PlayByPlayOn = 0;
    }

    // A data root of the test's own: the kit's samples (all, or all but the crowd) and, when
    // given, a commentary archive of the test's words.
    void make_root(bool crowd, const std::vector<ArchiveWriterEntry>* words) {
        const fs::path samples = root_.path() / "samples";
        fs::create_directories(samples);
        for (const auto& e : fs::directory_iterator(kit_game() + "samples")) {
            const std::string name = e.path().filename().string();
            if (!crowd && name.find("crowd") != std::string::npos) continue;
            fs::copy_file(e.path(), samples / name);
        }
        if (words) root_.write("comment/comment.fil", archive_build_image(*words));
        datapath_push_root((root_.path().string() + "/").c_str());
    }

    static void pass(int count = 1) {
        for (int i = 0; i < count; ++i) {
            std::vector<int16_t> out(735 * 2);
            host::audio_mixer()->mix(out.data(), 735);
            SND_update();
        }
    }

    // The length of the phrase the announcer last built; the phrase stops so that the next one
    // can be spoken.
    static uint32_t phrase() {
        if (!TheAnnouncer.sound) return 0;
        const uint32_t n = TheAnnouncer.write_pos;
        SND_remove_buffer(TheAnnouncer.sound);
        SB_destroy_buffer(&TheAnnouncer.sound);
        return n;
    }

    gmtest::TempDir root_;
};

TEST_F(GameSound, LevelsTurnIntoAttenuations) {
    const int32_t expected[16] = {-9995, -2995, -2245, -1683, -1262, -947, -711, -534,
                                  -402,  -303,  -229,  -174,  -133,  -103, -81,  -65};
    for (int32_t level = 0; level < 16; ++level) EXPECT_EQ(gamesnd_level_attenuation(level), expected[level]) << level;
}

TEST_F(GameSound, PlayersAreNamedByTheirRecordingOrTheirPosition) {
    const std::vector<ArchiveWriterEntry> words = {word("joeschmoe", 4), word("qb", 2)};
    make_root(true, &words);
    ASSERT_EQ(gamesnd_open_commentary(), 1);
    struct Case {
        const char* name;
        int32_t type;
        const char* word;
    };
    const Case cases[] = {
        {"Joe Schmoe", 0, "joeschmoe"},     {"JOE SCHMOE", 13, "joeschmoe"},
        {"Jo3e Sch-mo'e.", 5, "joeschmoe"},  // digits and punctuation are dropped
        {"Bob Unrecorded", 0, "qb"},        {"Bob Unrecorded", 3, "wr"},
        {"Bob Unrecorded", 4, "te"},        {"Bob Unrecorded", 10, "sp"},
        {"Bob Unrecorded", 11, "lb"},       {"Bob Unrecorded", 12, "de"},
        {"Bob Unrecorded", 13, "dt"},       {"Bob Unrecorded", 14, "cb"},
        {"Bob Unrecorded", 20, "pu"},       {"Bob Unrecorded", 21, "ki"},
        {"Bob Unrecorded", 22, "kr"},       {"Bob Unrecorded", 23, "pr"},
        {"Bob Unrecorded", 8, ""},          {"Bob Unrecorded", 99, ""},
        {"Bob Unrecorded", -1, ""},         {"", 1, "hb"},
    };
    for (const Case& c : cases) {
        InGamePlayer p{};
        std::snprintf(p.name, sizeof p.name, "%s", c.name);
        for (int32_t buffer : {1, 2}) {
            const char* w = gamesnd_player_word(&p, c.type, buffer);
            EXPECT_STREQ(w, c.word) << c.name << " type " << c.type;
            EXPECT_EQ(w, SpeechWords[buffer - 1]);
        }
    }
}

TEST_F(GameSound, StartWithoutTheArchivePlaysCrowdAndEffectsButBuildsNoPhrase) {
    make_root(true, nullptr);
    gamesnd_start();
    EXPECT_EQ(SoundOff, 0);
    EXPECT_EQ(PlayByPlayOn, 0);
    ASSERT_NE(CrowdBuffer, nullptr);
    EXPECT_EQ(SB_get_volume(CrowdBuffer), gamesnd_level_attenuation(9));
    for (int32_t n = 0; n < GAMESND_EFFECTS; ++n) EXPECT_NE(EffectBuffers[n], nullptr) << n;
    gamesnd_start_crowd();
    gamesnd_play_effect(8);
    pass();
    EXPECT_TRUE(SB_is_playing(CrowdBuffer));
    EXPECT_TRUE(SB_is_playing(EffectBuffers[8]));
    PlayByPlayOn = 1;  // the options screen cannot make a missing announcer speak
    gamesnd_say_timeout(0);
    gamesnd_say_field_goal(0, 1);
    EXPECT_EQ(TheAnnouncer.sound, nullptr);
}

TEST_F(GameSound, NoCrowdOrNoSoundMachineMeansSilence) {
    struct Case {
        const char* what;
        bool crowd;
        int32_t sim;
        int32_t no_sound;
    };
    for (const Case& c : {Case{"no crowd sample", false, 0, 0}, Case{"simulation", true, 1, 0},
                          Case{"front end without sound", true, 0, 1}}) {
        const std::vector<ArchiveWriterEntry> words = {word("ttimeout", 5)};
        if (!fs::exists(root_.path() / "samples")) make_root(c.crowd, &words);
        SimMode = c.sim;
        menu_no_sound = c.no_sound;
        PlayByPlayOn = 1;
        gamesnd_start();
        EXPECT_EQ(SoundOff, 1) << c.what;
        EXPECT_EQ(PlayByPlayOn, 0) << c.what;
        EXPECT_EQ(CrowdBuffer, nullptr) << c.what;
        EXPECT_EQ(CommentArchive, nullptr) << c.what;
        gamesnd_play_hit();
        gamesnd_say_timeout(1);
        EXPECT_EQ(TheAnnouncer.sound, nullptr) << c.what;
        // The next case starts from a root that has the crowd.
        datapath_reset();
        fs::remove_all(root_.path() / "samples");
        SimMode = 0;
        menu_no_sound = 0;
    }
}

TEST_F(GameSound, TheAnnouncerSpeaksOnlyWhatTheEventsAsk) {
    const std::vector<ArchiveWriterEntry> words = {word("the", 3),  word("ttimeout", 5), word("t60", 60),
                                                   word("t61", 61), word("fgoalis", 11), word("good", 13),
                                                   word("40", 40),  word("30", 30),      word("7u", 7)};
    make_root(true, &words);
    PlayByPlayOn = 1;
    gamesnd_start();
    ASSERT_EQ(SoundOff, 0);
    ASSERT_EQ(PlayByPlayOn, 1);
    ASSERT_NE(CommentArchive, nullptr);

    // Time-outs of the home and the away team; team -1 says nothing.
    gamesnd_say_timeout(0);
    EXPECT_EQ(phrase(), 3u + 60 + 5);
    gamesnd_say_timeout(1);
    EXPECT_EQ(phrase(), 3u + 61 + 5);
    gamesnd_say_timeout(-1);
    EXPECT_EQ(phrase(), 0u);

    // A field goal from the 30: the distance adds 17 yards in eras 0 and 3, 7 in eras 1 and 2.
    BallX = 200;
    for (int32_t era = 0; era < 4; ++era) {
        Era = era;
        gamesnd_say_field_goal(0, 1);
        const uint32_t distance = era == 0 || era == 3 ? 40 + 7 : 30 + 7;
        EXPECT_EQ(phrase(), 3 + distance + 11 + 13) << "era " << era;
    }
    // The play-by-play option switched off: nothing is built.
    PlayByPlayOn = 0;
    gamesnd_say_timeout(0);
    gamesnd_say_field_goal(0, 1);
    EXPECT_EQ(phrase(), 0u);
}

TEST_F(GameSound, LevelsFadeTheCrowdAndSetTheEffects) {
    make_root(true, nullptr);
    gamesnd_start();
    ASSERT_NE(CrowdBuffer, nullptr);
    struct Case {
        uint32_t crowd, effects;
    };
    // From level 9 far down, far up, and to levels whose attenuations lie within 20 hundredths
    // of each other (14 and 15), which a fade of step 0 would never reach.
    for (const Case& c : {Case{2, 0}, Case{15, 15}, Case{14, 7}, Case{15, 3}}) {
        statdb_prefs.w[PREF_CROWD_LEVEL] = c.crowd;
        statdb_prefs.w[PREF_EFFECTS_LEVEL] = c.effects;
        const int32_t target = gamesnd_level_attenuation(int32_t(c.crowd));
        const int32_t step = (target - SB_get_volume(CrowdBuffer)) / 20;
        gamesnd_apply_levels();
        pass(25);
        // A fade ends on its first step at or past the target.
        EXPECT_NEAR(SB_get_volume(CrowdBuffer), target, std::abs(step)) << c.crowd;
        for (int32_t n = 0; n < GAMESND_EFFECTS; ++n)
            EXPECT_EQ(SB_get_volume(EffectBuffers[n]), gamesnd_level_attenuation(int32_t(c.effects)));
    }
}

TEST_F(GameSound, TheEndBringsTheMusicBackAndFadesTheCrowdOut) {
    make_root(true, nullptr);
    // The front end's music: a stream of a sample, playing at the music level.
    char folder[ROOT_PATH_MAX], file[64];
    ASSERT_TRUE(datapath_resolve_split("samples\\crowd.wav", folder, sizeof folder, file, sizeof file));
    int32_t channels = 0, rate = 0, bits = 0;
    uint32_t length = 0;
    FileHandle h = WAV_open_stream(folder, file, &channels, &rate, &bits, &length);
    ASSERT_NE(h, INVALID_FILE_HANDLE);
    menu_music_buffer = SB_create_streamed_buffer(&menu_music_buffer, h, channels, rate, bits, 32768);
    ASSERT_NE(menu_music_buffer, nullptr);
    ASSERT_EQ(SND_add_buffer(menu_music_buffer), 1);
    SB_set_volume(menu_music_buffer, gamesnd_level_attenuation(12));
    SB_play_streamed_buffer(menu_music_buffer, 0);
    pass(3);
    ASSERT_TRUE(SB_is_playing(menu_music_buffer));

    gamesnd_start();
    gamesnd_start_crowd();
    pass(30);
    EXPECT_FALSE(SB_is_playing(menu_music_buffer)) << "the music fades out and stops";
    ASSERT_NE(CrowdBuffer, nullptr);
    EXPECT_TRUE(SB_is_playing(CrowdBuffer));

    gamesnd_stop();
    for (SoundBuffer* effect : EffectBuffers) EXPECT_EQ(effect, nullptr);
    pass(3);
    EXPECT_TRUE(SB_is_playing(menu_music_buffer)) << "the music plays again";
    ASSERT_NE(CrowdBuffer, nullptr) << "the crowd fades before it goes";
    EXPECT_LT(SB_get_volume(CrowdBuffer), gamesnd_level_attenuation(9));
    pass(40);
    EXPECT_EQ(CrowdBuffer, nullptr) << "the crowd is gone once faded";
    EXPECT_NEAR(SB_get_volume(menu_music_buffer), gamesnd_level_attenuation(12), 200);
}

TEST_F(GameSound, APhraseHoldsTheAnnouncerForItsTimeInTheMatch) {
    // "the t60 ttimeout": one second and eight bytes of words, 61 frames of the match.
    const std::vector<ArchiveWriterEntry> words = {word("the", 3), word("ttimeout", 5), word("t60", 22050)};
    make_root(true, &words);
    PlayByPlayOn = 1;
    gamesnd_start();
    ASSERT_EQ(PlayByPlayOn, 1);
    FrameCount = 100;
    gamesnd_say_timeout(0);
    ASSERT_NE(TheAnnouncer.sound, nullptr);
    EXPECT_EQ(TheAnnouncer.write_pos, 22058u);
    // The device plays the phrase to its end; the announcer still holds it.
    pass(120);
    EXPECT_NE(TheAnnouncer.sound, nullptr);
    TheAnnouncer.write_pos = 0;
    FrameCount = 160;
    gamesnd_say_timeout(0);
    EXPECT_EQ(TheAnnouncer.write_pos, 0u) << "still speaking by the match's time";
    FrameCount = 161;
    gamesnd_say_timeout(0);
    EXPECT_EQ(TheAnnouncer.write_pos, 22058u) << "the next phrase";
    EXPECT_NE(TheAnnouncer.sound, nullptr);
    FrameCount = 0;
}

}  // namespace
