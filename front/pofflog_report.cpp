// The standings report "record.txt": every team's record, division and conference games,
// strength of schedule, the seed lists and the draft order, as the standings code sees them.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "front/league_model.h"
#include "front/pofflog.h"
#include "front/standings.h"
#include "platform/fileio.h"

namespace {

// The cap is exclusive: text that would reach this size is refused, so the report stays below it
// and the single reserve made up front covers every append.
constexpr size_t REPORT_BYTES = 200000;

// The report's text, never longer than its block.
struct Report {
    std::string text;
    void add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        // One call yields at most 511 characters; anything longer is cut there without a sign.
        char line[512];
        va_list args;
        va_start(args, format);
        const int n = std::vsnprintf(line, sizeof line, format, args);
        va_end(args);
        if (n < 0) return;
        // vsnprintf returns the length the full text would have had, so a cut line must be
        // measured by the buffer, less its terminator.
        const size_t len = size_t(n) < sizeof line ? size_t(n) : sizeof line - 1;
        // A line that does not fit is dropped whole, but a shorter one added later may still get
        // in.
        if (text.size() + len >= REPORT_BYTES) return;
        text.append(line, len);
    }
};

const char* full_name(int32_t team) {
    const TeamCatalogEntry* e = league_catalog_entry(team);
    return e ? e->full_name : "";
}

// A winning percentage of 0-100 as a fraction: two digits, "1.00" for a perfect record.
void percentage_text(int32_t pct, char* out, size_t size) {
    if (pct >= 100)
        std::snprintf(out, size, "1.00");
    else
        std::snprintf(out, size, ".%02d", pct < 0 ? 0 : pct);
}

// A tie counts as half a win, and the division rounds down: 9-6-1 gives (18 + 1) * 50 / 16 = 59.
// No games gives 0 instead of a division by zero.
int32_t half_tie_percentage(int32_t w, int32_t l, int32_t t) {
    const int32_t games = w + l + t;
    return games == 0 ? 0 : (2 * w + t) * 50 / games;
}

// Linear search of the live slots; -1 means the team holds none, and callers must test for it
// before indexing.
int32_t slot_of(int32_t team) {
    for (int32_t s = 0; s < league_live_slots(); ++s)
        if (league_slots[s].team == team) return s;
    return -1;
}

struct GameOf {
    const ScheduleGame* game;
    int32_t opponent;
    char result;  // W, L, T, or N for a game still to be played
};

// The team's games of the regular weeks, week by week and place by place.
template <typename Each>
void each_game(int32_t team, Each each) {
    const int32_t weeks = league_format.w[FMT_REGULAR_WEEKS];
    for (int32_t w = 0; w < weeks && w < SCHEDULE_ROWS; ++w) {
        for (int32_t p = 0; p < SCHEDULE_ROW; ++p) {
            const ScheduleGame& g = season_schedule[w * SCHEDULE_ROW + p];
            if (g.state == GAME_STATE_NONE) continue;
            const bool home = g.home == team;
            if (!home && g.away != team) continue;
            const int32_t own = home ? g.home_score : g.away_score;
            const int32_t other = home ? g.away_score : g.home_score;
            // The scores decide first; the state matters only when they are level, where it tells
            // an unplayed game from a tie.
            char r = own > other ? 'W' : own < other ? 'L' : g.state == GAME_STATE_TO_PLAY ? 'N' : 'T';
            each(GameOf{&g, home ? g.away : g.home, r});
        }
    }
}

void game_list(Report& out, const LeagueSlot& slot, bool division, const char* heading, const char* record) {
    out.add("\t %s :\r\n", heading);
    int32_t w = 0, l = 0, t = 0;
    each_game(slot.team, [&](const GameOf& g) {
        const TeamCatalogEntry* e = league_catalog_entry(g.opponent);
        // With division false only the conference is compared, so division games appear in the
        // conference list as well.
        if (!e || e->conference != slot.conference || (division && e->division != slot.division)) return;
        out.add("\t\t  %s \t\t %c\r\n", e->full_name, g.result);
        // Games marked N are listed but add nothing to the record.
        w += g.result == 'W';
        l += g.result == 'L';
        t += g.result == 'T';
    });
    out.add("\t %s Record %d-%d-%d \r\n", record, w, l, t);
}

void team_block(Report& out, const LeagueSlot& slot) {
    char pct[8];
    out.add("\t %d. %s \r\n", slot.team, full_name(slot.team));
    out.add("\t Record = %d-%d-%d\r\n", slot.wins, slot.losses, slot.ties);
    percentage_text(half_tie_percentage(slot.wins, slot.losses, slot.ties), pct, sizeof pct);
    out.add("\t Winning percenage = %s\r\n", pct);
    game_list(out, slot, true, "Division Games", "Division");
    game_list(out, slot, false, "Conference Games", "Conference");
    int16_t w = 0, l = 0, t = 0;
    // Sums the full records of the opponents. The result is not looked at, so games still to be
    // played count too, and an opponent met twice is added twice.
    each_game(slot.team, [&](const GameOf& g) {
        const int32_t s = slot_of(g.opponent);
        if (s < 0) return;
        w = int16_t(w + league_slots[s].wins);
        l = int16_t(l + league_slots[s].losses);
        t = int16_t(t + league_slots[s].ties);
    });
    percentage_text(half_tie_percentage(w, l, t), pct, sizeof pct);
    out.add("\t Strength of schedule = %s \r\n", pct);
    out.add("-----------------------------------------------------------------------\r\n");
}

void order_by_standings() {
    season_group_standings();
    season_sort_standings();
}

}  // namespace

void pofflog_write_record_report() {
    Report out;
    out.text.reserve(REPORT_BYTES);
    season_tally_standings(league_format.w[FMT_REGULAR_WEEKS], 0);
    order_by_standings();

    const int32_t per_division = league_format.w[FMT_TEAMS_PER_DIVISION];
    const int32_t divisions = league_format.w[FMT_DIVISIONS];
    const int32_t live = league_live_slots();
    const bool era3 = league_era == 3;
    // Relies on the slots standing in blocks of per_division teams, conference by conference, as
    // the ordering above must leave them.
    for (int32_t b = 0; b < 2 * divisions && per_division > 0; ++b) {
        // The heading names the block's own conference and division.
        const int32_t conference = b / divisions, division = b % divisions;
        // The table has three entries per conference even when fewer divisions are in use: with
        // two divisions, b = 3 is conference 1, division 1, and reads entry 4.
        const DivisionInfo& info = league_divisions[conference * 3 + division];
        out.add("\r\n %s \r\n", info.name ? info.name : "");
        for (int32_t k = 0; k < per_division; ++k) {
            const int32_t s = b * per_division + k;
            if (s >= live || s >= LEAGUE_SLOT_COUNT) break;
            const LeagueSlot& slot = league_slots[s];
            if (!league_is_real_team(slot.team)) continue;
            if (era3 && k == 0)
                out.add("KOR KOR KOR KOR KOR KOR KOR KOR KOR KOR KOR KOR KOR KOR KOR KOR KOR KOR KOR KOR\r\n");
            team_block(out, slot);
            // Integer division places this after the third team of five (k = 2).
            if (era3 && k == per_division / 2)
                out.add("VEX VEX VEX VEX VEX VEX VEX VEX VEX VEX VEX VEX VEX VEX VEX VEX VEX VEX VEX VEX\r\n");
        }
    }

    // Era 0 gets no seed lists. For later eras the ranking must run first, since the loops below
    // read playoff_seeds.
    if (league_era > 0) {
        pofflog_rank_conferences();
        out.add("\t KOR \r\n\t-----\r\n");
        for (int32_t k = 0; k < 6; ++k) out.add("\t %d.%s \r\n", k, full_name(playoff_seeds[k]));
        out.add("\t VEX \r\n\t-----\r\n");
        for (int32_t k = 0; k < 6; ++k)
            out.add("\t %d.%s \r\n", k, full_name(playoff_seeds[PLAYOFF_SECOND_CONFERENCE + k]));
    }

    // The loop below prints league_slots as they stand, so this call has to come before it and
    // after the team blocks, which need the standings order.
    pofflog_order_draft();
    out.add("\t---------------------------------------------\r\n");
    out.add("\tDraft Order\r\n");
    for (int32_t k = 0; k < live && k < LEAGUE_SLOT_COUNT; ++k) {
        const LeagueSlot& slot = league_slots[k];
        out.add("\t %d. %s      \t%d - %d - %d  \r\n", k, full_name(slot.team), slot.wins, slot.losses, slot.ties);
    }
    // Puts the slots back in standings order after the draft list, as the header promises to
    // callers.
    order_by_standings();
    // A failed write is not reported.
    fileio_save_file("record.txt", out.text.data(), uint32_t(out.text.size()));
}
