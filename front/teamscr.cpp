// The Team Screen, buying and selling a team, and the team logo button.
#include "front/teamscr.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "front/contseas.h"
#include "front/flufflog.h"
#include "front/front_end.h"
#include "front/league_model.h"
#include "front/pcfluff.h"
#include "front/pofflog.h"
#include "front/season_play.h"
#include "front/standings.h"
#include "front/ui.h"
#include "front/widgets.h"
#include "leaguedb/playdb.h"
#include "leaguedb/season.h"
#include "leaguedb/teamfile.h"
#include "platform/menu_flags.h"
#include "platform/random.h"

// Runs the interactive screen for one league slot: teamscr_team_screen resets the shared g_team
// state, recounts owners, prepares the injured list and news line, then loops on ui_screen_frame
// until a button or the quit flag ends it. Drawing happens in the team_frame callback, which
// slides the panel in and then draws schedule, owner and news from g_team and the league tables.
// Buying and selling edit league_slots in a nested panel loop and save the season at once. The
// logo button keeps its own cache of picture slot numbers, which must be corrected whenever lower
// picture slots are freed.
const NewsWords TEAM_NEWS_WORDS[15] = {
    {"crushed", "blowout"},
    {"burried", "one-sided affair"},
    {"destroyed", "lopsided game"},
    {"humiliated", "laugher"},
    {"embarassed", "slaughter"},
    {"defeated", "tough game"},
    {"struggled to beat", "hard fought game"},
    {"beat", "close game"},
    {"outlasted", "even contest"},
    {"outplayed", "tough game"},
    {"barely beat", "tough game"},
    {"narrowly defeated", "close battle"},
    {"squeaked by", "nail biter"},
    {"miraculously defeated", "barn-burner"},
    {"suspiciously defeated", "good game"},
};

// Indexed by the injury code copied from the player record. The news text places the phrase after
// "weeks with" and uses entry 0 for codes of 30 or more, so adding a phrase means raising that
// bound too.
const char* const INJURY_PHRASES[30] = {
    "(none)",           "an abdomen injury",    "an achilles strain", "an arm injury",      "a back spasm",
    "a calf pull",      "a concussion",         "a disk injury",      "an elbow injury",    "a finger injury",
    "a foot injury",    "a groin pull",         "a pulled hamstring", "a hand injury",      "a head injury",
    "a hernia",         "a hip injury",         "a knee injury",      "a leg injury",       "a neck injury",
    "a quadricep pull", "a rib injury",         "a shoulder injury",  "a bruised thigh",    "a thumb injury",
    "a toe injury",     "the wind knocked out", "a viral infection",  "has been suspended", "is currently a holdout",
};

NewsLine team_news{};
InjuredListEntry team_injured[INJURED_LIST_MAX]{};
int32_t team_injured_count = 0;
// Set on entry to the screen. It makes the news report the current playoff week instead of the
// week before, and makes the schedule show the current week's score.
int16_t team_playoff_game = 0;

namespace {

// Picture slots of the Team Screen, in the order its set-up loads them.
constexpr int32_t LEFT_CLIP_SLOT = 5;
constexpr int32_t RIGHT_CLIP_SLOT = 6;
constexpr int32_t PANEL_SLOT = 7;
// First of a run of slots: the buy panel also draws from this number plus 1, 2, 3 and 5, so slots
// up to 13 belong to it and the message box picture follows at 14.
constexpr int32_t BUY_PANEL_SLOT = 8;
constexpr int32_t MESSAGE_SLOT = 14;
// 16.16 fixed point, just under 3 pixels a frame: from 630 the first step gives 627 after the
// shift.
constexpr int32_t NEWS_STEP = 0x2FFD0;
constexpr int32_t NEWS_START = 630;

int16_t fmt(int32_t word) { return league_format.w[word]; }
// Weeks count from 0, so a week equal to the number of regular weeks is already a playoff week.
// The second test keeps week 0 out even when the regular season has no weeks.
bool week_is_playoff() { return fmt(FMT_WEEK) >= fmt(FMT_REGULAR_WEEKS) && fmt(FMT_WEEK) > 0; }

// An unknown team gives an empty string, so callers can format the result without a null check.
const char* nickname(int32_t team) {
    const TeamCatalogEntry* e = league_catalog_entry(team);
    return e ? e->nickname : "";
}
const char* full_name(int32_t team) {
    const TeamCatalogEntry* e = league_catalog_entry(team);
    return e ? e->full_name : "";
}
// A team without a catalogue entry counts as era 3, which leads to the "97" picture folders and a
// four-frame logo.
int32_t catalog_era(int32_t team) {
    const TeamCatalogEntry* e = league_catalog_entry(team);
    return e ? e->era : 3;
}
const char* era_digits(int32_t era) { return era <= 0 ? "32" : era == 1 ? "50" : era == 2 ? "68" : "97"; }

// The games of a week of the schedule: the league's games a week, every place in a playoff week.
int32_t games_in_week(int32_t week) {
    if (week >= fmt(FMT_REGULAR_WEEKS)) return SCHEDULE_ROW;
    const int32_t n = fmt(FMT_GAMES_PER_WEEK);
    // The clamp keeps a bad league format from running into the next week's row of the flat
    // schedule table.
    return n < 0 ? 0 : n > SCHEDULE_ROW ? SCHEDULE_ROW : n;
}

int32_t schedule_weeks() {
    const int32_t n = fmt(FMT_SCHEDULE_WEEKS);
    return n < 0 ? 0 : n > SCHEDULE_ROWS ? SCHEDULE_ROWS : n;
}

// The schedule is one flat array, a row of places for each week. Null outside it lets callers ask
// for a week past the last one.
const ScheduleGame* game_at(int32_t week, int32_t place) {
    if (week < 0 || week >= SCHEDULE_ROWS || place < 0 || place >= SCHEDULE_ROW) return nullptr;
    return &season_schedule[week * SCHEDULE_ROW + place];
}

bool names_team(const ScheduleGame& g, int32_t team) { return g.home == team || g.away == team; }

// The screen's state.
struct TeamScreen {
    // Index into league_slots, whereas team below is the catalogue id found in that slot.
    int32_t slot = 0;
    int32_t team = 0;
    // Horizontal shift of the main panel. It starts off the left side and gains 100 a frame: -550,
    // -450 and so on to -50, then 0, where the texts start to appear.
    int32_t offset = -550;
    int32_t leaving = 0;
    // Handle of the loaded logo block, -1 when there is none to free.
    int32_t logo_block = -1;
    int32_t logo_anim = -1;
};
TeamScreen g_team{};

// The logo button's cache.
struct LogoButton {
    // Picture slot numbers, -1 when not loaded. They are positions in a list that closes up when a
    // picture is freed, so they go stale unless teamscr_picture_freed is told.
    int32_t picture[2] = {-1, -1};
    int32_t x[2] = {-59, 622};
    // The screen the pictures were loaded on. The slot numbers mean nothing on another screen, so
    // they may be freed only while this equals current_screen.
    int32_t screen = -1;
    int32_t team = -1;
    // 0 plain, 1 depth chart, 2 trade; -1 matches no request and so forces a load.
    int32_t style = -1;
};
LogoButton g_button{};

// The shadow goes one pixel to the left in colour 4 and must be drawn first, so that the real text
// covers it. The font is left set to the given colour.
void draw_shadowed(int32_t x, int32_t y, uint8_t colour, const char* text) {
    pcfluff_set_font(3, 4);
    pcfluff_draw_text(x - 1, y, text);
    pcfluff_set_font(3, colour);
    pcfluff_draw_text(x, y, text);
}

}  // namespace

// --- the logo button -----------------------------------------------------------------------------

void teamscr_button_names(int32_t team, int32_t era, int32_t depth_style, int32_t trade_style, char* first,
                          char* second, int32_t size) {
    // The digits follow the team's own era, while the plain folder follows the era argument. Team
    // 25 with era 2 gives "1950\25.pcx" and "1950\1968.pcx" under the button folder; in trade
    // style the folder becomes "50tr". Depth style wins if both styles are set.
    const char* digits = era_digits(catalog_era(team));
    char folder[8];
    if (depth_style)
        std::snprintf(folder, sizeof folder, "dept");
    else if (trade_style)
        std::snprintf(folder, sizeof folder, "%str", std::strcmp(digits, "68") == 0 ? "50" : digits);
    else
        std::snprintf(folder, sizeof folder, "%s", era <= 0 ? "1932" : era <= 2 ? "1950" : "1997");
    // Ids outside 0-99 become 0, which keeps the file name at two digits.
    const int32_t id = team >= 0 && team < 100 ? team : 0;
    if (first) std::snprintf(first, size_t(size), "front\\logo\\button\\%s\\%02d.pcx", folder, int(id));
    if (second) std::snprintf(second, size_t(size), "front\\logo\\button\\%s\\19%s.pcx", folder, digits);
}

// The slots are freed only if they belong to the current screen; otherwise the same numbers could
// now be another screen's pictures. The reset also puts the slide positions back to their start.
void teamscr_invalidate_button() {
    if (g_button.screen == current_screen) {
        // The later slot first, so the earlier keeps its number.
        const int32_t a = g_button.picture[0], b = g_button.picture[1];
        const int32_t hi = a > b ? a : b, lo = a > b ? b : a;
        if (hi >= 0) pcfluff_free_picture(hi);
        if (lo >= 0) pcfluff_free_picture(lo);
    }
    g_button = LogoButton{};
}

// Call once for each picture freed, with its slot number. Unloaded entries hold -1 and stay
// unchanged.
void teamscr_picture_freed(int32_t slot) {
    for (int32_t& p : g_button.picture)
        if (p > slot) --p;
}

// Meant to be called every frame: it loads the pair when screen, team or style changes, draws it,
// then moves it one step. The style is reduced to one number so it can be compared with the cache.
void teamscr_draw_team_button(int32_t team, int32_t leaving, int32_t depth_style, int32_t trade_style) {
    const int32_t style = depth_style ? 1 : trade_style ? 2 : 0;
    // Pictures of another screen are gone with it.
    if (g_button.screen != current_screen || g_button.team != team || g_button.style != style) {
        if (g_button.screen == current_screen) teamscr_invalidate_button();
        g_button = LogoButton{};
    }
    // While the screen is leaving, pictures already loaded are still drawn, but none are loaded
    // and the slide stands still.
    if (g_button.picture[0] < 0 && !leaving) {
        char first[64], second[64];
        teamscr_button_names(team, menu_era, depth_style, trade_style, first, second, int32_t(sizeof first));
        g_button.picture[0] = pcfluff_load_picture(first, PICTURE_PLAIN);
        g_button.picture[1] = pcfluff_load_picture(second, PICTURE_PLAIN);
        g_button.x[0] = -59;
        g_button.x[1] = 622;
        g_button.screen = current_screen;
        g_button.team = team;
        g_button.style = style;
    }
    for (int32_t i = 0; i < 2; ++i)
        if (g_button.picture[i] >= 0) pcfluff_draw_picture(g_button.x[i], 424, g_button.picture[i], 0, 1);
    if (!leaving) {
        // The left picture goes from -59 in steps of 12 to 1, the right one from 622 to 550. The
        // positions are moved after drawing, so the first frame shows the start positions.
        if (g_button.x[0] < 0) g_button.x[0] += 12;
        if (g_button.x[1] >= 551) g_button.x[1] -= 12;
    }
}

// --- the schedule ------------------------------------------------------------------------------------

int32_t teamscr_schedule_texts(int32_t team, int32_t shown_week, ScheduleText* out, int32_t max) {
    if (!out || max <= 0) return 0;
    int32_t n = 0;
    // Texts beyond max are dropped silently, so the returned count never exceeds the caller's
    // array.
    auto add = [&](int32_t x, int32_t y, uint8_t colour, const char* text) {
        if (n >= max) return;
        out[n].x = int16_t(x);
        out[n].y = int16_t(y);
        out[n].colour = colour;
        std::snprintf(out[n].text, sizeof out[n].text, "%s", text);
        ++n;
    };
    const int32_t weeks = schedule_weeks();
    // Weeks 0 to half go in the left column and the rest in the right. With 16 weeks half is 8:
    // nine rows on the left, and week 9 starts the right column at y 223.
    const int32_t half = weeks / 2;
    int32_t lines = 0, byes = 0;
    for (int32_t w = 0; w < weeks; ++w) {
        for (int32_t place = 0; place < games_in_week(w); ++place) {
            const ScheduleGame* g = game_at(w, place);
            if (!g || !names_team(*g, team)) continue;
            const bool bye = g->state == GAME_STATE_NONE;
            const bool right = w > half;
            int32_t y = 223 + 14 * w;
            // In era 0 the right column is placed by lines counted so far, not by week, so byes
            // can close up. With 16 weeks and two byes among the first nine, lines is 7 at week 9
            // and y is 223 + 14 * (7 - 8 + 1) = 223.
            if (right) y = league_era == 0 ? 223 + 14 * (lines - half + 1) : 223 + 14 * (w - half - 1);
            if (bye) {
                // The first two byes take no line in this count; from the third on each takes one.
                if (++byes >= 3) ++lines;
            } else {
                ++lines;
            }
            // Weeks before the shown one, the shown week and later weeks each have their own
            // colour.
            const uint8_t colour = w < shown_week ? 9 : w == shown_week ? 6 : 1;
            const int32_t x = right ? 360 : 120;
            if (bye) {
                add(x + 20, y, colour, "BYE");
                continue;
            }
            const bool home = g->home == team;
            const int32_t opponent = home ? g->away : g->home;
            char name[32];
            std::snprintf(name, sizeof name, "%s", nickname(opponent));
            // The cast is needed because toupper is undefined for negative char values.
            for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
            if (home) {
                add(x, y, colour, name);
            } else {
                add(x, y, colour, "at ");
                add(x + 20, y, colour, name);
            }
            // Scores appear only for weeks before shown_week, even if a later game is marked
            // played.
            if (w < shown_week && g->state == GAME_STATE_PLAYED) {
                const int32_t own = home ? g->home_score : g->away_score;
                const int32_t other = home ? g->away_score : g->home_score;
                // Seen from the team's side, own score first: an away win by 20 to 17 reads "W"
                // and "20-17".
                add(right ? 465 : 240, y, 1, own > other ? "W" : own < other ? "L" : "T");
                char score[16];
                std::snprintf(score, sizeof score, "%d-%d", int(own), int(other));
                add(right ? 510 : 285, y, 1, score);
            }
        }
    }
    return n;
}

void teamscr_draw_schedule(int32_t team, int32_t shown_week) {
    // A played away game needs four texts ("at", name, result and score), so six a week is enough
    // for one game a week.
    ScheduleText texts[3 * SCHEDULE_ROWS * 2];
    const int32_t n = teamscr_schedule_texts(team, shown_week, texts, int32_t(sizeof texts / sizeof texts[0]));
    for (int32_t i = 0; i < n; ++i) draw_shadowed(texts[i].x, texts[i].y, texts[i].colour, texts[i].text);
}

// --- the news line -----------------------------------------------------------------------------------

int32_t teamscr_build_injured_list(const TeamRecord* team) {
    // Cleared before the null check, so a missing team leaves an empty list and not the previous
    // team's.
    team_injured_count = 0;
    if (!team) return 0;
    for (int32_t s = 0; s < TEAM_SLOTS && team_injured_count < INJURED_LIST_MAX; ++s) {
        const PlayerRecord& p = team->slot[s];
        // Id 0 marks an empty roster slot.
        if (p.id == 0 || p.injury == 0) continue;
        InjuredListEntry& e = team_injured[team_injured_count++];
        e = InjuredListEntry{};
        // Only the slot index is stored; the player's name is read from the team record later, so
        // the list and the record must belong to the same team.
        e.slot = uint16_t(s);
        e.injury = uint16_t(p.injury);
        // Limited to what the 16-bit field can hold; a negative count becomes 0, which the news
        // text skips.
        e.weeks_out = uint16_t(p.weeks_out < 0 ? 0 : p.weeks_out > 65535 ? 65535 : p.weeks_out);
    }
    return team_injured_count;
}

void teamscr_reset_news(int32_t row_offset) {
    // The offset picks one of five wordings in each margin group, so 0-4 keeps the largest row at
    // 2 * 5 + 4 = 14.
    const int32_t offset = row_offset < 0 ? 0 : row_offset > 4 ? 4 : row_offset;
    team_news = NewsLine{};
    team_news.x = NEWS_START;
    team_news.position = NEWS_START << 16;
    team_news.row_offset = int16_t(offset);
}

namespace {

bool in_playoff_field(int32_t team) {
    // The seeds count only after seeding is done; until then no team is in the field.
    if (!playoff_seeding_done) return false;
    for (uint16_t seed : playoff_seeds)
        if (seed == team) return true;
    return false;
}

void result_text(int32_t slot, char* text, size_t size) {
    const int32_t team = league_slots[slot].team;
    const int32_t year = season_year_offset + 1932;
    const int32_t week = fmt(FMT_WEEK);
    const int32_t regular = fmt(FMT_REGULAR_WEEKS);
    if (week == 0 && !team_playoff_game) {
        std::snprintf(text, size, "The %d season has not yet begun for the %s  ", int(year), full_name(team));
        return;
    }
    // Tested before any game is looked up, so in the first playoff week this message replaces a
    // result.
    if (week == regular) {
        std::snprintf(text, size, "The %d playoffs have not yet begun  ", int(year));
        team_news.playoffs_announced = 1;
        return;
    }
    // Normally the week just finished, so week 5 examines week 4. A team with a game in the
    // current playoff week has that week examined instead.
    const int32_t examined = team_playoff_game ? week : week - 1;
    for (int32_t place = 0; place < games_in_week(examined); ++place) {
        const ScheduleGame* g = game_at(examined, place);
        if (!g) break;
        if (names_team(*g, team)) {
            if (g->state == GAME_STATE_NONE) {
                std::snprintf(text, size, "The %s had a bye last week  ", nickname(team));
            } else if (g->state == GAME_STATE_PLAYED && g->home_score != g->away_score) {
                const bool home_won = g->home_score > g->away_score;
                const int32_t winner = home_won ? g->home : g->away, loser = home_won ? g->away : g->home;
                const int32_t ws = home_won ? g->home_score : g->away_score;
                const int32_t ls = home_won ? g->away_score : g->home_score;
                const int32_t margin = ws - ls;
                // The margin picks a group of five rows and the offset a row within it. At 24-14
                // the margin is 10, group 1; with offset 3 the row is 8, "outlasted" and "even
                // contest".
                const int32_t row = (margin >= 17 ? 0 : margin >= 7 ? 1 : 2) * 5 + team_news.row_offset;
                std::snprintf(text, size, "The %s %s the %s %d-%d in a %s last week  ", nickname(winner),
                              TEAM_NEWS_WORDS[row].verb, nickname(loser), int(ws), int(ls), TEAM_NEWS_WORDS[row].game);
            } else if (g->state == GAME_STATE_PLAYED) {
                // A tie has no winner to put first, so the home team is named first.
                std::snprintf(text, size, "The %s and the %s tied %d-%d last week  ", nickname(g->home),
                              nickname(g->away), int(g->home_score), int(g->away_score));
            }
        } else if (week > regular) {
            const LeagueSlot& s = league_slots[slot];
            std::snprintf(text, size, "The %s finish the regular season at %d-%d-%d  ", full_name(team), int(s.wins),
                          int(s.losses), int(s.ties));
        }
    }
}

void standing_text(int32_t slot, char* text, size_t size) {
    const int32_t week = fmt(FMT_WEEK);
    // The tally runs before the slot's wins, losses and ties are read below.
    season_tally_standings(int16_t(week), 0);
    const LeagueSlot& s = league_slots[slot];
    const int32_t team = s.team;
    const bool after = week >= fmt(FMT_REGULAR_WEEKS);
    const bool field = in_playoff_field(team);
    // The order matters: the end of the season takes priority over playoff membership, so a
    // playoff team then gets the draft message too.
    if (after && season_over_flag() != 0) {
        std::snprintf(text, size, "The teams need to draft  ");
    } else if (after && field) {
        std::snprintf(text, size, "The %s are currently in the playoffs  ", full_name(team));
    } else if (!after && team_news.playoffs_announced) {
        team_news.playoffs_announced = 0;
        if (field)
            std::snprintf(text, size, "The %s are currently in the playoffs  ", full_name(team));
        else
            std::snprintf(text, size, "The %s did not make the playoffs  ", full_name(team));
    } else if (!after) {
        std::snprintf(text, size, "The %s are currently %d-%d-%d  ", full_name(team), int(s.wins), int(s.losses),
                      int(s.ties));
    } else {
        std::snprintf(text, size, "The %s did not make the playoffs  ", full_name(team));
    }
    // This item comes just before the injured players in the cycle, so resetting here starts each
    // round at the first list entry.
    team_news.injured_index = 0;
}

}  // namespace

void teamscr_build_news_text(int32_t slot, const TeamRecord* team) {
    char* text = team_news.text;
    const size_t size = sizeof team_news.text;
    // Set before the slot check, so a bad slot gives an empty line once and is not rebuilt every
    // frame.
    team_news.built = 1;
    if (slot < 0 || slot >= LEAGUE_SLOT_COUNT) {
        text[0] = 0;
        return;
    }
    const int32_t injured = team ? statdb_count_injured(team) : 0;
    // One cycle is the result, the standing, then one item for each injured player. With three
    // injured, items 0 to 4 run through them and item 5 is the result again. The 2 also keeps the
    // divisor above zero.
    const int32_t k = team_news.item % (injured + 2);
    if (k == 0) {
        text[0] = 0;
        result_text(slot, text, size);
    } else if (k == 1) {
        standing_text(slot, text, size);
    } else {
        text[0] = 0;
        const int32_t i = team_news.injured_index++;
        // The index is checked against the list, which stops at 30 entries, while the cycle length
        // comes from a separate count. A player with no weeks left gives an empty item.
        if (i >= 0 && i < team_injured_count && team_injured[i].weeks_out != 0 && team) {
            const InjuredListEntry& e = team_injured[i];
            const PlayerRecord& p = team->slot[e.slot < TEAM_SLOTS ? e.slot : 0];
            std::snprintf(text, size, "%.15s %.15s is currently out for %d weeks with %s  ", p.first_name, p.last_name,
                          int(e.weeks_out), INJURY_PHRASES[e.injury < 30 ? e.injury : 0]);
        }
    }
}

void teamscr_draw_news() {
    NewsLine& n = team_news;
    // The fraction stays in position; x is only its whole part, so the slow drift is not lost to
    // rounding.
    n.position -= NEWS_STEP;
    n.x = int16_t(n.position >> 16);
    // The item ends when the start of the visible text reaches the left edge. An empty item also
    // takes this trip, 210 frames from 630, before the next one is built.
    if (n.x + n.offset <= 1) {
        n.x = NEWS_START;
        n.position = NEWS_START << 16;
        n.first = n.offset = n.shown = n.width = 0;
        ++n.item;
        n.built = 0;
    }
    pcfluff_set_font(2, 0);
    if (!n.built) teamscr_build_news_text(g_team.slot, selected_team_record);
    const int32_t len = int32_t(std::strlen(n.text));
    char one[2] = {0, 0};
    // At most one character leaves on the left each frame. Its width moves into offset, so the
    // rest stay in place: with x 40, offset 15 and a character 8 wide, the text start goes from 55
    // to 63.
    if (n.shown > 0 && n.x + n.offset < 60) {
        one[0] = n.text[n.first];
        const int32_t w = pcfluff_text_width(one);
        n.offset = int16_t(n.offset + w);
        n.width = int16_t(n.width - w);
        ++n.first;
        --n.shown;
    }
    // One character joins on the right each frame while the text ends before 620, so the visible
    // window grows as room appears.
    if (n.first + n.shown < len && n.x + n.offset + n.width < 620) {
        one[0] = n.text[n.first + n.shown];
        n.width = int16_t(n.width + pcfluff_text_width(one));
        ++n.shown;
    }
    char shown[NEWS_TEXT];
    std::snprintf(shown, sizeof shown, "%.*s", int(n.shown), n.text + n.first);
    pcfluff_draw_text(n.x + n.offset, 376, shown);
    // The two side pictures are drawn after the text so that they cover its ends.
    pcfluff_draw_picture(0, 361, LEFT_CLIP_SLOT, 0, 1);
    pcfluff_draw_picture(576, 370, RIGHT_CLIP_SLOT, 0, 1);
}

// --- owners ----------------------------------------------------------------------------------------

bool teamscr_buy_team(int32_t slot, const char* name) {
    if (slot < 0 || slot >= LEAGUE_SLOT_COUNT || !name || !name[0]) return false;
    LeagueSlot& s = league_slots[slot];
    // Only a slot without an owner can be bought, and only while an owner number is left.
    if (s.owner != -1 || league_owner_count >= OWNERS_MAX || league_owner_count < 0) return false;
    std::snprintf(s.owner_name, sizeof s.owner_name, "%s", name);
    // Owner numbers run from 0 without gaps, so the current count is the next free number: with
    // two owners the buyer becomes number 2 and the count 3. The playbook load below needs this
    // number.
    s.owner = league_owner_count++;
    league_set_owner_initials(s.owner_name, slot);
    plays_load_team_playbook(s.team, s.owner);
    league_save_season();
    return true;
}

// Owners numbered above the seller move down by one, because the next purchase takes the count as
// its number. With owners 0, 1 and 2, selling 1 turns 2 into 1.
void teamscr_sell_team(int32_t slot) {
    if (slot < 0 || slot >= LEAGUE_SLOT_COUNT) return;
    LeagueSlot& s = league_slots[slot];
    if (s.owner < 0) return;
    const int32_t owner = s.owner;
    // The name must go too, since the screen takes a non-empty name as proof of ownership.
    s.owner_name[0] = 0;
    s.initials[0] = 0;
    for (int32_t i = 0; i < LEAGUE_SLOT_COUNT; ++i) {
        LeagueSlot& other = league_slots[i];
        if (other.owner > owner && other.owner < SAVED_USERS) {
            statdb_playbooks[other.owner - 1] = statdb_playbooks[other.owner];
            --other.owner;
        }
    }
    s.owner = -1;
    if (league_owner_count > 0) --league_owner_count;
    league_save_season();
}

// Valid only for the latest purchase, because it does not renumber other owners. Without a
// purchase it still clears the name, and the count stays as it is.
void teamscr_undo_purchase(int32_t slot) {
    if (slot < 0 || slot >= LEAGUE_SLOT_COUNT) return;
    LeagueSlot& s = league_slots[slot];
    const bool bought = s.owner >= 0;
    s.owner_name[0] = 0;
    s.initials[0] = 0;
    s.owner = -1;
    // The purchase took the last owner number: it is free again at once.
    if (bought && league_owner_count > 0) --league_owner_count;
    league_save_season();
}

void teamscr_buy_sell_panel(int32_t, int32_t panel_picture, int32_t owned) {
    const int32_t depth = panel_depth;
    ui_open_panel(panel_picture, 0, 0, 0, 0, 0);
    // An unchanged depth means the panel did not open; going on would change the buttons of
    // whatever lies beneath.
    if (panel_depth <= depth) return;
    const int32_t slot = g_team.slot;
    LeagueSlot& s = league_slots[slot];
    const UiRect rects[2] = {{72, 66, 48, 44}, {212, 66, 48, 44}};
    ui_add_panel_button(2, rects, panel_picture + (owned ? 2 : 1), 1, 0);
    // The second button gets its own picture. This must follow the open call, as panel_depth then
    // points at the new panel.
    panel_stack[panel_depth].layer.buttons.button[1].picture = uint16_t(panel_picture + 3);
    pcfluff_set_font(0, 1);
    const int32_t field = editfield_create(50, 37, 265, 20, 50, 37, 265, 20, 0, 0, 1);
    editfield_set_range(field, 0, 14);
    char text[EDIT_TEXT];
    std::snprintf(text, sizeof text, "%s", s.owner_name);
    editfield_set_text(field, text);
    bool bought = false;
    if (!owned) {
        // For an unowned team typing starts at once, with the buttons off while the field is
        // active.
        ui_set_buttons_active(0, 1);
        editfield_set_hot(field, 1);
    }
    auto accept = [&] {
        char name[EDIT_TEXT] = "";
        editfield_get_text(field, name);
        // Names are cut to 14 characters and lose trailing blanks, so a name of blanks becomes
        // empty and the purchase is refused.
        name[14] = 0;
        size_t n = std::strlen(name);
        while (n > 0 && name[n - 1] == ' ') name[--n] = 0;
        // The flag stops a second purchase attempt from the same panel and tells the cancel button
        // whether there is something to undo.
        if (!bought && teamscr_buy_team(slot, name)) bought = true;
    };
    ScreenEvent e{};
    while (!menu_quit_flag) {
        const uint16_t code = ui_screen_frame(&e);
        if (owned) pcfluff_draw_picture(40, 35, panel_picture + 5, 0, 1);
        if (code == EV_EDIT_DONE) {
            // Finishing the edit buys and saves immediately, before any button is pressed.
            accept();
            editfield_set_hot(field, 0);
            ui_set_buttons_active(1, 0);
        } else if (code == EV_EDIT_CANCEL) {
            // Puts back the name stored in the slot, which is empty unless a purchase has gone
            // through.
            std::snprintf(text, sizeof text, "%s", s.owner_name);
            editfield_set_text(field, text);
            editfield_set_hot(field, 0);
            ui_set_buttons_active(1, 0);
        } else if (code == EV_CHOSEN) {
            if (e.index == 0 && owned) {
                teamscr_sell_team(slot);
            } else if (e.index == 0) {
                accept();
            } else if (e.index == 1 && !owned) {
                // A purchase made here is undone; a name not yet accepted is dropped.
                if (bought)
                    teamscr_undo_purchase(slot);
                else
                    s.owner_name[0] = 0;
            }
            break;
        } else if (code == EV_CLOSED) {
            break;
        } else if (code == EV_CANCEL_LAST) {
            // Only starts the closing; the loop keeps running until the closed event arrives.
            ui_begin_close_panel();
        } else if ((code == EV_NONE || code == EV_BAR_DIRECTION) && (e.bits & 0x01) && editfield_find_hot() < 0 &&
                   !owned) {
            // Reached only when no field is active, so typing in progress is not restarted.
            ui_set_buttons_active(0, 1);
            editfield_set_hot(field, 1);
        }
    }
    ui_close_panel();
}

// --- the screen ----------------------------------------------------------------------------------

namespace {

void team_frame(int32_t k, int32_t phase) {
    if (k > 0) {
        if (phase == 0 && k == 1) {
            // The logo button uses screen coordinates, so the origin is moved to the corner for it
            // and then set back to the panel's.
            pcfluff_set_origin(0, 0);
            teamscr_draw_team_button(g_team.team, 0, 0, 0);
            pcfluff_set_origin(panel_stack[k].x, panel_stack[k].y);
        }
        return;
    }
    if (phase != 1) return;
    if (g_team.leaving) {
        // On leaving, the panel moves off to the right, and the non-zero offset hides the texts
        // from the first step.
        g_team.offset += 100;
    } else if (g_team.offset < 0) {
        g_team.offset = g_team.offset + 100 > 0 ? 0 : g_team.offset + 100;
    }
    pcfluff_draw_picture(53 + g_team.offset, 151, PANEL_SLOT, 0, 1);
    if (g_team.offset != 0) return;
    // Adding 1 makes the current playoff week count as past, so the team's score in it is shown.
    const int32_t week = fmt(FMT_WEEK) + (week_is_playoff() && team_playoff_game ? 1 : 0);
    teamscr_draw_schedule(g_team.team, week);
    pcfluff_set_font(3, 1);
    const LeagueSlot& s = league_slots[g_team.slot];
    pcfluff_draw_text(338, 200, s.owner == -1 ? "Computer" : s.owner_name);
    // Drawing also advances the news, so it does not start to scroll until the panel has come to
    // rest.
    teamscr_draw_news();
}

void free_logo() {
    if (g_team.logo_block >= 0) {
        // Block pictures sit before the logo button's: those move down with the free.
        int32_t first = -1, count = 0;
        // The pictures must be counted before the free, while their slots still carry the block
        // number.
        for (int32_t i = 0; i < picture_count; ++i)
            if (picture_slots[i].block == g_team.logo_block) {
                if (first < 0) first = i;
                ++count;
            }
        pcfluff_free_block_pictures(g_team.logo_block);
        // One call for each freed picture: with the block in slots 15-19 and the button in 20 and
        // 21, five calls bring the button to 15 and 16.
        for (int32_t i = 0; i < count; ++i) teamscr_picture_freed(first);
    }
    g_team.logo_block = -1;
}

}  // namespace

int16_t teamscr_team_screen(ScreenRecord*) {
    g_team = TeamScreen{};
    g_team.slot = league_selected_slot >= 0 && league_selected_slot < LEAGUE_SLOT_COUNT ? league_selected_slot : 0;
    g_team.team = league_slots[g_team.slot].team;
    // Recounted from the slots, because a purchase uses this count as the new owner's number.
    league_owner_count = 0;
    for (int32_t i = 0; i < league_live_slots(); ++i)
        if (league_slots[i].owner != -1) ++league_owner_count;
    team_playoff_game = 0;
    if (week_is_playoff()) {
        const int32_t week = fmt(FMT_WEEK);
        for (int32_t place = 0; place < SCHEDULE_ROW; ++place) {
            const ScheduleGame* g = game_at(week, place);
            if (g && g->state != GAME_STATE_NONE && names_team(*g, g_team.team)) team_playoff_game = 1;
        }
    }
    teamscr_build_injured_list(selected_team_record);
    // One random wording is chosen for the whole visit.
    teamscr_reset_news(random_int(5));
    ui_enter_screen();
    ui_set_frame_callback(team_frame);

    char code[5];
    team_catalog_art_code(g_team.team, code);
    char name[64];
    std::snprintf(name, sizeof name, "front\\logo\\19%s\\%s.blk", era_digits(catalog_era(g_team.team)), code);
    // The frame count also sets where the palette picture lies, just behind the last frame. For
    // era 3 with first at 15, the animation runs over 15-18 and the palette comes from 19.
    const int32_t frames = catalog_era(g_team.team) >= 3 ? 4 : 3;
    uint16_t types[8];
    for (int32_t i = 0; i < 8; ++i) types[i] = i < frames ? PICTURE_PACKED : PICTURE_PLAIN;
    const int32_t first = pcfluff_load_block_pictures_typed(name, &g_team.logo_block, types);
    // If the block fails to load, the screen runs without a logo and logo_anim stays -1.
    if (first >= 0) {
        const TeamCatalogEntry* entry = league_catalog_entry(g_team.team);
        const int32_t x = entry ? entry->logo[0].x : 420;
        const int32_t y = entry ? entry->logo[0].y : 150;
        g_team.logo_anim = ui_add_animation(x, y, 6, first, first + frames - 1);
        anim_set_mode(g_team.logo_anim, 1, 0, 0);
        anim_start(g_team.logo_anim);
        pcfluff_merge_palette(first + frames, 16, 16, 32);
    }
    pcfluff_play_sound(EFFECT_COUNT);

    int16_t result = 3;
    int16_t leave_result = 0;
    ScreenEvent e{};
    while (!menu_quit_flag) {
        const uint16_t c = ui_screen_frame(&e);
        if (c == EV_LEAVING) {
            g_team.leaving = 1;
            continue;
        }
        // A non-zero leave_result means the screen itself is closing after ui_leave_screen; other
        // closed events are ignored.
        if (c == EV_CLOSED && leave_result != 0) {
            result = leave_result;
            break;
        }
        if (c != EV_CHOSEN) continue;
        const LeagueSlot& s = league_slots[g_team.slot];
        if (e.index == 0) {
            // At the owner limit an owned team can still open the panel, since selling is what
            // frees a place.
            if (league_owner_count < OWNERS_MAX || s.owner != -1)
                teamscr_buy_sell_panel(0, BUY_PANEL_SLOT, s.owner != -1 ? 1 : 0);
            else
                flufflog_message_box(MESSAGE_SLOT, "You must sell a team.", 0);
            ui_set_buttons_active(1, 0);
            ui_highlight_button(0);
        } else if (e.index == 1 || e.index == 2) {
            if (!s.owner_name[0]) {
                flufflog_message_box(MESSAGE_SLOT, "You must own the team.", 0);
                ui_set_buttons_active(1, 0);
                ui_highlight_button(e.index);
                continue;
            }
            if (e.index == 2) {
                teamscr_invalidate_button();
                result = -24;
                break;
            }
            if (g_team.logo_anim >= 0) anim_set_mode(g_team.logo_anim, 0, 1, 0);
            g_team.leaving = 1;
            // The result is held back until the closing slide has finished, unlike buttons 2 and
            // 3, which end the loop at once.
            leave_result = -9;
            ui_leave_screen();
        } else if (e.index == 3) {
            teamscr_invalidate_button();
            result = 3;
            break;
        }
    }
    // The logo goes first, and free_logo corrects the button's slot numbers, so the next call
    // frees the right pictures. If the button was already dropped, that call does nothing more.
    free_logo();
    teamscr_invalidate_button();
    // Only result 3 releases the team record, which includes ending through the quit flag; -9 and
    // -24 leave it loaded.
    if (result == 3) statdb_free_team(&selected_team_record);
    return result;
}
