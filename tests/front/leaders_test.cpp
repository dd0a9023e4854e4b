/*
 * Checks the statistics leader screen's column tables, the text shown for a column's value, and
 * the order and text of the ranked lists. The code under test works on globals such as
 * leaders_team_mode, leaders_block, leaders_category and leaders_direction, so the fixture sets
 * them before each test and puts most of them back after it. Tests that rank build their own
 * player or team records, point the leader globals at them, call leaders_build_list, and then read
 * the reordered row arrays or the text list. Block 0 is the last game, 1 the season and 2 the
 * career.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "front/leaders.h"
#include "front/league_model.h"
#include "front/pcfluff.h"
#include "front/ui.h"
#include "front/widgets.h"
#include "leaguedb/statsort.h"
#include "platform/display.h"
#include "tests/front/league_state.h"
#include "tests/front/blank_screen.h"

namespace {

// The column id of a heading in a category row; -1 when the row has none.
int32_t column_of(int32_t row, const char* heading) {
    const LeaderCategory& c = LEADER_CATEGORIES[row];
    // Headings are compared as stored, with percent signs doubled, so callers must pass "Com%%"
    // and not "Com%". The row is not range checked.
    for (int32_t k = 0; k < c.count; ++k)
        if (std::strcmp(LEADER_COLUMNS[c.ids[k]].heading, heading) == 0) return c.ids[k];
    return -1;
}

// The returned text becomes a std::string before the local buffer goes out of scope, so callers
// may keep it. What is shown also depends on the current leaders_block, and for the position
// column on leaders_category, so set those first.
std::string value(const PlayerRecord* p, const TeamRecord* t, int32_t id) {
    char out[32];
    return leaders_stat_value(p, t, 0, id, out);
}

class Leaders : public ::testing::Test {
protected:
    // Starts each test from an era 3 league and a blank screen, showing season values of players
    // in descending order. With leaders_list at -1 a build only sorts the rows; a test that wants
    // to read texts must create a list first.
    void SetUp() override {
        gmtest::fresh_league(3);
        gmtest::blank_screen(screen);
        leaders_team_mode = 0;
        leaders_block = 1;
        leaders_category = 0;
        leaders_direction = -1;
        leaders_first_column = 0;
        leaders_list = -1;
    }
    // The globals outlive the fixture while its vectors do not. leaders_players points into rows,
    // so it is cleared here before that memory goes away.
    void TearDown() override {
        ui_free_layer_lists(&screen_layer);
        ui_init_layer(&screen_layer);
        display_state = DisplayState{};
        leaders_players = nullptr;
        leaders_player_count = 0;
        leaders_team_count = 0;
        leaders_team_mode = 0;
        leaders_block = 1;
        leaders_list = -1;
    }
    // Players with seeded statistics in every block, on the league's first teams.
    void make_players(int32_t n, uint32_t seed) {
        // The vector gets its full size before addresses are taken, because growing it later would
        // leave the pointers in rows dangling. Sorting then moves those pointers and leaves the
        // records in place.
        players.assign(size_t(n), PlayerRecord{});
        rows.clear();
        std::mt19937 rng(seed);
        for (int32_t i = 0; i < n; ++i) {
            PlayerRecord& p = players[size_t(i)];
            p.id = uint32_t(i + 1);
            std::snprintf(p.last_name, sizeof p.last_name, "Last%02d", i);
            std::snprintf(p.first_name, sizeof p.first_name, "First");
            // Teams are dealt out in turn from the first four slots, so marking one of those slots
            // as owned makes every fourth player created an owned one.
            p.team = league_slots[i % 4].team;
            for (PositionDepth& d : p.pos) d = {-1, 0};
            for (int32_t w = 0; w < PLAYER_STAT_WORDS; ++w) {
                // The 1 + keeps every word above zero, so no single word used as a divisor is zero
                // in the ranking tests. The fixed seed makes a failure repeatable.
                p.season.w[w] = int32_t(1 + rng() % 500);
                p.career.w[w] = int32_t(1 + rng() % 5000);
                p.last_game.w[w] = int32_t(1 + rng() % 50);
            }
            rows.push_back(&p);
        }
        leaders_players = rows.data();
        leaders_player_count = n;
    }
    void make_teams(int32_t n, uint32_t seed) {
        teams.assign(size_t(n), TeamRecord{});
        std::mt19937 rng(seed);
        for (int32_t i = 0; i < n; ++i) {
            TeamRecord& t = teams[size_t(i)];
            t.id = uint32_t(league_slots[i].team);
            for (int32_t w = 0; w < TEAM_STAT_WORDS; ++w) {
                t.season.w[w] = int32_t(1 + rng() % 900);
                t.last_game.w[w] = int32_t(1 + rng() % 90);
            }
            leaders_team_rows[i] = &t;
        }
        leaders_team_count = n;
    }
    std::vector<std::string> list_texts() const {
        std::vector<std::string> out;
        // With no list, as when leaders_list is -1, the null check in the loop gives an empty
        // result.
        const TextList* l = flufflis_list(leaders_list);
        for (int32_t i = 0; l && i < l->count; ++i) out.push_back(l->items[i].text);
        return out;
    }
    std::vector<uint8_t> screen;
    std::vector<PlayerRecord> players;
    std::vector<PlayerRecord*> rows;
    std::vector<TeamRecord> teams;
};

// Each word gets a value that lets the expected text show which words a column reads. For example
// NYd/P is (430 - 30) / 10 = 40, and the season 3rd%% is 3 * 100 / 7, cut to 42. Com%% has 10
// completions and no attempts, and the expected 1000 is what 10 * 100 gives over a divisor of 1.
TEST_F(Leaders, ValuesDivideSafelyAndShowTheirOwnWords) {
    PlayerRecord p{};
    for (PositionDepth& d : p.pos) d = {-1, 0};
    TeamRecord t{};
    p.season.w[1] = 10;  // completions without attempts
    p.season.w[25] = 430;
    p.season.w[31] = 30;
    p.season.w[24] = 10;
    p.career.w[39] = 2;
    p.career.w[11] = 1;
    p.career.w[54] = 1;
    p.career.w[32] = 3;
    t.season.w[20] = 3;
    t.season.w[19] = 7;
    t.season.w[16] = 11;
    t.season.w[17] = 22;
    t.season.w[6] = 5;
    t.season.w[34] = 9;
    t.season.w[71] = 4;
    t.season.w[72] = 8;
    t.season.w[9] = 1000;
    t.season.w[77] = 8;
    t.last_game.w[19] = 2;
    t.last_game.w[20] = 1;
    struct Case {
        int16_t team_mode, block;
        int32_t row;
        const char* heading;
        const char* shown;
    } cases[] = {
        {0, 1, 0, "Com%%", "1000"}, {0, 1, 6, "NYd/P", "40"},  {0, 1, 0, "Att", "0"},     {0, 2, 15, "Pnts", "17"},
        {1, 1, 23, "3rd%%", "42"},  {1, 0, 46, "3rd%%", "50"}, {1, 1, 23, "Ru1st", "22"}, {1, 1, 23, "Pa1st", "11"},
        {1, 1, 24, "Sk", "9"},      {1, 1, 26, "Sk", "9"},     {1, 1, 24, "Sfty", "4"},   {1, 1, 21, "Yd/G", "125"},
        {1, 1, 20, "Sk", "5"},
    };
    for (const Case& c : cases) {
        // Mode and block must agree with the table row. Third down rates show this: row 23 with
        // block 1 reads the season's 3 of 7, while row 46 with block 0 reads the last game's 1 of
        // 2 and gives 50.
        leaders_team_mode = c.team_mode;
        leaders_block = c.block;
        const int32_t id = column_of(c.row, c.heading);
        ASSERT_GE(id, 0) << c.row << " " << c.heading;
        EXPECT_EQ(value(&p, &t, id), c.shown) << c.row << " " << c.heading;
    }
    leaders_block = 1;
    // Ids below the table, past its end or in a gap between groups give empty text, and so does a
    // player column without a player. A player with no position gives a dash.
    EXPECT_EQ(value(&p, nullptr, -1), "");
    EXPECT_EQ(value(&p, nullptr, LEADER_COLUMN_COUNT), "");
    EXPECT_EQ(value(&p, nullptr, 95), "");                   // an id between the groups
    EXPECT_EQ(value(nullptr, &t, column_of(0, "Att")), "");  // a player column of a team row
    EXPECT_EQ(value(&p, nullptr, LEADER_ID_POSITION), "-");
}

TEST_F(Leaders, PrefixColumnsShowPositionJerseyAndTeamCode) {
    PlayerRecord p{};
    p.pos[0] = {POS_QB, 1};
    p.pos[1] = {-1, 0};
    p.pos[2] = {POS_K, 1};
    p.jersey = 12;
    p.team = league_slots[0].team;
    const TeamCatalogEntry* e = league_catalog_entry(p.team);
    ASSERT_NE(e, nullptr);
    // The position shown depends on the category. The same player is a quarterback in category 0
    // and a kicker in category 8, and gets a dash in category 4, which neither position fits.
    leaders_category = 0;
    EXPECT_EQ(value(&p, nullptr, LEADER_ID_POSITION), position_names[POS_QB]);
    leaders_category = 4;
    EXPECT_EQ(value(&p, nullptr, LEADER_ID_POSITION), "-");
    leaders_category = 8;
    EXPECT_EQ(value(&p, nullptr, LEADER_ID_POSITION), position_names[POS_K]);
    EXPECT_EQ(value(&p, nullptr, LEADER_ID_JERSEY), "12");
    std::string code = value(&p, nullptr, LEADER_ID_TEAM);
    // Five characters: two letters of the nickname with the second in upper case, one character
    // not checked here, and the two digits of the league's year.
    ASSERT_EQ(code.size(), 5u);
    EXPECT_EQ(code[0], e->nickname[0]);
    EXPECT_EQ(code[1], std::toupper(static_cast<unsigned char>(e->nickname[1])));
    EXPECT_EQ(code.substr(3), "97");
    leaders_category = 0;
}

TEST_F(Leaders, TablesHoldEveryCategoryWithinItsIdGroup) {
    struct Group {
        // The five groups follow each other in LEADER_CATEGORIES: player season, player career,
        // team season, player last game and team last game. The ids have gaps between groups, such
        // as 91 to 100, so an id from the wrong group fails the range check.
        int32_t first_row, rows, first_id, last_id;
    } groups[] = {{0, 10, 0, 90}, {10, 10, 101, 189}, {20, 13, 192, 313}, {33, 10, 315, 405}, {43, 13, 416, 537}};
    for (const Group& g : groups)
        for (int32_t r = g.first_row; r < g.first_row + g.rows; ++r) {
            const LeaderCategory& c = LEADER_CATEGORIES[r];
            EXPECT_GE(c.count, 4) << r;
            EXPECT_LE(c.count, LEADER_CATEGORY_COLUMNS) << r;
            for (int32_t k = 0; k < c.count; ++k) {
                EXPECT_GE(c.ids[k], g.first_id) << r;
                EXPECT_LE(c.ids[k], g.last_id) << r;
            }
        }
    EXPECT_EQ(LEADER_CATEGORIES[15].count, 20);  // career kicking
    EXPECT_STREQ(LEADER_COLUMNS[LEADER_CATEGORIES[10].ids[13]].heading, "Rating");
    EXPECT_STREQ(LEADER_COLUMNS[LEADER_CATEGORIES[17].ids[4]].heading, "Td");
    char shown[16];
    // Stored headings double the percent sign, and the shown form has a single one. A heading
    // without one stays as it is.
    leaders_shown_heading("1-19%%", shown, sizeof shown);
    EXPECT_STREQ(shown, "1-19%");
    leaders_shown_heading("Pct", shown, sizeof shown);
    EXPECT_STREQ(shown, "Pct");
}

// Sorting by a column's key puts its shown values in order, for every player and team column.
// The league sort keeps its own definition of a few team keys (third and fourth down rates as
// whole quotients, per-game values over word 76, touchdowns with word 3); those are left out.
bool league_sort_own_key(int16_t key) {
    for (int16_t k : {256, 257, 248, 252, 254, 259, 277})
        if (k == key) return true;
    return false;
}

TEST_F(Leaders, EveryColumnsSortKeyOrdersByItsOwnValue) {
    make_players(40, 7);
    make_teams(12, 11);
    struct Kind {
        int16_t team_mode;
        int32_t first_row, rows;
    } kinds[] = {{0, 0, 10}, {1, 20, 13}};
    for (const Kind& kind : kinds) {
        leaders_team_mode = kind.team_mode;
        for (int32_t r = kind.first_row; r < kind.first_row + kind.rows; ++r) {
            const LeaderCategory& c = LEADER_CATEGORIES[r];
            // leaders_category counts from the start of its kind's rows, so table row 23 is
            // category 3 in team mode.
            leaders_category = int16_t(r - kind.first_row);
            for (int32_t k = 0; k < c.count; ++k) {
                if (league_sort_own_key(LEADER_COLUMNS[c.ids[k]].key)) continue;
                leaders_build_list(0, k);
                std::vector<long> shown;
                for (int32_t i = 0; i < (kind.team_mode ? leaders_team_count : leaders_player_count); ++i)
                    shown.push_back(std::stol(kind.team_mode ? value(nullptr, leaders_team_rows[i], c.ids[k])
                                                             : value(leaders_players[i], nullptr, c.ids[k])));
                // Neighbours may be equal, since whole-number quotients often tie. Only a rise
                // breaks the descending order.
                for (size_t i = 1; i < shown.size(); ++i)
                    ASSERT_GE(shown[i - 1], shown[i]) << r << " " << LEADER_COLUMNS[c.ids[k]].heading;
            }
        }
    }
}

TEST_F(Leaders, ListNumbersFollowTheDirectionAndOwnedRowsStandOut) {
    leaders_list = flufflis_create(20, 164, 590, 212, 20, 164, 590, 212);
    make_players(60, 3);
    league_slots[1].owner = 0;
    // Ascending order starts with the lowest rank: of 60 players the 50 listed rows run from
    // number 60 down to 60 - 49 = 11.
    leaders_direction = 1;
    leaders_build_list(0, 0);
    std::vector<std::string> texts = list_texts();
    ASSERT_EQ(texts.size(), 50u);
    EXPECT_EQ(texts[0].rfind("60. ", 0), 0u) << texts[0];
    EXPECT_EQ(texts[49].rfind("11. ", 0), 0u) << texts[49];
    EXPECT_LE(leaders_players[0]->season.w[0], leaders_players[1]->season.w[0]);
    const TextList* l = flufflis_list(leaders_list);
    for (int32_t i = 0; i < 50; ++i) {
        const bool owned = leaders_players[i]->team == league_slots[1].team;
        EXPECT_EQ(l->items[i].colour == 1, owned) << i;
    }
    leaders_direction = -1;
    leaders_build_list(0, 0);
    texts = list_texts();
    // Descending numbers are padded to three characters, so 1 has two leading spaces and 10 has
    // one. rfind with position 0 tests for a prefix.
    EXPECT_EQ(texts[0].rfind("  1. ", 0), 0u) << texts[0];
    EXPECT_EQ(texts[9].rfind(" 10. ", 0), 0u) << texts[9];
    // Teams: every team, the full names, owned teams in colour 1.
    make_teams(12, 5);
    leaders_team_mode = 1;
    leaders_build_list(0, 0);
    texts = list_texts();
    ASSERT_EQ(texts.size(), 12u);
    for (int32_t i = 0; i < 12; ++i) {
        EXPECT_NE(texts[size_t(i)].find(league_catalog_entry(int32_t(leaders_team_rows[i]->id))->full_name),
                  std::string::npos);
        EXPECT_EQ(flufflis_list(leaders_list)->items[i].colour == 1,
                  int32_t(leaders_team_rows[i]->id) == league_slots[1].team);
    }
}

TEST_F(Leaders, CareerAndLastGameListsSortByTheirOwnBlock) {
    make_players(30, 9);
    for (int16_t block : {int16_t(0), int16_t(2)}) {
        leaders_block = block;
        leaders_category = 0;
        leaders_build_list(0, 0);  // "Att"
        for (int32_t i = 1; i < leaders_player_count; ++i) {
            const PlayerStats& a = block == 2 ? leaders_players[i - 1]->career : leaders_players[i - 1]->last_game;
            const PlayerStats& b = block == 2 ? leaders_players[i]->career : leaders_players[i]->last_game;
            ASSERT_GE(a.w[0], b.w[0]) << block << " " << i;
        }
    }
    // A category index past the kind's list starts over.
    leaders_block = 1;
    // Players have ten categories, 0 to 9, so 12 is out of range here. Team mode has thirteen,
    // where 12 would be the last valid one.
    leaders_category = 12;
    leaders_build_list(0, 0);
    EXPECT_EQ(leaders_category, 0);
}

}  // namespace
