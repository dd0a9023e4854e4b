// The play-by-play announcer: phrases of a small token language are built by concatenating
// recorded words (8-bit unsigned mono at 22,050 Hz) into one phrase buffer, which is played once
// in its own sound buffer. The owner supplies the WordReader that fetches the recordings.
//
// Tokens, separated by single blanks:
//   word     the recording "word.raw"
//   #n[suy]  the number n in its plain, s, u or y form ("#23" says "20" then "3")
//   [ or [n  an optional group up to the next "]": said with chance 1/2, or 1/n
//   +n, -n   n bytes of silence; move the write position back by n bytes
//   *n       a command (none is defined);  !... and %...  ignored
#pragma once
#include <cstdint>

#include "Game/sndlib/snddriv.h"

constexpr uint32_t ANN_PHRASE_BYTES = 256000;
constexpr uint32_t ANN_TEXT_LIMIT = 254;  // characters of a phrase that are examined
constexpr uint32_t ANN_READ_FAILED = 0xffffffffu;

// Copies the recording of name (a word with ".raw" appended) to destination, where room bytes
// are left, and returns the bytes copied; ANN_READ_FAILED when reading failed. A recording that
// does not fit is not copied. The name is the announcer's own writable copy, so a reader may hand
// it straight to an archive lookup (which cuts paths in place).
using WordReader = uint32_t (*)(char* name, void* destination, uint32_t room);

struct Announcer {
    uint8_t* phrase;     // ANN_PHRASE_BYTES; silence is 128
    uint32_t write_pos;  // bytes of the phrase built so far
    int32_t home_team;   // spoken as the "t%d" words
    int32_t away_team;
    int32_t volume;      // attenuation of each phrase, -10000..0
    SoundBuffer* sound;  // the phrase now playing, null when none
};

int32_t ANN_init(Announcer* ann, WordReader reader, int32_t home_team, int32_t away_team);
void ANN_close(Announcer* ann);
void ANN_set_teams(Announcer* ann, int32_t home_team, int32_t away_team);
void ANN_set_volume(Announcer* ann, int32_t volume);
int32_t ANN_is_speaking(Announcer* ann);
// Speaks a phrase unless the last one still plays. The text is split in place.
void ANN_play(Announcer* ann, char* text);

void ANN_build_phrase(Announcer* ann, char* text);
void ANN_do_token(Announcer* ann, char* token);
int32_t ANN_fill_buffer(Announcer* ann, const char* file_name);
int32_t ANN_fill_number(Announcer* ann, const char* token);
void ANN_fill_silence(Announcer* ann, int32_t count);
int32_t ANN_skip_group(const char* after_bracket);
void ANN_command(Announcer* ann, int32_t n);
// Forgets a group left open by an earlier phrase (a new match, or a test).
void ANN_reset_group_skip();

// The random numbers of the phrasings and optional groups: the next draw (0 to 32,767) of the
// game's one generator (platform/random.h), so phrases take their turn in the same sequence as
// every other random decision; tests may install their own source.
using AnnRandFn = int32_t (*)();
int32_t ANN_rand();
void ANN_set_rand(AnnRandFn fn);  // null restores the game's generator

// --- sentences -------------------------------------------------------------------------------
void ANN_down_and_distance(Announcer* ann, int32_t down, int32_t to_go, int32_t yard_line, int32_t goal,
                           const char* name);
void ANN_completion(Announcer* ann, const char* receiver);
void ANN_incompletion(Announcer* ann, const char* passer, const char* target, int32_t thrown_away);
void ANN_interception(Announcer* ann, const char* interceptor, int32_t yard_line);
void ANN_touchdown(Announcer* ann, const char* scorer, int32_t team);
void ANN_conversion(Announcer* ann, int32_t good);
void ANN_fumble(Announcer* ann, const char* fumbler, const char* recoverer, int32_t team, int32_t yard_line);
void ANN_safety(Announcer* ann, const char* player, int32_t team);
void ANN_field_goal(Announcer* ann, int32_t kind, int32_t distance, int32_t good);
void ANN_clock(Announcer* ann, int32_t team, int32_t yard_line, int32_t quarter, int32_t minutes, int32_t seconds);
void ANN_timeout(Announcer* ann, int32_t team);
void ANN_penalty(Announcer* ann, const char* player, int32_t team, int32_t penalty);
void ANN_sack(Announcer* ann, const char* sacker, const char* second, int32_t yards);
void ANN_score(Announcer* ann, int32_t leader, int32_t higher, int32_t lower);
void ANN_kick(Announcer* ann, const char* kicker, int32_t team, const char* catcher, int32_t result, int32_t yard_line,
              int32_t stage, int32_t kind);
void ANN_injury(Announcer* ann, const char* player);
void ANN_run_result(Announcer* ann, const char* carrier, const char* tackler, int32_t yard_line, int32_t gain);
