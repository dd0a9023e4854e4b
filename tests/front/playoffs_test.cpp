#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front/contseas.h"
#include "front/pofflog.h"
#include "front/standings.h"
#include "platform/menu_flags.h"
#include "tests/common/temp_dir.h"
#include "tests/front/league_state.h"
#include "tests/front/screen_driver.h"

namespace {

using gmtest::fresh_league;
using gmtest::game_at;

constexpr int32_t OPPONENT = 79;  // a placeholder: games against it give a team its record alone

// A league of the era whose regular season holds only the games the test books, each played.
class Season {
public:
    explicit Season(int32_t era) {
        fresh_league(era);
        for (int32_t w = 0; w < SCHEDULE_ROWS; ++w)
            for (int32_t p = 0; p < SCHEDULE_ROW; ++p)
                game_at(w, p) = ScheduleGame{NO_TEAM, NO_TEAM, 0, 0, GAME_STATE_NONE};
        playoff_seeding_done = 0;
        playoff_state = 0;
        playoff_seeded_week = -1;
    }
    int32_t regular() const { return league_format.w[FMT_REGULAR_WEEKS]; }
    // The real teams of a conference (and division, unless -1) in slot order.
    static std::vector<uint16_t> teams(int32_t conference, int32_t division = -1) {
        std::vector<uint16_t> out;
        for (int32_t s = 0; s < league_live_slots(); ++s) {
            const LeagueSlot& slot = league_slots[s];
            if (league_is_real_team(slot.team) && slot.conference == conference &&
                (division < 0 || slot.division == division))
                out.push_back(uint16_t(slot.team));
        }
        return out;
    }
    // Each team plays once a week at most: the game goes into the first week where neither team
    // plays yet.
    void game(int32_t home, int32_t away, int16_t home_score, int16_t away_score) {
        const int32_t per_week = league_format.w[FMT_GAMES_PER_WEEK];
        for (int32_t w = 0; w < regular(); ++w) {
            int32_t free_place = -1;
            bool busy = false;
            for (int32_t p = 0; p < per_week; ++p) {
                const ScheduleGame& g = game_at(w, p);
                if (g.state == GAME_STATE_NONE) {
                    if (free_place < 0) free_place = p;
                    continue;
                }
                for (int32_t t : {home, away})
                    if (t != OPPONENT && (g.home == t || g.away == t)) busy = true;
            }
            if (busy || free_place < 0) continue;
            game_at(w, free_place) =
                ScheduleGame{uint16_t(home), uint16_t(away), home_score, away_score, GAME_STATE_PLAYED};
            return;
        }
        FAIL() << "no week left for the game";
    }
    void beats(int32_t winner, int32_t loser) { game(winner, loser, 21, 7); }
    // Wins, losses and ties against the placeholder.
    void record(int32_t team, int32_t wins, int32_t losses, int32_t ties = 0) {
        for (int32_t k = 0; k < wins; ++k) beats(team, OPPONENT);
        for (int32_t k = 0; k < losses; ++k) beats(OPPONENT, team);
        for (int32_t k = 0; k < ties; ++k) game(team, OPPONENT, 10, 10);
    }
    // Ends the regular season and sets up the round of week regular + round.
    void setup(int32_t round) {
        league_format.w[FMT_WEEK] = int16_t(regular() + round);
        season_game_index = 0;
        pofflog_seed_playoffs(0);
    }
    ScheduleGame& post(int32_t round, int32_t place) { return game_at(regular() + round, place); }
    // Books a post-season result.
    void result(int32_t round, int32_t place, int16_t home_score, int16_t away_score) {
        ScheduleGame& g = post(round, place);
        g.home_score = home_score;
        g.away_score = away_score;
        g.state = GAME_STATE_PLAYED;
    }
};

struct Pairing {
    int32_t home, away;
};

void expect_row(Season& s, int32_t round, const std::vector<Pairing>& want, const std::string& what) {
    for (size_t p = 0; p < want.size(); ++p) {
        const ScheduleGame& g = s.post(round, int32_t(p));
        EXPECT_EQ(g.home, want[p].home) << what << " round " << round << " place " << p;
        EXPECT_EQ(g.away, want[p].away) << what << " round " << round << " place " << p;
        EXPECT_NE(g.state, GAME_STATE_NONE) << what << " round " << round << " place " << p;
    }
    EXPECT_EQ(s.post(round, int32_t(want.size())).state, GAME_STATE_NONE) << what << " round " << round;
}

class Playoffs : public ::testing::Test {
protected:
    void TearDown() override {
        menu_era = 0;
        playoff_seeding_done = 0;
    }
    gmtest::TempDir dir;
    gmtest::CurrentDir cwd{dir.path()};
};

TEST_F(Playoffs, The1932TitleIsPlayedOffOnlyBetweenEqualConferenceLeaders) {
    struct Case {
        const char* what;
        int32_t leader_wins, leader_losses;  // conference 1's leader; conference 0's is 2-1
        bool inside_tie;                     // conference 0's second also 2-1, behind on head to head
        bool play_off;
    } cases[] = {
        {"equal leaders", 2, 1, false, true},
        {"conference 0 better", 1, 1, false, false},
        {"conference 1 better", 3, 0, false, false},
        {"a tie inside a conference", 1, 2, true, false},
    };
    for (const Case& c : cases) {
        Season s(0);
        const auto a = Season::teams(0), b = Season::teams(1);
        ASSERT_EQ(a.size(), 4u);
        if (c.inside_tie) {
            // a[0] and a[1] both 2-1; a[0] won their meeting.
            s.beats(a[0], a[1]);
            s.record(a[0], 1, 1);
            s.record(a[1], 2, 0);
        } else {
            s.record(a[0], 2, 1);
        }
        s.record(b[0], c.leader_wins, c.leader_losses);
        s.setup(0);
        const uint16_t c1 = b[0];
        if (c.play_off) {
            expect_row(s, 0, {{a[0], c1}}, c.what);
            EXPECT_EQ(playoff_state, 1) << c.what;
            EXPECT_EQ(pofflog_champion(), NO_TEAM) << c.what;
            s.result(0, 0, 10, 10);
            EXPECT_EQ(pofflog_champion(), c1) << c.what << ": a tied play-off goes to the visitor";
        } else {
            expect_row(s, 0, {}, c.what);
            EXPECT_EQ(playoff_state, 0) << c.what;
            const bool first_better = c.leader_wins * 3 < 2 * (c.leader_wins + c.leader_losses);
            EXPECT_EQ(pofflog_champion(), first_better ? a[0] : c1) << c.what;
        }
    }
}

TEST_F(Playoffs, The1950TiesAtTheTopMakePlayOffsBeforeTheFinal) {
    struct Case {
        bool tie0, tie1;
        int16_t state;
    } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 2}, {true, true, 3}};
    for (const Case& c : cases) {
        Season s(1);
        const auto p = Season::teams(0), q = Season::teams(1);
        // The first two of each conference: 3-0 and 3-0 on a tie (the first ahead on strength of
        // schedule), else 3-0 and 2-1.
        for (int32_t k = 0; k < 2; ++k) {
            const auto& t = k == 0 ? p : q;
            const bool tie = k == 0 ? c.tie0 : c.tie1;
            s.beats(t[0], t[2]);
            s.record(t[2], 1, 0);
            s.record(t[0], 2, 0);
            s.record(t[1], tie ? 3 : 2, tie ? 0 : 1);
        }
        s.setup(0);
        EXPECT_EQ(playoff_state, c.state);
        EXPECT_EQ(pofflog_era_rounds(), c.state == 0 ? 1 : 2);
        switch (c.state) {
            case 0: expect_row(s, 0, {{p[0], q[0]}}, "state 0"); break;
            case 1: expect_row(s, 0, {{p[0], p[1]}}, "state 1"); break;
            case 2: expect_row(s, 0, {{q[0], q[1]}}, "state 2"); break;
            default: expect_row(s, 0, {{p[0], p[1]}, {q[0], q[1]}}, "state 3"); break;
        }
        if (c.state == 0) continue;
        // The visitors win the play-offs.
        s.result(0, 0, 3, 7);
        if (c.state == 3) s.result(0, 1, 3, 7);
        s.setup(1);
        switch (c.state) {
            case 1: expect_row(s, 1, {{p[1], q[0]}}, "final after state 1"); break;
            case 2: expect_row(s, 1, {{q[1], p[0]}}, "final after state 2"); break;
            default: expect_row(s, 1, {{p[1], q[1]}}, "final after state 3"); break;
        }
        // Setting the rounds up again keeps the played play-offs.
        s.setup(0);
        EXPECT_EQ(s.post(0, 0).state, GAME_STATE_PLAYED);
        EXPECT_EQ(s.post(0, 0).away_score, 7);
    }
}

TEST_F(Playoffs, The1968LeadersHostByPercentageAndThirdDivisionTiesPlayOff) {
    Season s(2);
    const auto d0 = Season::teams(0, 0), d1 = Season::teams(0, 1), d2 = Season::teams(0, 2);
    const auto e0 = Season::teams(1, 0), e1 = Season::teams(1, 1), e2 = Season::teams(1, 2);
    // Equal leaders of blocks 0 and 1: the second hosts.
    s.record(d0[0], 2, 1);
    s.record(d1[0], 2, 1);
    // Conference 1: the first block's leader is better and hosts.
    s.record(e0[0], 3, 0);
    s.record(e1[0], 1, 1);
    // The third block of conference 0: two teams 1-1, the first ahead on head to head.
    s.beats(d2[0], d2[1]);
    s.record(d2[0], 0, 1);
    s.record(d2[1], 1, 0);
    // The third block of conference 1: a clear leader.
    s.record(e2[0], 2, 0);
    s.record(e2[1], 1, 1);
    s.setup(0);
    EXPECT_EQ(playoff_state, 1);
    expect_row(s, 0, {{d1[0], d0[0]}, {e0[0], e1[0]}, {d2[0], d2[1]}}, "round 0");

    s.result(0, 0, 0, 14);   // d0[0] wins
    s.result(0, 1, 14, 0);   // e0[0] wins
    s.result(0, 2, 10, 17);  // d2[1] wins the play-off
    s.setup(1);
    expect_row(s, 1, {{e0[0], d0[0]}, {e2[0], d2[1]}}, "round 1");
    s.result(1, 0, 20, 10);
    s.result(1, 1, 6, 9);
    s.setup(2);
    expect_row(s, 2, {{d2[1], e0[0]}}, "the final");
    EXPECT_EQ(pofflog_champion(), NO_TEAM);
    s.result(2, 0, 13, 13);
    EXPECT_EQ(pofflog_champion(), e0[0]) << "a tied final goes to the visitor";
}

TEST_F(Playoffs, The1997SeedsPutDivisionLeadersFirstAndNeverReseed) {
    Season s(3);
    // Per conference: leaders A (80), E (66), C (50); the best other team B (75), then F and G.
    std::vector<uint16_t> seeds[2];
    for (int32_t c = 0; c < 2; ++c) {
        const auto d0 = Season::teams(c, 0), d1 = Season::teams(c, 1), d2 = Season::teams(c, 2);
        const uint16_t A = d0[0], B = d0[1], C = d1[0], F = d1[1], E = d2[0], G = d2[1];
        s.record(A, 4, 1);
        s.record(B, 3, 1);
        s.record(C, 1, 1);
        s.record(F, 1, 2);
        s.record(E, 2, 1);
        s.record(G, 1, 3);
        seeds[c] = {A, E, C, B, F, G};
    }
    s.setup(0);
    for (int32_t c = 0; c < 2; ++c)
        for (int32_t k = 0; k < 6; ++k)
            EXPECT_EQ(playoff_seeds[c * PLAYOFF_SECOND_CONFERENCE + k], seeds[c][k])
                << "conference " << c << " seed " << k + 1;
    const auto& S = seeds[0];
    const auto& T = seeds[1];
    expect_row(s, 0, {{S[2], S[5]}, {S[3], S[4]}, {T[2], T[5]}, {T[3], T[4]}}, "round 0");
    for (int32_t p = 0; p < 4; ++p) EXPECT_EQ(s.post(1, p).home, (std::vector<uint16_t>{S[1], S[0], T[1], T[0]}[p]));

    // The sixth and the fourth seeds win; seed 1 meets the 4-5 winner, seed 2 the sixth.
    s.result(0, 0, 0, 3);
    s.result(0, 1, 3, 0);
    s.result(0, 2, 3, 0);
    s.result(0, 3, 3, 0);
    s.setup(1);
    expect_row(s, 1, {{S[1], S[5]}, {S[0], S[3]}, {T[1], T[2]}, {T[0], T[3]}}, "round 1");
    for (int32_t p = 0; p < 4; ++p) s.result(1, p, 3, 0);
    s.setup(2);
    expect_row(s, 2, {{S[0], S[1]}, {T[0], T[1]}}, "round 2");
    s.result(2, 0, 3, 0);
    s.result(2, 1, 0, 3);
    s.setup(3);
    expect_row(s, 3, {{S[0], T[1]}}, "the final");
    s.result(3, 0, 7, 21);
    EXPECT_EQ(pofflog_champion(), T[1]);

    // The bracket shows every pairing: the final's first box is its host.
    pofflog_fill_bracket();
    EXPECT_EQ(playoff_bracket[0], S[0]);
    EXPECT_EQ(playoff_bracket[1], T[1]);
    EXPECT_EQ(playoff_bracket[14], S[5]);
    EXPECT_EQ(playoff_bracket[15], S[2]);
    EXPECT_EQ(playoff_bracket[7], S[1]);
}

TEST_F(Playoffs, TiesInTheRankingGoByTheTieBreakOnlyAtTheEndOfTheRegularSeason) {
    for (const bool ended : {false, true}) {
        Season s(3);
        const auto d0 = Season::teams(0, 0);
        // d0[1] and d0[0] both 2-1; d0[1] won their meeting, so the tie-break puts it first.
        s.beats(d0[1], d0[0]);
        s.record(d0[1], 1, 1);
        s.record(d0[0], 2, 0);
        league_format.w[FMT_WEEK] = int16_t(ended ? s.regular() : s.regular() - 1);
        pofflog_rank_conferences();
        if (ended) {
            EXPECT_EQ(playoff_seeds[0], d0[1]);
            EXPECT_EQ(playoff_seeding_done, 1);
        } else {
            EXPECT_EQ(playoff_seeding_done, 0) << "a ranking before the season's end is not kept";
        }
    }
}

TEST(PlayoffBracket, LayoutsAndBoxCountsFollowEraAndState) {
    struct Case {
        int32_t era, state, layout, boxes;
    } cases[] = {{0, 1, 0, 2},  {0, 0, 0, 0},  {1, 0, 0, 2},  {1, 1, 1, 4},  {1, 2, 2, 4}, {1, 3, 3, 6},
                 {2, 0, 4, 10}, {2, 1, 5, 12}, {2, 2, 6, 12}, {2, 3, 7, 14}, {3, 0, 8, 22}};
    using LayoutFn = void (*)(HotSpotList*, int32_t);
    const LayoutFn layouts[9] = {pofflog_layout_0, pofflog_layout_1, pofflog_layout_2,
                                 pofflog_layout_3, pofflog_layout_4, pofflog_layout_5,
                                 pofflog_layout_6, pofflog_layout_7, pofflog_layout_8};
    for (const Case& c : cases) {
        EXPECT_EQ(pofflog_layout_of(c.era, c.state), c.layout) << c.era << "/" << c.state;
        EXPECT_EQ(pofflog_box_count_of(c.era, c.state), c.boxes) << c.era << "/" << c.state;
        if (c.boxes == 0) continue;
        HotSpotList list{};
        layouts[c.layout](&list, 6);
        EXPECT_EQ(list.count, c.boxes) << "layout " << c.layout;
        // Every link leads to another box of the layout, and each box is 40 x 20.
        for (int32_t i = 0; i < list.count; ++i) {
            EXPECT_EQ(list.spots[i].w, 40);
            EXPECT_EQ(list.spots[i].h, 20);
            for (int16_t l : list.spots[i].link)
                EXPECT_TRUE(l >= -1 && l < list.count && l != i) << "layout " << c.layout;
        }
    }
    HotSpotList l8{};
    pofflog_layout_8(&l8, 6);
    EXPECT_EQ(l8.spots[0].x, 255);
    EXPECT_EQ(l8.spots[21].x, 561);
    EXPECT_EQ(l8.spots[21].y, 308);
    HotSpotList l6{};
    pofflog_layout_6(&l6, 6);
    EXPECT_EQ(l6.spots[10].y, 275) << "the second third-division play-off stands low on the right";
}

TEST(PlayoffBracket, OnlyBoxesOfTheCurrentRoundAreSelectable) {
    struct Case {
        int32_t layout, round;
        std::vector<int32_t> yes, no;
    } cases[] = {
        {0, 0, {0, 1}, {}},        {3, 0, {2, 5}, {0, 1}},   {3, 1, {0, 1}, {2, 5}},
        {7, 0, {6, 13}, {0, 5}},   {7, 1, {2, 5}, {1, 6}},   {7, 2, {0, 1}, {2, 13}},
        {8, 0, {14, 21}, {0, 13}}, {8, 1, {6, 13}, {5, 14}}, {8, 3, {0, 1}, {2, 21}},
    };
    for (const Case& c : cases) {
        for (int32_t b : c.yes)
            EXPECT_EQ(pofflog_box_in_round(c.layout, c.round, b), 1) << c.layout << "/" << c.round << "/" << b;
        for (int32_t b : c.no)
            EXPECT_EQ(pofflog_box_in_round(c.layout, c.round, b), 0) << c.layout << "/" << c.round << "/" << b;
    }
    // The focus filter drops a focus outside the round.
    playoff_layout = 8;
    playoff_round = 1;
    hotspot_reset(&playoff_hot_spots);
    pofflog_layout_8(&playoff_hot_spots, 6);
    playoff_hot_spots.focused = 1;
    playoff_hot_spots.current = 7;
    EXPECT_EQ(pofflog_check_focus(), 0);
    playoff_hot_spots.current = 15;
    EXPECT_EQ(pofflog_check_focus(), 1);
    EXPECT_EQ(playoff_hot_spots.current, -1);
}

TEST(ChampionText, TheWayListsOneToFiveGames) {
    const char* names[5] = {"Ultras", "Lynx", "Orcas", "Pumas", "Storm"};
    const int32_t home[5] = {21, 3, 14, 7, 10};
    const int32_t away[5] = {7, 17, 10, 24, 9};
    const char* want1[5] = {"Ultras (21-7)", "Ultras (21-7), Lynx (3-17)", "Ultras (21-7), Lynx (3-17), Orcas (14-10)",
                            "Ultras (21-7), Lynx (3-17), Orcas (14-10),", "Ultras (21-7), Lynx (3-17), Orcas (14-10),"};
    const char* want2[5] = {"", "", "", "Pumas (7-24)", "Pumas (7-24), Storm (10-9)"};
    for (int32_t n = 1; n <= 5; ++n) {
        char line1[160], line2[120];
        sched_format_way(names, home, away, n, line1, sizeof line1, line2, sizeof line2);
        EXPECT_STREQ(line1, want1[n - 1]) << n;
        EXPECT_STREQ(line2, want2[n - 1]) << n;
    }
}

TEST_F(Playoffs, TheChampionPopUpReadsTheFinalAndTheChampionsWay) {
    Season s(1);
    const auto p = Season::teams(0), q = Season::teams(1);
    s.record(p[0], 3, 0);
    s.record(p[1], 3, 0);
    s.record(q[0], 3, 0);
    s.record(q[1], 1, 2);
    s.setup(0);
    ASSERT_EQ(playoff_state, 1);
    const uint16_t finalist = s.post(0, 0).away;
    s.result(0, 0, 10, 17);  // the visitor wins the play-off
    s.setup(1);
    ASSERT_EQ(s.post(1, 0).home, finalist);
    s.result(1, 0, 20, 20);  // a tied final: the visitor q[0] is champion
    // The week counter stands past the final, as after the post-season.
    league_format.w[FMT_WEEK] = int16_t(s.regular() + 3);
    season_tally_standings(int16_t(s.regular()), 0);
    ChampionText t;
    ASSERT_TRUE(sched_champion_text(&t));
    EXPECT_EQ(std::string(t.name), team_catalog[q[0]].full_name);
    EXPECT_EQ(t.entries, 1);
    EXPECT_EQ(std::string(t.line1), std::string(team_catalog[finalist].nickname) + " (20-20)");
    EXPECT_EQ(std::string(t.record), "3-0-0");
}

// --- the Play Off screen's bracket focus ------------------------------------------------------------

// The Play Off screen of a 1997 league whose regular season is over, its first round set up.
class PlayOffScreen : public gmtest::ScreenRun {
protected:
    void SetUp() override {
        gmtest::ScreenRun::SetUp();
        league_with_files(3);
        playoff_seeding_done = 0;
        playoff_season_done = 0;
        playoff_state = 0;
        playoff_seeded_week = -1;
        contseas_simulating = 0;
        league_format.w[FMT_WEEK] = league_format.w[FMT_REGULAR_WEEKS];
        season_game_index = 0;
        pofflog_seed_playoffs(0);
    }
    void TearDown() override {
        menu_mouse_x = menu_mouse_y = 0;
        contseas_simulating = 0;
        contseas_helmet_slots[0] = contseas_helmet_slots[1] = -1;
        statdb_free_team(&selected_team_record);
        playoff_seeding_done = 0;
        gmtest::ScreenRun::TearDown();
    }
    int32_t regular() const { return league_format.w[FMT_REGULAR_WEEKS]; }

    struct Focus {
        int16_t focused, current, bar;
    };
    static Focus focus_now() {
        return {playoff_hot_spots.focused, playoff_hot_spots.current, int16_t(screen_layer.buttons.active)};
    }
};

TEST_F(PlayOffScreen, TheBracketTakesTheFocusFromTheBarAndASelectBelowTheBracketGivesItBack) {
    using namespace gmtest;
    constexpr int32_t FIRST_BOX = 14;  // the first box of round 0: the sixth seed of conference 0
    struct Case {
        const char* what;
        std::vector<uint32_t> keys;
        int32_t pointer_y;  // where the pointer stands when no box places it
        int16_t result;
        Focus last;  // just before the last key
    };
    const Case cases[] = {
        {"Up and select on a box of the round", {KEY_UP, KEY_ENTER}, 0, -8, {1, FIRST_BOX, 0}},
        // Right leads to a box of the next round, which cannot be chosen: the pointer is free.
        {"select over the bar", {KEY_UP, KEY_RIGHT, KEY_ENTER, KEY_QUIT}, 450, 0, {0, -1, 1}},
        {"select over the bracket", {KEY_UP, KEY_RIGHT, KEY_ENTER, KEY_QUIT}, 0, 0, {1, -1, 0}},
    };
    for (const Case& c : cases) {
        ui_reset_runtime();
        previous_screen = -1;
        menu_mouse_x = 320;
        menu_mouse_y = c.pointer_y;
        std::vector<Focus> seen;
        const int16_t r = run_screen(28, c.keys, nullptr, [&] { seen.push_back(focus_now()); });
        EXPECT_EQ(r, c.result) << c.what;
        ASSERT_EQ(seen.size(), c.keys.size()) << c.what;
        EXPECT_EQ(seen[1].focused, 1) << c.what << ": Up gives the bracket the focus";
        EXPECT_EQ(seen[1].current, FIRST_BOX) << c.what;
        EXPECT_EQ(seen[1].bar, 0) << c.what;
        EXPECT_EQ(seen.back().focused, c.last.focused) << c.what;
        EXPECT_EQ(seen.back().current, c.last.current) << c.what;
        EXPECT_EQ(seen.back().bar, c.last.bar) << c.what;
        if (c.result == -8) {
            EXPECT_EQ(league_selected_team, int16_t(playoff_bracket[FIRST_BOX])) << c.what;
            EXPECT_EQ(league_slots[league_selected_slot].team, playoff_bracket[FIRST_BOX]) << c.what;
            EXPECT_NE(selected_team_record, nullptr) << c.what;
        }
        statdb_free_team(&selected_team_record);
        ui_free_layer_lists(&screen_layer);
        pcfluff_free_all_pictures();
    }
}

TEST_F(PlayOffScreen, AfterAGameTheUserPutsOffASelectOverTheBracketGivesItTheFocus) {
    using namespace gmtest;
    // The second game of the round is a user's; the first is simulated.
    const uint16_t owned = game_at(regular(), 1).home;
    LeagueSlot& slot = league_slots[slot_of(owned)];
    std::strcpy(slot.owner_name, "Ada Lovelace");
    slot.owner = 0;
    ASSERT_EQ(run_screen(28, {KEY_ENTER}), -17);
    ASSERT_EQ(contseas_simulating, 1);
    book(regular(), 0, 21, 14);
    ++season_game_index;

    // Back from the game: the next game's pop-up comes by itself; "not now" leaves the bar
    // without the keys, and a select at the free pointer (above the bar) hands them to the bracket.
    previous_screen = 17;
    std::vector<Focus> seen;
    const std::vector<uint32_t> keys = {KEY_DOWN, KEY_DOWN, KEY_ENTER, KEY_ENTER, KEY_ESC, KEY_QUIT};
    run_screen(28, keys, nullptr, [&] { seen.push_back(focus_now()); });
    ASSERT_EQ(seen.size(), keys.size());
    EXPECT_EQ(seen[3].focused, 0) << "not now: neither bar nor bracket has the keys";
    EXPECT_EQ(seen[3].bar, 0);
    EXPECT_EQ(seen[4].focused, 1);
    EXPECT_EQ(seen[4].current, 14);
    EXPECT_EQ(seen[5].focused, 0) << "a cancel gives the keys back to the bar";
    EXPECT_EQ(seen[5].bar, 1);
    EXPECT_EQ(season_game_index, 1) << "the user's game waits";
}

}  // namespace
