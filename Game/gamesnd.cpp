// The match's sounds: the crowd loop, the fifteen effects and the play-by-play announcer. They
// are started with the match (the front end's music fades out), played on the engine's events,
// set to the option levels, and released at the match's end (the music comes back).
#include <cctype>
#include <cstdio>
#include <cstring>

#include "Game/engine.h"
#include "Game/sndlib/announce.h"
#include "Game/sndlib/snddriv.h"
#include "Game/sndlib/sndstream.h"
#include "Game/sndlib/wavrout.h"
#include "leaguedb/season.h"
#include "platform/archive.h"
#include "platform/fileio.h"
#include "platform/menu_flags.h"
#include "platform/random.h"

SoundBuffer* CrowdBuffer = nullptr;
SoundBuffer* EffectBuffers[GAMESND_EFFECTS] = {};
Archive* CommentArchive = nullptr;
Announcer TheAnnouncer = {};
char SpeechWords[2][GAMESND_WORD_BYTES] = {};

namespace {

const char* const EFFECT_FILES[GAMESND_EFFECTS] = {
    "samples\\hut.wav",      "samples\\set.wav",      "samples\\hike.wav",     "samples\\fbqbred.wav",
    "samples\\fbqbgrn.wav",  "samples\\fbqbblue.wav", "samples\\fbqbblck.wav", "samples\\crowd.wav",
    "samples\\Lnwhist.wav",  "samples\\NewLine2.wav", "samples\\Grunt10.wav",  "samples\\Grunt12.wav",
    "samples\\Ltackle1.wav", "samples\\Medhit1.wav",  "samples\\Medhit2.wav",
};
constexpr const char* CROWD_FILE = "samples\\crowd.wav";
constexpr const char* COMMENT_FILE = "comment\\comment.fil";
constexpr int32_t FIRST_HIT_EFFECT = 10;
constexpr int32_t HIT_EFFECTS = 5;
constexpr int32_t FADE_OUT_STEP = -200;
constexpr int32_t FADE_OUT_TARGET = -4000;
constexpr int32_t FADE_IN_STEP = 200;
constexpr int32_t LEVEL_FADE_PERIODS = 20;
// The longest word a buffer takes: room is left for ".raw" and the end of the text.
constexpr size_t WORD_LETTERS = GAMESND_WORD_BYTES - 5;

// The word of a player without a recording, by the player type of his slot.
const char* const POSITION_WORD_OF_TYPE[GAMESND_POSITION_TYPES] = {
    "qb", "hb", "fb", "wr", "te", "ce", "og", "ot", "",   "",   "sp", "lb", "de",
    "dt", "cb", "",   "",   "",   "",   "",   "pu", "ki", "kr", "pr", "",
};

bool g_announcer_started = false;
// The phrase now spoken lasts its length in frames of the match, whatever the device does: the
// announcer speaks again (and draws the game's random numbers for its phrasing) only once that
// time has passed, so a match runs the same on any sound device or none.
int32_t g_phrase_frame = 0;
uint32_t g_phrase_bytes = 0;
constexpr int64_t PHRASE_RATE = 22050;
constexpr int64_t FRAMES_PER_SECOND = 60;

uint32_t level_of(int32_t word) { return statdb_prefs.w[word]; }

// A sample from the data folder in a new buffer of the machine; null when it does not load.
SoundBuffer* load_buffer(const char* name, SoundBuffer** owner) {
    char folder[ROOT_PATH_MAX], file[64];
    if (!datapath_resolve_split(name, folder, sizeof folder, file, sizeof file)) return nullptr;
    WavSample* s = WAV_load_sample(folder, file);
    if (!s) return nullptr;
    SoundBuffer* b = SB_create_buffer(owner, s->channels, int32_t(s->samples_per_sec), s->bits, s->bytes_held);
    if (b && (!SB_load_buffer(b, 0, s->data, s->bytes_held) || !SND_add_buffer(b))) SB_destroy_buffer(&b);
    WAV_free_sample(&s);
    *owner = b;
    return b;
}

void drop_phrase() {
    if (!TheAnnouncer.sound) return;
    SND_remove_buffer(TheAnnouncer.sound);
    SB_destroy_buffer(&TheAnnouncer.sound);
    TheAnnouncer.sound = nullptr;
}

void close_announcer() {
    drop_phrase();
    if (g_announcer_started) ANN_close(&TheAnnouncer);
    g_announcer_started = false;
    gamesnd_close_commentary();
}

void go_silent() {
    SoundOff = 1;
    PlayByPlayOn = 0;
}

bool announcing() { return !SoundOff && PlayByPlayOn && g_announcer_started; }

// Runs one of the announcer's sentences: the last phrase ends when its time in the match is up,
// and a new phrase stays in the machine until its own time is up.
template <class Sentence>
void speak(Sentence sentence) {
    if (!announcing()) return;
    if (TheAnnouncer.sound) {
        const int64_t frames = (int64_t(g_phrase_bytes) * FRAMES_PER_SECOND + PHRASE_RATE - 1) / PHRASE_RATE;
        if (int64_t(FrameCount) - g_phrase_frame >= frames) drop_phrase();
    }
    SoundBuffer* const before = TheAnnouncer.sound;
    sentence();
    if (!TheAnnouncer.sound || TheAnnouncer.sound == before) return;
    TheAnnouncer.sound->state &= ~uint32_t(SB_STATE_AUTO_DESTROY);
    g_phrase_frame = FrameCount;
    g_phrase_bytes = TheAnnouncer.write_pos;
}

int32_t slot_of(int32_t object) { return object >= SIDE_PLAYERS ? object - SIDE_PLAYERS : object; }

// The word of an object into buffer 1 or 2, typed by the offence's slots or the defence's.
const char* object_word(int32_t object, bool defence_slots, int32_t buffer) {
    if (object < 0 || object >= PLAYER_OBJECTS) {
        SpeechWords[buffer - 1][0] = 0;
        return SpeechWords[buffer - 1];
    }
    const int32_t slot = slot_of(object);
    const int32_t type = defence_slots ? DefSlotType[slot] : OffSlotType[slot];
    return gamesnd_player_word(&FieldPlayers[object], type, buffer);
}

bool away_player(int32_t object) { return object >= SIDE_PLAYERS; }

int32_t yard_of(int32_t x) { return (FIELD_GOAL_LINE - (x < 0 ? -x : x)) / 10; }

}  // namespace

int32_t gamesnd_announcer_running() { return !SoundOff && g_announcer_started ? 1 : 0; }

// --- start, stop and levels ------------------------------------------------------------------

void gamesnd_start() {
    if (SimMode || menu_no_sound) {
        go_silent();
        return;
    }
    if (gamesnd_open_commentary()) {
        if (!ANN_init(&TheAnnouncer, gamesnd_read_word, HomeTeamId, AwayTeamId)) {
            ANN_close(&TheAnnouncer);
            gamesnd_close_commentary();
            go_silent();
            return;
        }
        ANN_reset_group_skip();
        g_announcer_started = true;
    } else {
        PlayByPlayOn = 0;
    }
    if (!load_buffer(CROWD_FILE, &CrowdBuffer)) {
        close_announcer();
        go_silent();
        return;
    }
    SoundOff = 0;
    for (int32_t n = 0; n < GAMESND_EFFECTS; ++n) load_buffer(EFFECT_FILES[n], &EffectBuffers[n]);
    if (menu_music_buffer) SB_fade(menu_music_buffer, FADE_OUT_STEP, FADE_OUT_TARGET, 1, 1);
    gamesnd_set_volume_level(CrowdBuffer, int32_t(level_of(PREF_CROWD_LEVEL)));
    SND_update();
}

void gamesnd_stop() {
    if (SoundOff) return;
    for (SoundBuffer*& effect : EffectBuffers) {
        if (!effect) continue;
        SND_remove_buffer(effect);
        SB_destroy_buffer(&effect);
    }
    close_announcer();
    if (CrowdBuffer) {
        SB_fade(CrowdBuffer, FADE_OUT_STEP, FADE_OUT_TARGET, 1, 1);
        CrowdBuffer->state |= SB_STATE_AUTO_DESTROY;
    }
    if (menu_music_buffer) {
        SB_play_streamed_buffer(menu_music_buffer, 0);
        SB_fade(menu_music_buffer, FADE_IN_STEP, gamesnd_level_attenuation(int32_t(level_of(PREF_MUSIC_LEVEL))), 1, 0);
    }
}

void gamesnd_apply_levels() {
    if (SoundOff) return;
    if (CrowdBuffer) {
        const int32_t target = gamesnd_level_attenuation(int32_t(level_of(PREF_CROWD_LEVEL)));
        const int32_t step = (target - SB_get_volume(CrowdBuffer)) / LEVEL_FADE_PERIODS;
        // A fade of step 0 would never arrive: so near a level is set at once.
        if (step == 0)
            SB_set_volume(CrowdBuffer, target);
        else
            SB_fade(CrowdBuffer, step, target, 1, 0);
    }
    const int32_t effects = int32_t(level_of(PREF_EFFECTS_LEVEL));
    if (PlayByPlayOn && g_announcer_started) ANN_set_volume(&TheAnnouncer, gamesnd_level_attenuation(effects));
    for (SoundBuffer* effect : EffectBuffers) gamesnd_set_volume_level(effect, effects);
}

void gamesnd_set_volume_level(SoundBuffer* buffer, int32_t level) {
    if (buffer) SB_set_volume(buffer, gamesnd_level_attenuation(level));
}

int32_t gamesnd_level_attenuation(int32_t level) {
    if (level <= 0) return -9995;
    int32_t sum = 0, term = 1000;
    for (int32_t i = 0; i < level; ++i) {
        sum += term;
        term = term * 3 >> 2;
    }
    return sum - 3995;
}

// --- effects and the crowd ---------------------------------------------------------------------

void gamesnd_play_effect(int32_t n) {
    if (SoundOff || n < 0 || n >= GAMESND_EFFECTS || !EffectBuffers[n]) return;
    SB_play_buffer(EffectBuffers[n], 0);
}

void gamesnd_start_crowd() {
    if (SoundOff || !CrowdBuffer) return;
    SB_play_looped_buffer(CrowdBuffer);
}

void gamesnd_play_hit() {
    if (SoundOff) return;
    gamesnd_play_effect(FIRST_HIT_EFFECT + random_int(HIT_EFFECTS));
}

// --- the commentary archive and the words ---------------------------------------------------------

int32_t gamesnd_open_commentary() {
    if (!CommentArchive) CommentArchive = fileio_archive_open(COMMENT_FILE);
    return CommentArchive ? 1 : 0;
}

void gamesnd_close_commentary() {
    if (CommentArchive) fileio_archive_close(CommentArchive);
    CommentArchive = nullptr;
}

uint32_t gamesnd_read_word(char* name, void* destination, uint32_t room) {
    if (!CommentArchive || !name) return 0;
    return fileio_archive_read_into(CommentArchive, name, destination, room);
}

const char* gamesnd_player_word(const InGamePlayer* player, int32_t type, int32_t buffer) {
    char* word = SpeechWords[buffer == 2 ? 1 : 0];
    size_t n = 0;
    if (player) {
        for (size_t i = 0; i < sizeof player->name && player->name[i] && n < WORD_LETTERS; ++i) {
            const auto c = static_cast<unsigned char>(player->name[i]);
            if (std::isalpha(c)) word[n++] = char(std::tolower(c));
        }
    }
    word[n] = 0;
    if (n > 0 && CommentArchive) {
        char path[GAMESND_WORD_BYTES];
        std::memcpy(path, word, n);
        std::memcpy(path + n, ".raw", 5);
        if (fileio_archive_exists(CommentArchive, path)) return word;
    }
    const char* position = type >= 0 && type < GAMESND_POSITION_TYPES ? POSITION_WORD_OF_TYPE[type] : "";
    n = 0;
    for (size_t i = 0; position[i] && n < WORD_LETTERS; ++i) {
        const auto c = static_cast<unsigned char>(position[i]);
        if (std::isalpha(c)) word[n++] = char(std::tolower(c));
    }
    word[n] = 0;
    return word;
}

// --- the announcer's calls -------------------------------------------------------------------------

void gamesnd_say_down_and_distance() {
    if (Down < 1 || BallYrdLine < 1 || BallYrdLine > 50) return;
    int32_t to_go = (FirstDownMarkerX - BallX) / 10;
    if (to_go < 0) to_go = -to_go;
    if (to_go == 0) to_go = 1;
    const int32_t goal = FirstDownMarkerX > FIELD_GOAL_LINE || FirstDownMarkerX < -FIELD_GOAL_LINE ? 1 : 0;
    speak([&] { ANN_down_and_distance(&TheAnnouncer, Down, to_go, BallYrdLine, goal, "player"); });
}

void gamesnd_say_conversion(int32_t good) {
    speak([&] { ANN_conversion(&TheAnnouncer, good); });
}

void gamesnd_say_completion(int32_t object) {
    speak([&] { ANN_completion(&TheAnnouncer, object_word(object, false, 1)); });
}

void gamesnd_say_incompletion() {
    speak([&] {
        const char* passer = object_word(Offence.StartIndex, false, 1);
        // A throw-away has no target: the second word stays empty.
        const char* target = object_word(Ptarget < 0 ? -1 : Offence.StartIndex + Ptarget, false, 2);
        ANN_incompletion(&TheAnnouncer, passer, target, Ptarget == -1 ? 1 : 0);
    });
}

void gamesnd_say_interception(int32_t object, int32_t yard_line) {
    speak([&] { ANN_interception(&TheAnnouncer, object_word(object, true, 1), yard_line); });
}

void gamesnd_say_touchdown() {
    speak([&] {
        const int32_t carrier = PlayerWithBall;
        const bool offence = carrier >= Offence.StartIndex && carrier < Offence.StartIndex + SIDE_PLAYERS;
        ANN_touchdown(&TheAnnouncer, object_word(carrier, !offence, 1), away_player(carrier) ? 1 : 0);
    });
}

void gamesnd_say_fumble(int32_t yard_line) {
    speak([&] {
        const char* fumbler = object_word(LastToucher, false, 1);
        const char* recoverer = object_word(PlayerWithBall, false, 2);
        ANN_fumble(&TheAnnouncer, fumbler, recoverer, away_player(PlayerWithBall) ? 1 : 0, yard_line);
    });
}

void gamesnd_say_safety(int32_t object) {
    speak([&] { ANN_safety(&TheAnnouncer, object_word(object, false, 1), away_player(object) ? 1 : 0); });
}

void gamesnd_say_field_goal(int32_t kind, int32_t good) {
    // The play flow names a field goal 0 and a kicked try 1; the announcer's sentence names the
    // extra point 0 and the field goal 1.
    const int32_t sentence_kind = kind ? 0 : 1;
    const int32_t distance = yard_of(BallX) + (Era == 0 || Era == 3 ? 17 : 7);
    speak([&] { ANN_field_goal(&TheAnnouncer, sentence_kind, distance, good ? 1 : 0); });
}

void gamesnd_say_clock() {
    speak([&] {
        ANN_clock(&TheAnnouncer, Offence.Team != 0 ? 1 : 0, BallYrdLine, Quarter, GameClock.Minutes >> 16,
                  GameClock.Seconds >> 16);
    });
}

void gamesnd_say_timeout(int32_t team) {
    if (team < 0) return;
    speak([&] { ANN_timeout(&TheAnnouncer, team); });
}
