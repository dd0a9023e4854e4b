// The announcer's sentences: each builder checks its arguments, picks a phrasing with the random
// numbers, formats the phrase into the library's text buffer and speaks it.
#include <cstdarg>
#include <cstdio>

#include "Game/sndlib/announce.h"

namespace {

// Shared by all the sentences and cut up by ANN_play, so it must be formed anew for each phrase.
// ANN_play has copied the recordings out before it returns, so the text may be overwritten while
// the phrase still sounds.
char g_text[512];

bool in(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Gives the number used in the "t%d" words. Any index but 0 means the away team, which is why
// callers check for 0 or 1 first.
int32_t team_of(const Announcer* ann, int32_t index) { return index == 0 ? ann->home_team : ann->away_team; }

bool odd() { return (ANN_rand() & 1) != 0; }
// Gives 0 to k - 1 for a k above 0. The result indexes tables of phrasings, so a source installed
// with ANN_set_rand must not return negative numbers.
int32_t pick(int32_t k) { return ANN_rand() % k; }

void say(Announcer* ann, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The text is formatted, and the caller's random draws are spent, even when ANN_play then drops
// the phrase because the last one still sounds.
void say(Announcer* ann, const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(g_text, sizeof g_text, format, ap);
    va_end(ap);
    ANN_play(ann, g_text);
}

// Appends to the text being formed, within the buffer.
void append(const char* format, ...) __attribute__((format(printf, 1, 2)));
void append(const char* format, ...) {
    size_t used = 0;
    while (used < sizeof g_text && g_text[used]) ++used;
    // One more character and the terminator must fit, so at 511 characters nothing is added. With
    // less used, vsnprintf writes over the old terminator and cuts what does not fit.
    if (used + 1 >= sizeof g_text) return;
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(g_text + used, sizeof g_text - used, format, ap);
    va_end(ap);
}

void start(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Forms the text without speaking it, so that append can extend it; the caller then passes g_text
// to ANN_play itself.
void start(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(g_text, sizeof g_text, format, ap);
    va_end(ap);
}

// The leading blank separates the word from the token before it when the result is appended. Any
// quarter other than 1 to 3 gets the last word.
const char* quarter_word(int32_t quarter) {
    switch (quarter) {
        case 1: return " 1quar";
        case 2: return " 2quar";
        case 3: return " 3quar";
        default: return " inthegm";
    }
}

}  // namespace

void ANN_down_and_distance(Announcer* ann, int32_t down, int32_t to_go, int32_t yard_line, int32_t goal,
                           const char* name) {
    if (!in(down, 1, 4) || !in(to_go, 1, 99) || !in(yard_line, 1, 50)) return;
    // The name is only tested, not spoken: with one, a first down becomes "1d1", "1d2" or "1d3".
    // Unlike the players' names in other sentences, it may be null.
    if (name && down == 1) {
        say(ann, "1d%d", 1 + pick(3));
    } else if (goal) {
        if (odd()) {
            // The odd draw and the optional group each halve the chance, so a goal-to-go down
            // gives the yard line about one time in four.
            say(ann, "%ddn andgoal [ onthe #%dy ]", down, yard_line);
        } else {
            say(ann, "%ddn andgoal", down);
        }
    } else if (odd()) {
        // Down 3 with 7 to go at the 35 gives "3dn #7 ballis onthe #35y", where the last token
        // reads "30.raw" and "5y.raw".
        say(ann, "%ddn #%d ballis onthe #%dy", down, to_go, yard_line);
    } else {
        say(ann, "%ddn #%d", down, to_go);
    }
}

void ANN_completion(Announcer* ann, const char* receiver) {
    if (!receiver) return;
    static const char* const forms[] = {"pcomplto %s", "pcompto %s", "pcaught %s", "bcaught %s"};
    // The argument of pick must match the number of forms, and each form must take exactly one
    // string, since it is used as the format itself.
    say(ann, forms[pick(4)], receiver);
}

void ANN_incompletion(Announcer* ann, const char* passer, const char* target, int32_t thrown_away) {
    if (!passer || !target) return;
    if (thrown_away) {
        // The name stands inside the group with "by", so both are said or both are dropped.
        say(ann, "theball isthrown oofbnds [ by %s ]", passer);
        return;
    }
    switch (pick(3)) {
        case 0: say(ann, "pincomp"); break;
        case 1: say(ann, "theball wasintf %s", target); break;
        default: say(ann, "pintend %s", target); break;
    }
}

void ANN_interception(Announcer* ann, const char* interceptor, int32_t yard_line) {
    // The yard line is not spoken, yet one outside 1 to 50 silences the sentence.
    if (!interceptor || !in(yard_line, 1, 50)) return;
    if (odd()) {
        say(ann, "interby %s", interceptor);
    } else {
        say(ann, "bpickedo by %s", interceptor);
    }
}

void ANN_touchdown(Announcer* ann, const char* scorer, int32_t team) {
    if (!scorer || !in(team, 0, 1)) return;
    switch (pick(3)) {
        case 0: say(ann, "tdown"); break;
        // Only "by" is optional here; the scorer is named either way.
        case 1: say(ann, "tdown [ by ] %s", scorer); break;
        default: say(ann, "tdown1 t%d", team_of(ann, team)); break;
    }
}

void ANN_conversion(Announcer* ann, int32_t good) {
    static const char* const good_forms[] = {"theconis good",    "theconis success", "and2ptis good",
                                             "and2ptis success", "andtryis good",    "andtryis success"};
    static const char* const bad_forms[] = {"theconis nogood", "and2ptis nogood", "andtryis nogood"};
    if (good) {
        // The chosen text is passed as an argument, not as the format. The six good forms are
        // three openings with two endings each.
        say(ann, "%s", good_forms[pick(6)]);
    } else {
        say(ann, "%s", bad_forms[pick(3)]);
    }
}

void ANN_fumble(Announcer* ann, const char* fumbler, const char* recoverer, int32_t team, int32_t yard_line) {
    // Both names are required whichever phrasing is drawn, though a phrasing speaks at most one of
    // them.
    if (!fumbler || !recoverer || !in(team, 0, 1) || !in(yard_line, 1, 50)) return;
    const int32_t t = team_of(ann, team);
    switch (pick(6)) {
        // The team has two recordings: for team 5, "t5_1" reads "t5_1.raw" and "t5" reads
        // "t5.raw".
        case 0: say(ann, "brecby1 t%d_1 onthe #%dy", t, yard_line); break;
        case 1: say(ann, "brecby t%d", t); break;
        case 2: say(ann, "fumbleby %s", fumbler); break;
        // Only a leading '!' makes a token ignored, so this one is an ordinary word and reads
        // "fumble!.raw".
        case 3: say(ann, "fumble! %s", fumbler); break;
        case 4: say(ann, "pupby %s", recoverer); break;
        default: say(ann, "bloose"); break;
    }
}

void ANN_safety(Announcer* ann, const char* player, int32_t team) {
    if (!player || !in(team, 0, 1)) return;
    switch (pick(4)) {
        case 0: say(ann, "safefor %s", player); break;
        case 1: say(ann, "safefthe t%d", team_of(ann, team)); break;
        case 2: say(ann, "safety plmadeby %s", player); break;
        default: say(ann, "andsafe plmadeby %s", player); break;
    }
}

void ANN_field_goal(Announcer* ann, int32_t kind, int32_t distance, int32_t good) {
    // The distance is checked for kind 0 as well, although only the other kind speaks it. A
    // distance of 51 or more says nothing.
    if (!in(kind, 0, 1) || !in(distance, 1, 50)) return;
    const char* result = good ? "good" : "nogood";
    if (kind == 0) {
        say(ann, "epointis %s", result);
    } else {
        say(ann, "the [ #%du yard ] fgoalis %s", distance, result);
    }
}

void ANN_clock(Announcer* ann, int32_t team, int32_t yard_line, int32_t quarter, int32_t minutes, int32_t seconds) {
    if (!in(team, 0, 1) || !in(yard_line, 1, 50) || !in(quarter, 1, 4) || !in(minutes, 0, 15) || !in(seconds, 0, 59)) {
        return;
    }
    const int32_t t = team_of(ann, team);
    // Tested before the draw: an expired clock has one fixed call, without team or yard line.
    // Quarters 1 and 3 share "endquar".
    if (minutes == 0 && seconds == 0) {
        say(ann, "%s", quarter == 2 ? "endhalf" : quarter == 4 ? "endgame" : "endquar");
        return;
    }
    const bool by_time = odd();
    // Whole minutes leave out the seconds: 2:00 in the third quarter gives "#2u mintogo 3quar",
    // and 1:00 uses "1mintogo". When the draw is not by time, control falls through to the yard
    // line at the end.
    if (seconds == 0) {
        if (by_time) {
            start("t%d tkoverw #%du", t, minutes);
            append("%s", minutes == 1 ? " 1mintogo" : " mintogo");
            append("%s", quarter_word(quarter));
            ANN_play(ann, g_text);
            return;
        }
    } else if (by_time && seconds != 1) {
        if (minutes == 0) {
            start("t%d tkoverw #%du sectogo", t, seconds);
        } else {
            start("t%d tkoverw #%du %s #%du sectogo", t, minutes, minutes == 1 ? "1minand" : "minand", seconds);
        }
        append("%s", quarter_word(quarter));
        ANN_play(ann, g_text);
        return;
    }
    say(ann, "t%d tkoveron #%dy", t, yard_line);
}

void ANN_timeout(Announcer* ann, int32_t team) {
    if (!in(team, 0, 1)) return;
    say(ann, "the t%d ttimeout", team_of(ann, team));
}

void ANN_penalty(Announcer* ann, const char* player, int32_t team, int32_t penalty) {
    // The penalty indexes the table of names below, so this range has to change together with the
    // table.
    if (!player || !in(team, 0, 1) || !in(penalty, 0, 3)) return;
    static const char* const names[] = {"pint", "dgame", "illproc", "offside"};
    const int32_t t = team_of(ann, team);
    if (odd()) {
        say(ann, "%s iscalled t%d_1", names[penalty], t);
    } else {
        say(ann, "looklike %s against t%d_1", names[penalty], t);
    }
}

void ANN_sack(Announcer* ann, const char* sacker, const char* second, int32_t yards) {
    // Both names must be given, though only the first phrasing speaks the second one.
    if (!sacker || !second || !in(yards, 1, 100)) return;
    switch (pick(4)) {
        case 0: say(ann, "heres %s andhes bdown [ forloss ]", second); break;
        case 1: say(ann, "andsack by %s", sacker); break;
        case 2: say(ann, "sackedby %s", sacker); break;
        default: say(ann, "andsack flossof %du yards onthepl", yards); break;
    }
}

// The caller must pass the larger score as higher; the order is not checked, and the margin would
// come out negative.
void ANN_score(Announcer* ann, int32_t leader, int32_t higher, int32_t lower) {
    if (!in(leader, 0, 1) || higher < 0 || lower < 0) return;
    if (higher == lower) {
        // The leader is not spoken in a tie but must still be 0 or 1. At 14 to 14 the recordings
        // are "14u.raw" and "14.raw".
        say(ann, "tied #%du #%d", higher, lower);
        return;
    }
    const int32_t t = team_of(ann, leader);
    switch (pick(3)) {
        case 0: say(ann, "t%d_1 ontop1", t); break;
        // 1 - leader is the index of the other team. At 21 to 14 this says "#21u #14", and the
        // form below says "up by #7".
        case 1: say(ann, "t%d_1 leadthe t%d #%du #%d", t, team_of(ann, 1 - leader), higher, lower); break;
        default: say(ann, "t%d_1 up by #%d", t, higher - lower); break;
    }
}

void ANN_kick(Announcer* ann, const char* kicker, int32_t team, const char* catcher, int32_t result, int32_t yard_line,
              int32_t stage, int32_t kind) {
    // The yard line is not checked here and goes straight into the number tokens, so the caller
    // must pass one that has recordings.
    if (!kicker || !catcher || !in(team, 0, 1) || !in(stage, 0, 2) || !in(kind, 0, 2)) return;
    const int32_t t = team_of(ann, team);
    // Stage 0 introduces the kicker and ignores the result; kinds 1 and 2 share their phrasings.
    if (stage == 0) {
        if (kind == 0) {
            switch (pick(4)) {
                case 0: say(ann, "puntfor t%d is %s", t, kicker); break;
                case 1: say(ann, "puntfor t%d_1 is %s", t, kicker); break;
                case 2: say(ann, "heres %s he1 wpuntfor t%d", kicker, t); break;
                default: say(ann, "heres %s he1 wpuntfor t%d_1", kicker, t); break;
            }
        } else {
            switch (pick(3)) {
                case 0: say(ann, "heres %s he willkick t%d_1", kicker, t); break;
                case 1: say(ann, "kickfor t%d is %s", t, kicker); break;
                default: say(ann, "kickfor t%d_1 is %s", t, kicker); break;
            }
        }
        return;
    }
    switch (result) {
        case 0:
            if (odd()) {
                say(ann, "bcaught %s", catcher);
            } else {
                say(ann, "bcaught1 atthe #%dy", yard_line);
            }
            return;
        case 1:
            if (odd()) {
                say(ann, "bbounces #%dy", yard_line);
            } else {
                say(ann, "bbouncin #%dy", yard_line);
            }
            return;
        case 2: say(ann, "kgoout #%dy", yard_line); return;
        default: break;
    }
    // Reached only with a result other than 0 to 2. Kind 1 and stage 2 then say nothing.
    if (stage == 1 && kind == 0) say(ann, "kshort");
    if (stage == 1 && kind == 2) say(ann, "kdeep");
}

void ANN_injury(Announcer* ann, const char* player) {
    if (!player) return;
    switch (pick(3)) {
        case 0: say(ann, "injury"); break;
        case 1: say(ann, "injplayf"); break;
        default: say(ann, "injplayr %s", player); break;
    }
}

void ANN_run_result(Announcer* ann, const char* carrier, const char* tackler, int32_t yard_line, int32_t gain) {
    if (!carrier || !tackler || !in(yard_line, 1, 50) || !in(gain, -100, 100)) return;
    // Gains of 1 and 2 count as a pickup, and 0 to -2 as no gain; both name the carrier and draw
    // no random number. From 3 up or -3 down, the tackler is named instead.
    if (gain >= -2 && gain <= 2) {
        if (gain >= 1) {
            say(ann, "heres %s he pickupf onthepl", carrier);
        } else {
            say(ann, "heres %s andhe goesno", carrier);
        }
        return;
    }
    static const char* const forms[] = {"andhes tackled1 %s", "andhes poppedb1 %s", "andhes tackled %s",
                                        "andhes poppedby %s"};
    say(ann, forms[pick(4)], tackler);
}
