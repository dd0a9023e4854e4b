/*
 * Turns a line of tokens into one run of recorded bytes and plays it as a single sound. ANN_play
 * cuts the text through ANN_build_phrase, ANN_do_token picks a handler for each piece, and the
 * handlers append at write_pos, which finally becomes the length of the sound buffer. The word
 * reader, the random source and the skip flag belong to the file, so announcers share them.
 * ANN_init has to run first, because without a phrase buffer ANN_play returns at once.
 */
#include "Game/sndlib/announce.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/heap.h"
#include "platform/random.h"

namespace {

WordReader g_reader = nullptr;
int32_t g_skipping = 0;  // a group is being skipped; lasts into the next phrase
AnnRandFn g_rand = nullptr;

int32_t number_after(const char* p) { return int32_t(std::strtol(p, nullptr, 10)); }

}  // namespace

int32_t ANN_rand() {
    if (g_rand) return g_rand();
    return random_int(32768);  // a draw is 0..32,767, so this is the draw itself
}

void ANN_set_rand(AnnRandFn fn) { g_rand = fn; }
void ANN_reset_group_skip() { g_skipping = 0; }

// Overwrites phrase and sound without releasing them, so an announcer already in use needs
// ANN_close first. Returns 0 when the phrase buffer cannot be allocated.
int32_t ANN_init(Announcer* ann, WordReader reader, int32_t home_team, int32_t away_team) {
    g_reader = reader;
    ann->phrase = static_cast<uint8_t*>(GM_ALLOC(ANN_PHRASE_BYTES));
    if (!ann->phrase) return 0;
    ann->write_pos = 0;
    ann->home_team = home_team;
    ann->away_team = away_team;
    ann->volume = 0;
    ann->sound = nullptr;
    return 1;
}

void ANN_close(Announcer* ann) {
    if (ann->phrase) GM_FREE(ann->phrase);
    ann->phrase = nullptr;
    // The phrase's buffer is marked to be destroyed when it stops, so stopping it destroys it.
    if (SND_has_buffer(ann->sound)) SB_stop_buffer(&ann->sound);
    ann->sound = nullptr;
}

void ANN_set_teams(Announcer* ann, int32_t home_team, int32_t away_team) {
    ann->home_team = home_team;
    ann->away_team = away_team;
}

void ANN_set_volume(Announcer* ann, int32_t volume) {
    // A value out of range keeps the old volume. The new one is heard from the next phrase on,
    // since only ANN_play hands it to the sound buffer.
    if (volume >= -10000 && volume <= 0) ann->volume = volume;
}

int32_t ANN_is_speaking(Announcer* ann) { return ann->sound && SND_has_buffer(ann->sound) ? 1 : 0; }

void ANN_play(Announcer* ann, char* text) {
    if (ANN_is_speaking(ann) || !ann->phrase || !text) return;
    ANN_build_phrase(ann, text);
    // The phrase must be built before this call, because write_pos is the size asked for.
    ann->sound = SB_create_buffer(&ann->sound, 1, 22050, 8, ann->write_pos);
    if (!SB_load_buffer(ann->sound, 0, ann->phrase, ann->write_pos)) {
        SND_message(2, "ANN_play()", "Error: Could not create/load sound buffer.");
        if (ann->sound) SB_destroy_buffer(&ann->sound);
        ann->sound = nullptr;
        return;
    }
    // A full machine cannot take the phrase: it is dropped rather than left playing nowhere.
    if (!SND_add_buffer(ann->sound)) {
        SB_destroy_buffer(&ann->sound);
        return;
    }
    SB_set_volume(ann->sound, ann->volume);
    SB_play_buffer(ann->sound, 1);
}

// In "#23 yard" the blank at index 3 becomes a terminator, "#23" is handled and the next token
// starts at 4. The terminator must lie within the limit too, so 253 characters is the longest text
// handled whole.
void ANN_build_phrase(Announcer* ann, char* text) {
    ann->write_pos = 0;
    char* token = text;
    for (uint32_t i = 0; i < ANN_TEXT_LIMIT; ++i) {
        if (text[i] == ' ') {
            text[i] = 0;
            ANN_do_token(ann, token);
            token = text + i + 1;
        } else if (text[i] == 0) {
            ANN_do_token(ann, token);
            return;
        }
    }
    // Cut at the limit: a token still open there is not handled.
}

void ANN_do_token(Announcer* ann, char* token) {
    if (g_skipping) {
        // Groups do not nest: a '[' met while skipping is dropped like a word, and the first ']'
        // ends the skip.
        if (token[0] == ']') g_skipping = 0;
        return;
    }
    switch (token[0]) {
        case 0: return;  // two blanks in a row
        case '#': ANN_fill_number(ann, token); return;
        case '[': g_skipping = ANN_skip_group(token + 1); return;
        case ']': return;
        case '+': ANN_fill_silence(ann, number_after(token + 1)); return;
        case '-': {
            int32_t n = number_after(token + 1);
            // A negative count means rewind to ANN_fill_silence. INT32_MIN has no positive
            // counterpart, so it is passed on as it is.
            ANN_fill_silence(ann, n == INT32_MIN ? INT32_MIN : -n);
            return;
        }
        case '*': ANN_command(ann, number_after(token + 1)); return;
        case '!':
        case '%': return;
        default: {
            char name[ANN_TEXT_LIMIT + 8];
            std::snprintf(name, sizeof name, "%s.raw", token);
            ANN_fill_buffer(ann, name);
            return;
        }
    }
}

// A failed read leaves write_pos alone, and ANN_do_token ignores the result, so the phrase goes on
// without that word.
int32_t ANN_fill_buffer(Announcer* ann, const char* file_name) {
    const uint32_t room = ANN_PHRASE_BYTES - ann->write_pos;
    char name[ANN_TEXT_LIMIT + 8];
    std::snprintf(name, sizeof name, "%s", file_name);
    uint32_t n = g_reader ? g_reader(name, ann->phrase + ann->write_pos, room) : ANN_READ_FAILED;
    if (n == ANN_READ_FAILED) {
        char text[300];
        std::snprintf(text, sizeof text, "Error - Could not open <%s>", file_name);
        SND_message(1, "ANN_fill_buffer()", text);
        return 0;
    }
    // The clamp keeps write_pos within the buffer; past its end, the unsigned room of the next
    // call would wrap to a huge number.
    ann->write_pos += n < room ? n : room;
    return 1;
}

namespace {

// One recording of a number below 20 (or the units of a larger one) in the token's form.
int32_t fill_form(Announcer* ann, int32_t n, char form) {
    char name[32];
    switch (form) {
        case 's': std::snprintf(name, sizeof name, "%ds.raw", n); break;
        case 'u': std::snprintf(name, sizeof name, "%du.raw", n); break;
        case 'y': std::snprintf(name, sizeof name, "%dy.raw", n); break;
        default: std::snprintf(name, sizeof name, "%d.raw", n); break;
    }
    return ANN_fill_buffer(ann, name);
}

}  // namespace

// The last character of the token selects the form: "#23u" reads "20.raw" then "3u.raw", "#7s"
// reads "7s.raw", and "#40" ends in a digit and reads "40e.raw".
int32_t ANN_fill_number(Announcer* ann, const char* token) {
    const int32_t n = number_after(token + 1);
    const char form = token[std::strlen(token) - 1];
    char name[32];
    if (n < 20) return fill_form(ann, n, form);
    if (n % 10 != 0) {
        std::snprintf(name, sizeof name, "%d.raw", n - n % 10);
        // Without the tens the units are not spoken either, so 23 is never heard as 3.
        if (!ANN_fill_buffer(ann, name)) return 0;
        return fill_form(ann, n % 10, form);
    }
    // A whole ten has no s form: its plain form is the "e" recording.
    switch (form) {
        case 'u': std::snprintf(name, sizeof name, "%du.raw", n); break;
        case 'y': std::snprintf(name, sizeof name, "%dy.raw", n); break;
        default: std::snprintf(name, sizeof name, "%de.raw", n); break;
    }
    return ANN_fill_buffer(ann, name);
}

void ANN_fill_silence(Announcer* ann, int32_t count) {
    if (count >= 0) {
        uint32_t room = ANN_PHRASE_BYTES - ann->write_pos;
        uint32_t n = uint32_t(count) < room ? uint32_t(count) : room;
        std::memset(ann->phrase + ann->write_pos, 128, n);
        ann->write_pos += n;
    } else {
        uint32_t back = count == INT32_MIN ? 0x80000000u : uint32_t(-count);
        // Rewinding 30 from 100 gives 70, and rewinding 200 gives 0. The bytes stay in place until
        // the next recording overwrites them.
        ann->write_pos = back < ann->write_pos ? ann->write_pos - back : 0;
    }
}

int32_t ANN_skip_group(const char* after_bracket) {
    if (!std::isdigit(static_cast<unsigned char>(after_bracket[0]))) return ANN_rand() & 1;
    int32_t n = number_after(after_bracket);
    // Drawn before n is tested, so "[0" and "[1" also use up a random number. For "[3", remainders
    // 1 and 2 skip the group and 0 says it.
    int32_t r = ANN_rand();
    if (n <= 1) return 0;  // 1 in 1: always said ("[0" as well)
    return r % n != 0 ? 1 : 0;
}

void ANN_command(Announcer*, int32_t) {}
