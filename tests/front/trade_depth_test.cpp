/*
 * Tests trading and the depth chart at two levels. The rule tests call the trade and depth
 * functions directly on synthetic teams whose ids, positions and depths are known in advance. The
 * screen tests run whole screens from scripted keys over a league with team files, then read those
 * files back to see what was saved. Both levels share global state, above all the two trade sides,
 * the league slots and depth_state, which the fixtures set before each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "front/depth.h"
#include "front/league_model.h"
#include "front/pcfluff.h"
#include "front/rostlog.h"
#include "front/season_play.h"
#include "front/tradelog.h"
#include "leaguedb/ratings.h"
#include "leaguedb/teamfile.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/heap.h"
#include "platform/host/headless.h"
#include "platform/pcx.h"
#include "tests/front/screen_driver.h"

namespace {

namespace hl = host::headless;
using namespace gmtest;

// A team of n synthetic players, each holding one offence position (round the positions) with
// depths 1, 2, ... in slot order, and rated from his id.
void make_team(TeamRecord* t, int32_t id, int32_t n, int32_t position = -1) {
    std::memset(t, 0, sizeof *t);
    t->id = uint32_t(id);
    // Zero is itself a position number, so after the clearing an unused entry has to be set to -1,
    // or each player would seem to hold position 0.
    for (int32_t i = 0; i < TEAM_SLOTS; ++i)
        for (PositionDepth& pd : t->slot[i].pos) pd = {-1, 0};
    // The last depth given out at each position; the increment comes first, so depths start at 1.
    int32_t depth[POSITION_COUNT] = {};
    for (int32_t i = 0; i < n; ++i) {
        PlayerRecord& p = t->slot[i];
        // The team id is part of the player id, so players of the two sides cannot be confused:
        // team 50 gets 50001, 50002 and so on.
        p.id = uint32_t(id * 1000 + i + 1);
        std::snprintf(p.last_name, NAME_FIELD, "Last%d", int(p.id));
        std::snprintf(p.first_name, NAME_FIELD, "First%d", int(p.id));
        p.team = id;
        p.age = 22 + i % 10;
        p.weight = 220;
        p.jersey = i + 1;
        // Ratings run from 40 to 94 and differ between players and attributes, but are the same on
        // each run.
        for (int32_t a = 0; a < ATTRIBUTE_COUNT; ++a) p.attr[a] = 40 + int32_t((p.id * 7 + uint32_t(a) * 13) % 55);
        p.season.w[3] = int32_t(p.id % 97);
        p.slot_index = i;
        // Without a fixed position, slots 0 and 8 get position 0 at depths 1 and 2, and slot 9
        // gets position 1 at depth 2. Forty players thus make five at each of eight positions.
        const int32_t pos = position >= 0 ? position : i % 8;
        p.pos[0] = {pos, ++depth[pos]};
        ++t->position_count[pos];
    }
    t->player_count = n;
}

// Returns null when no slot holds the id, which the trade tests use to show that a player has left
// a team.
PlayerRecord* find(TeamRecord* t, uint32_t id) {
    for (PlayerRecord& p : t->slot)
        if (p.id == id) return &p;
    return nullptr;
}

// Counts on the list coming in depth order, so that its last player is the deepest. An empty
// position gives 0, and a newcomer would then stand at depth 1.
int32_t last_depth(TeamRecord* t, int32_t position) {
    PlayerRecord* list[TEAM_SLOTS];
    const int32_t n = statdb_players_at_position(t, position, list);
    return n > 0 ? statdb_depth_at_position(position, list[n - 1]) : 0;
}

// Every position's holders stand at depths 1, 2, ... n, and its count is n.
bool depths_in_order(TeamRecord* t) {
    PlayerRecord* list[TEAM_SLOTS];
    for (int32_t pos = 0; pos < POSITION_COUNT; ++pos) {
        const int32_t n = statdb_players_at_position(t, pos, list);
        // The count stored in the record is kept apart from the players' own entries, so the two
        // have to be compared.
        if (t->position_count[pos] != n) return false;
        // The player at index k must have depth k + 1, so a gap, a repeated depth or a wrong order
        // fails.
        for (int32_t k = 0; k < n; ++k)
            if (statdb_depth_at_position(pos, list[k]) != k + 1) return false;
    }
    return true;
}

// Adds the players under group 0 with the same toggle the screen's rules use. Naming a player
// twice would take him out again.
TradeOffer offer_of(std::initializer_list<PlayerRecord*> players) {
    TradeOffer o{};
    for (PlayerRecord* p : players) tradelog_toggle_offer(&o, 0, p);
    return o;
}

// --- the chooser and the helmets -----------------------------------------------------------------

class TradeRules : public ScreenRun {
protected:
    void SetUp() override {
        ScreenRun::SetUp();
        fresh_league(3);
        // The records come from the game's own heap, because a test may hand them to
        // statdb_free_team through trade_side_record.
        for (TeamRecord*& t : teams_) t = static_cast<TeamRecord*>(GM_ALLOC(sizeof(TeamRecord)));
        // Each record carries the id of the team in its league slot, as the trade functions look
        // up names and files by trade_side_team.
        make_team(teams_[0], league_slots[0].team, 40);
        make_team(teams_[1], league_slots[1].team, 40);
        trade_side_team[0] = int16_t(league_slots[0].team);
        trade_side_team[1] = int16_t(league_slots[1].team);
        trade_side_record[0] = teams_[0];
        trade_side_record[1] = teams_[1];
        league_selected_slot = 0;
    }
    void TearDown() override {
        // The globals point at the records freed next, so they are cleared first and do not dangle
        // into the next test.
        trade_side_record[0] = trade_side_record[1] = nullptr;
        for (TeamRecord*& t : teams_) GM_FREE(t), t = nullptr;
        ScreenRun::TearDown();
    }
    PlayerRecord* player(int32_t side, int32_t i) { return &teams_[side]->slot[i]; }
    TeamRecord* teams_[2] = {};
};

TEST_F(TradeRules, ChooserListsTheOtherTeamsInSlotOrder) {
    ASSERT_EQ(league_live_slots(), 30);
    league_selected_slot = 4;
    int16_t rows[LEAGUE_SLOT_COUNT];
    const int32_t n = tradelog_chooser_teams(rows, LEAGUE_SLOT_COUNT);
    // Thirty teams less the selected one. The selected slot 4 is left out, so the rows up to 3
    // match their slots and later ones lie one behind: row 4 is slot 5 and row 28 is slot 29.
    ASSERT_EQ(n, 29);
    EXPECT_EQ(rows[3], league_slots[3].team);
    EXPECT_EQ(rows[4], league_slots[5].team);
    EXPECT_EQ(rows[28], league_slots[29].team);
}

TEST_F(TradeRules, ChooserPopUpReturnsTheChosenRowOrMinusOneOnCancel) {
    league_selected_slot = 4;
    current_screen = 12;
    ui_enter_screen();
    struct Case {
        std::vector<uint32_t> keys;
        int32_t expected;
    };
    // The list opens on row 0. Four Downs reach row 4, which is slot 5, because the selected slot
    // 4 has no row.
    for (const Case& c : {Case{{KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER}, league_slots[5].team},
                          Case{{KEY_ESC}, -1}, Case{{KEY_ENTER}, league_slots[0].team}}) {
        // A new driver drops what is left of the previous case's keys and progress.
        screen_driver() = ScreenDriver{};
        screen_driver().keys = c.keys;
        // The pop-up runs its own loop, so the keys have to reach it through the frame observer.
        pcfluff_set_frame_observer(drive_screen);
        EXPECT_EQ(tradelog_choose_team(14), c.expected);
        // Whichever way it ends, the pop-up must leave no panel open.
        EXPECT_EQ(panel_depth, 0);
    }
    // The observer is global and would otherwise go on driving screens in later tests.
    pcfluff_set_frame_observer(nullptr);
}

TEST_F(TradeRules, SmallHelmetNamesFollowTheEraAndStopAtThePlaceholders) {
    char name[64], code[5];
    team_catalog_art_code(12, code);
    ASSERT_TRUE(tradelog_small_helmet_name(12, name, sizeof name));
    EXPECT_EQ(std::string(name), std::string("front\\helm\\helmet\\sma\\1950\\") + code + "hmxs.pcx");
    ASSERT_TRUE(tradelog_small_helmet_name(3, name, sizeof name));
    EXPECT_STREQ(name, "front\\helm\\helmet\\sma\\1932\\GENEHMXS.pcx");
    team_catalog_art_code(60, code);
    ASSERT_TRUE(tradelog_small_helmet_name(60, name, sizeof name));
    EXPECT_EQ(std::string(name), std::string("front\\helm\\helmet\\sma\\1997\\") + code + "hmxs.pcx");
    // 77 and 80 are placeholder entries, and -1 is no team at all.
    for (int32_t id : {77, 80, -1}) {
        EXPECT_FALSE(tradelog_small_helmet_name(id, name, sizeof name)) << id;
        // A refused load must not use up a picture slot, so the count is compared before and
        // after.
        const int16_t before = picture_count;
        EXPECT_EQ(tradelog_load_small_helmet(id), -1) << id;
        EXPECT_EQ(picture_count, before) << id;
    }
}

TEST_F(TradeRules, EverySmallHelmetLoadsWithTheSharedPalette) {
    // The interface colours of the front end's own pictures.
    char simplac[96], code[5];
    team_catalog_art_code(60, code);
    std::snprintf(simplac, sizeof simplac, "front\\helm\\helmet\\simplac\\1997\\%s97.pcx", code);
    Picture reference{};
    ASSERT_TRUE(pcx_load(simplac, &reference));
    uint8_t first_palette[96 * 3] = {};
    for (int32_t team = 0; team < 77; ++team) {
        const int32_t slot = tradelog_load_small_helmet(team);
        ASSERT_GE(slot, 0) << team;
        int32_t w = 0, h = 0;
        ASSERT_NE(pcfluff_picture_info(slot, &w, &h), nullptr) << team;
        EXPECT_GT(w, 0);
        const uint8_t* pal = picture_slots[slot].picture.palette;
        // Skips entry 0 and compares entries 1 to 15, at three bytes each.
        EXPECT_EQ(std::memcmp(pal + 3, reference.palette + 3, 15 * 3), 0) << team;
        // Team 0 sets the standard: the first 96 colours of the other helmets must equal its own,
        // so that helmets of different teams can be shown together under one palette.
        if (team == 0) std::memcpy(first_palette, pal, sizeof first_palette);
        EXPECT_EQ(std::memcmp(pal, first_palette, sizeof first_palette), 0) << team;
        // Freed inside the loop, so that the 77 teams do not need 77 picture slots at once.
        pcfluff_free_picture(slot);
    }
    pcx_free(&reference);
}

// --- the trade rules ----------------------------------------------------------------------------

TEST_F(TradeRules, ComputerSidesRefuseGivingMorePlayersThanTheyGet) {
    // An owner's name makes side 0 a team run by a person, which may give more than it gets. Side
    // 1 stays with the computer.
    std::strcpy(league_slots[0].owner_name, "ANNE");
    struct Case {
        int32_t give0, give1;
        int32_t refusing;
    };
    // Only 1 for 2 is refused, by side 1, which would give two players and get one. In 2 for 1 and
    // 3 for 2 it is the owned side that gives more.
    for (const Case& c : {Case{1, 1, -1}, Case{2, 1, -1}, Case{1, 2, 1}, Case{3, 2, -1}}) {
        TradeOffer offers[2] = {};
        for (int32_t i = 0; i < c.give0; ++i) tradelog_toggle_offer(&offers[0], 0, player(0, i));
        for (int32_t i = 0; i < c.give1; ++i) tradelog_toggle_offer(&offers[1], 0, player(1, i));
        char message[96];
        EXPECT_EQ(tradelog_offer_problem(offers, message, sizeof message), 0);
        EXPECT_EQ(tradelog_refusing_side(offers, message, sizeof message), c.refusing) << c.give0 << " for " << c.give1;
        if (c.refusing >= 0) {
            EXPECT_EQ(std::string(message),
                      std::string(league_catalog_entry(trade_side_team[1])->nickname) + " reject this trade.");
        }
    }
    // Both computer teams: the later side refuses.
    league_slots[0].owner_name[0] = 0;
    TradeOffer offers[2] = {offer_of({player(0, 0)}), offer_of({player(1, 0), player(1, 1)})};
    // No message is wanted here, so a null buffer of size 0 is passed.
    EXPECT_EQ(tradelog_refusing_side(offers, nullptr, 0), 1);
    // Now side 0 gives three for two, and the refusal moves to it.
    offers[0] = offer_of({player(0, 0), player(0, 1), player(0, 2)});
    EXPECT_EQ(tradelog_refusing_side(offers, nullptr, 0), 0);
}

TEST_F(TradeRules, RosterCheckCountsPositionsAgainstNinetySlots) {
    struct Case {
        int32_t side0_players;
        int32_t expected;
    };
    // Side 0 gives one player and gets two: 88 - 1 + 2 = 89 passes, while 89 - 1 + 2 = 90 is too
    // many.
    for (const Case& c : {Case{88, -1}, Case{89, 0}}) {
        // Refills the record in place, so the pointers in trade_side_record stay valid. Offers are
        // made afterwards, since they point at its players.
        make_team(teams_[0], trade_side_team[0], c.side0_players);
        TradeOffer offers[2] = {offer_of({player(0, 0)}), offer_of({player(1, 0), player(1, 1)})};
        EXPECT_EQ(tradelog_check_rosters(offers), c.expected) << c.side0_players;
        char message[96];
        EXPECT_EQ(tradelog_offer_problem(offers, message, sizeof message), c.expected == -1 ? 0 : 1);
        if (c.expected == 0) {
            EXPECT_EQ(std::string(message), std::string(league_catalog_entry(trade_side_team[0])->nickname) +
                                                " roster is too big for this trade");
        }
        // While the check fails the meter stays level.
        if (c.expected == 0) {
            EXPECT_EQ(tradelog_update_meter(offers), 3);
        }
    }
    // A player of two positions weighs two: 88 giving him for three single players is 89, for
    // four 90.
    make_team(teams_[0], trade_side_team[0], 88);
    // Gives slot 0 a second position without raising the counts make_team stored.
    player(0, 0)->pos[1] = {POS_LB, 1};
    TradeOffer offers[2] = {offer_of({player(0, 0)}), offer_of({player(1, 0), player(1, 1), player(1, 2)})};
    // 88 - 2 + 3 = 89 still fits; the fourth player added next makes it 88 - 2 + 4 = 90.
    EXPECT_EQ(tradelog_check_rosters(offers), -1);
    tradelog_toggle_offer(&offers[1], 0, player(1, 3));
    EXPECT_EQ(tradelog_check_rosters(offers), 0);
    // The same limit from the other side: side 1 gives one player and gets two, 89 - 1 + 2 = 90,
    // and the result names side 1. Side 0 shrinks and passes.
    make_team(teams_[1], trade_side_team[1], 89);
    offers[1] = offer_of({player(1, 0)});
    offers[0] = offer_of({player(0, 1), player(0, 2)});
    EXPECT_EQ(tradelog_check_rosters(offers), 1);
}

TEST_F(TradeRules, OffersHoldSixPlayersEachOnce) {
    TradeOffer o{};
    // An empty offer stops the trade.
    TradeOffer offers[2] = {offer_of({player(0, 0)}), TradeOffer{}};
    char message[96];
    EXPECT_EQ(tradelog_offer_problem(offers, message, sizeof message), 2);
    EXPECT_STREQ(message, "Each side needs to offer\nat least one player.");
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(tradelog_toggle_offer(&o, 2, player(0, i)), 1);
    // A seventh player is turned down with 0, and the six stay as they are.
    EXPECT_EQ(tradelog_toggle_offer(&o, 2, player(0, 6)), 0);
    EXPECT_EQ(o.count, 6);
    // The same player again, under the same group or another, leaves the offer; the others move up.
    EXPECT_EQ(tradelog_toggle_offer(&o, 2, player(0, 1)), 1);
    EXPECT_EQ(o.count, 5);
    // Player 1 has gone and player 2 has moved up into his place.
    EXPECT_EQ(o.entry[1].player, player(0, 2));
    // He was added under group 2 and is taken out under group 7: the player decides, not the
    // group.
    EXPECT_EQ(tradelog_toggle_offer(&o, 7, player(0, 3)), 1);
    EXPECT_EQ(o.count, 4);
    for (int32_t i = 0; i < o.count; ++i) EXPECT_NE(o.entry[i].player, player(0, 3));
    // Added again, he goes to the end, index 4, and takes the group he was added under this time.
    EXPECT_EQ(tradelog_toggle_offer(&o, 7, player(0, 3)), 1);
    EXPECT_EQ(o.entry[4].group, 7);
    EXPECT_EQ(o.entry[4].spare, 0);
}

TEST_F(TradeRules, ANewOtherTeamKeepsSideZerosOffer) {
    // The new side is read from its team file, so the league needs files here.
    league_with_files(3);
    statdb_free_team(&trade_side_record[1]);
    // The record has just been freed; null keeps TearDown from freeing it a second time.
    teams_[1] = nullptr;
    // Side 1's offer is filled from team 0, because teams_[1] is null at this point. All that
    // counts is that the offer is not empty.
    TradeOffer offers[2] = {offer_of({player(0, 0), player(0, 1)}), offer_of({player(0, 5)})};
    ASSERT_EQ(tradelog_set_side_one(offers, league_slots[7].team), 1);
    EXPECT_EQ(trade_side_team[1], league_slots[7].team);
    ASSERT_NE(trade_side_record[1], nullptr);
    EXPECT_GT(statdb_count_players(trade_side_record[1]), 0);
    EXPECT_EQ(offers[0].count, 2);
    // A change of team empties side 1's offer, since its players belonged to the previous record.
    EXPECT_EQ(offers[1].count, 0);
    // Hands the newly read record to the fixture, so that TearDown frees it.
    teams_[1] = trade_side_record[1];
}

TEST_F(TradeRules, MeterLeansTowardsTheSideThatGains) {
    TradeOffer none[2] = {};
    // With nothing offered the meter stands at 3, its level position.
    EXPECT_EQ(tradelog_update_meter(none), 3);
    // Side 0 gives six fine players to a thin team of poor ones for one of them: side 1 grows
    // stronger (its value falls), side 0 weaker, and the meter leans towards side 0's end.
    make_team(teams_[1], trade_side_team[1], 8);
    // Eight players make one for each position, so a good newcomer has little to compete with.
    for (int32_t i = 0; i < 8; ++i)
        for (int32_t& a : player(1, i)->attr) a = 30;
    for (int32_t i = 0; i < 6; ++i)
        for (int32_t& a : player(0, i)->attr) a = 99;
    TradeOffer offers[2] = {
        offer_of({player(0, 0), player(0, 1), player(0, 2), player(0, 3), player(0, 4), player(0, 5)}),
        offer_of({player(1, 7)})};
    EXPECT_LT(tradelog_update_meter(offers), 3);
    // The other way round it leans the other way.
    TradeOffer back[2] = {offer_of({player(0, 7)}), offer_of({player(1, 0), player(1, 1), player(1, 2)})};
    // The offers hold pointers, so ratings raised after the offers were made still count in the
    // comparison.
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t& a : player(1, i)->attr) a = 99;
    EXPECT_GT(tradelog_update_meter(back), 3);
    // The records themselves are untouched by the meter.
    EXPECT_EQ(statdb_count_players(teams_[0]), 40);
    EXPECT_EQ(statdb_count_players(teams_[1]), 8);
}

TEST_F(TradeRules, CommitMovesWholePlayersBehindTheLastDepth) {
    // Copies taken before the trade, because the commit changes the records these players sit in.
    // They hold positions 0, 1 and 4.
    const PlayerRecord gone0 = *player(0, 0), gone1 = *player(0, 9), gone2 = *player(1, 4);
    const int32_t depth_before1 = last_depth(teams_[1], gone0.pos[0].position);
    TradeOffer offers[2] = {offer_of({player(0, 0), player(0, 9)}), offer_of({player(1, 4)})};
    tradelog_commit_trade(offers);
    TeamRecord* files[2] = {};
    // Reads the teams back from disk, so the test covers what was saved and not just the records
    // in memory.
    ASSERT_TRUE(statdb_alloc_read_team(&files[0], trade_side_team[0]));
    ASSERT_TRUE(statdb_alloc_read_team(&files[1], trade_side_team[1]));
    struct Moved {
        const PlayerRecord* was;
        int32_t from, to;
    };
    for (const Moved& m : {Moved{&gone0, 0, 1}, Moved{&gone1, 0, 1}, Moved{&gone2, 1, 0}}) {
        EXPECT_EQ(find(files[m.from], m.was->id), nullptr) << m.was->id;
        const PlayerRecord* p = find(files[m.to], m.was->id);
        ASSERT_NE(p, nullptr) << m.was->id;
        EXPECT_STREQ(p->last_name, m.was->last_name);
        EXPECT_STREQ(p->first_name, m.was->first_name);
        EXPECT_EQ(std::memcmp(p->attr, m.was->attr, sizeof p->attr), 0);
        EXPECT_EQ(std::memcmp(&p->season, &m.was->season, sizeof p->season), 0);
        // The player's own team field has to follow him, not only his place in a record.
        EXPECT_EQ(p->team, trade_side_team[m.to]);
        const int32_t pos = m.was->pos[0].position;
        EXPECT_EQ(p->pos[0].position, pos);
        // A newcomer keeps his position but stands behind those already there, so his depth is the
        // last one.
        EXPECT_EQ(p->pos[0].depth, last_depth(files[m.to], pos)) << m.was->id;
    }
    // Side 1 had five players at position 0 and gives none of them, so the newcomer stands at 6.
    EXPECT_EQ(find(files[1], gone0.id)->pos[0].depth, depth_before1 + 1);
    // The players left behind must close up as well, with no gap where the traded ones stood.
    EXPECT_TRUE(depths_in_order(files[0]));
    EXPECT_TRUE(depths_in_order(files[1]));
    // Forty less two plus one; the other side has forty less one plus two.
    EXPECT_EQ(statdb_count_players(files[0]), 39);
    EXPECT_EQ(statdb_count_players(files[1]), 41);
    for (TeamRecord*& f : files) statdb_free_team(&f);
}

// --- the depth chart -----------------------------------------------------------------------------

class DepthRules : public ::testing::Test {
protected:
    void SetUp() override {
        team_ = static_cast<TeamRecord*>(GM_ALLOC(sizeof(TeamRecord)));
        make_team(team_, 50, 40);
        // depth_state is global and holds pointers to players, so it is cleared before the grid is
        // filled from the new record.
        depth_state = DepthState{};
        depth_fill_grid(team_);
    }
    void TearDown() override { GM_FREE(team_); }
    // The player at a depth of the current position.
    PlayerRecord* at(int32_t row) { return depth_state.grid.player[depth_state.position][row]; }
    // Reads the depth from the player's record, so a change shows at once, whereas at() reads the
    // grid and needs a depth_refresh first.
    int32_t depth_of(PlayerRecord* p) {
        return statdb_depth_at_position(DEPTH_UNITS[depth_state.unit].spot[depth_state.position].position, p);
    }
    // Activates the player of a row and chooses action i (counted from the end when negative:
    // -1 "Remove", -2 "Insert...").
    int32_t act(int32_t row, int32_t i) {
        depth_state.row = int16_t(row);
        // The action works on the selected player, so the row and the selection are set together
        // before the list is built.
        depth_state.selected = at(row);
        const int32_t entries = depth_fill_action_list(team_, depth_state.position);
        // The list holds the position's players and then the two commands. With five players there
        // are seven entries, so -1 becomes 6, "Remove", and -2 becomes 5, "Insert...".
        return depth_apply_action(team_, i < 0 ? entries + i : i);
    }
    TeamRecord* team_ = nullptr;
};

TEST_F(DepthRules, ActionsOnAPosition) {
    // Offence spot 0 holds the receivers: 40 players round eight positions give five each.
    ASSERT_EQ(DEPTH_UNITS[0].spot[0].position, POS_WR);
    depth_select_position(0);
    ASSERT_EQ(depth_state.grid.count[0], 5);
    EXPECT_EQ(depth_state.selected, at(0));
    EXPECT_EQ(depth_state.row, 0);

    // The starter swapped with the third: depths 1 and 3 change hands.
    PlayerRecord* starter = at(0);
    PlayerRecord* third = at(2);
    // Entry 2 of the action list is the third player, who changes places with the starter in row
    // 0.
    EXPECT_EQ(act(0, 2), DEPTH_DONE);
    EXPECT_EQ(depth_of(starter), 3);
    EXPECT_EQ(depth_of(third), 1);
    // The records have changed but the grid has not, so it is rebuilt before at() is used again.
    depth_refresh(team_);
    EXPECT_EQ(at(0), third);

    // Choosing the activated player's own row changes nothing.
    EXPECT_EQ(act(1, 1), DEPTH_DONE);
    depth_refresh(team_);
    // The first starter is still third, where the swap put him.
    EXPECT_EQ(at(2), starter);

    // Inserting at row 0 makes a starter of a player from elsewhere and moves everyone down.
    PlayerRecord* back = &team_->slot[1];  // a halfback
    ASSERT_EQ(back->pos[0].position, POS_HB);
    // This step moves nobody. It leaves the row and selection in depth_state for
    // depth_insert_player, once a player has been chosen.
    EXPECT_EQ(act(0, -2), DEPTH_CHOOSE);
    depth_insert_player(team_, back);
    depth_refresh(team_);
    EXPECT_EQ(at(0), back);
    EXPECT_EQ(depth_of(back), 1);
    // The former starter has gone from 1 to 2, and the position has one player more, six.
    EXPECT_EQ(depth_of(third), 2);
    EXPECT_EQ(depth_state.grid.count[0], 6);
    // The halfbacks he left close up behind him.
    PlayerRecord* backs[TEAM_SLOTS];
    // The inserted player was the first of five halfbacks. He has given that position up, and the
    // other four must run from 1 to 4.
    ASSERT_EQ(statdb_players_at_position(team_, POS_HB, backs), 4);
    for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(statdb_depth_at_position(POS_HB, backs[k]), k + 1);

    // Removing a player: he leaves the position and lands after the last depth of his best one.
    PlayerRecord* removed = at(1);
    EXPECT_EQ(act(1, -1), DEPTH_DONE);
    const int32_t best = statdb_best_position(removed);
    // A player's pos array has one entry per unit, so the position he falls back to is found at
    // the index of its unit.
    EXPECT_EQ(removed->pos[position_unit(best)].position, best);
    EXPECT_EQ(statdb_depth_at_position(best, removed), last_depth(team_, best));
    depth_refresh(team_);
    EXPECT_TRUE(depths_in_order(team_));
    // If receiver is his best position he lands there again, at the end, so his absence is checked
    // only when it is some other one.
    for (int32_t r = 0; r < depth_state.grid.count[0]; ++r)
        if (best != POS_WR) {
            EXPECT_NE(at(r), removed);
        }
}

TEST_F(DepthRules, RefusalsAndTheFifteenShown) {
    struct Case {
        int32_t players;
        int32_t action;  // from the end: 1 remove, 2 insert
        int32_t outcome;
    };
    // The last player of a position cannot be removed, and fifteen already fill it against an
    // insertion: 14 still leads to the choice, 15 and 20 do not.
    for (const Case& c : {Case{1, 1, DEPTH_ONLY_PLAYER}, Case{2, 1, DEPTH_DONE}, Case{15, 2, DEPTH_FULL},
                          Case{14, 2, DEPTH_CHOOSE}, Case{20, 2, DEPTH_FULL}}) {
        make_team(team_, 50, c.players, POS_QB);
        // The old grid points into the record just refilled, so the state is cleared and built
        // anew for each case.
        depth_state = DepthState{};
        depth_fill_grid(team_);
        depth_select_position(5);  // the quarterbacks
        ASSERT_EQ(DEPTH_UNITS[0].spot[5].position, POS_QB);
        EXPECT_EQ(depth_state.grid.count[5], c.players < 15 ? c.players : 15);
        const int32_t entries = depth_fill_action_list(team_, 5);
        // The action list is not cut at fifteen: 20 players give 22 entries, although the grid
        // shows 15.
        EXPECT_EQ(entries, c.players + 2);
        // A copy, to show that a refusal, or an insertion still waiting for its player, leaves the
        // starter's record as it was.
        PlayerRecord kept = *at(0);
        EXPECT_EQ(act(0, entries - c.action), c.outcome) << c.players;
        if (c.outcome != DEPTH_DONE) {
            EXPECT_EQ(std::memcmp(&kept, at(0), sizeof kept), 0);
        }
    }
    // A player beyond the fifteen shown takes the activated row's place.
    PlayerRecord* deep = depth_state.actions[18];
    PlayerRecord* second = at(1);
    // The record is still the last case's, with twenty quarterbacks, and entry 18 is the
    // nineteenth. Unlike a swap within the rows shown, this sends the activated player out of the
    // position altogether, so his depth reads 0.
    EXPECT_EQ(act(1, 18), DEPTH_DONE);
    EXPECT_EQ(statdb_depth_at_position(POS_QB, deep), 2);
    EXPECT_EQ(statdb_depth_at_position(POS_QB, second), 0);
}

TEST_F(DepthRules, UnitsAndNames) {
    // Unit 0 is already shown, so the switch reports false and the grid keeps its receivers.
    EXPECT_FALSE(depth_switch_unit(team_, 0));
    EXPECT_EQ(depth_state.grid.count[0], 5);
    EXPECT_TRUE(depth_switch_unit(team_, 1));
    EXPECT_EQ(depth_state.unit, 1);
    // A new unit starts without a selected player, since the old selection belongs to the previous
    // grid.
    EXPECT_EQ(depth_state.selected, nullptr);
    EXPECT_EQ(depth_state.grid.count[0], 0);  // the team holds no defence
    EXPECT_STREQ(DEPTH_POSITION_NAMES[POS_OT], "Tackles");
    EXPECT_STREQ(DEPTH_POSITION_NAMES[POS_DT], "Tackles");
    EXPECT_STREQ(DEPTH_POSITION_NAMES[POS_KR], "Kick Returners");
    int32_t seen = 0;
    // The spots of the units together must number as many as the positions, so that no position is
    // missing from the chart.
    for (const DepthUnit& u : DEPTH_UNITS) seen += u.count;
    EXPECT_EQ(seen, POSITION_COUNT);
}

// --- the screens on the kit's art -----------------------------------------------------------------

class TradeDepthScreens : public ScreenRun {
protected:
    void SetUp() override {
        ScreenRun::SetUp();
        // The fixture owns the background; the global only borrows its address and is cleared in
        // TearDown.
        background_.assign(640 * 480, 0);
        background_buffer = background_.data();
        league_with_files(3);
        league_selected_slot = 2;
        league_selected_team = int16_t(league_slots[2].team);
        // Gives the selected team an owner, so that it may offer more players than it gets without
        // refusing the trade itself.
        std::strcpy(league_slots[2].owner_name, "ANNE");
        // Must follow league_with_files, which provides the file read here.
        statdb_alloc_read_team(&selected_team_record, league_selected_team);
        font_load("front\\font\\FONT16.FNT", 0);
        font_load("front\\font\\FONT16B.FNT", 1);
        font_load("front\\font\\FONT18.FNT", 2);
        font_load("front\\font\\FONT12B.FNT", 3);
        // Slots 4 to 7 share one font, so that the eight slots 0 to 7 are filled.
        for (int32_t slot = 4; slot < 8; ++slot) font_load("front\\font\\FONT12.FNT", slot);
    }
    void TearDown() override {
        font_free_all();
        statdb_free_team(&selected_team_record);
        background_buffer = nullptr;
        ScreenRun::TearDown();
    }
    static hl::Frame frame() {
        hl::Frame f;
        f.width = SCREEN_WIDTH;
        f.height = SCREEN_HEIGHT;
        f.pixels.assign(display_state.work_buffer, display_state.work_buffer + WORK_BUFFER_BYTES);
        for (int i = 0; i < 256; ++i) {
            const PaletteEntry& p = display_state.palette[i];
            // Packs the colour as opaque alpha, red, green and blue, from the top byte down: pure
            // red becomes 0xFFFF0000.
            f.lut[i] = 0xFF000000u | uint32_t(p.red) << 16 | uint32_t(p.green) << 8 | p.blue;
        }
        return f;
    }
    // The frame just before each key goes down, written out for a person to look at.
    std::function<void()> shots(const char* prefix) {
        return [this, prefix] {
            hl::write_png(frame(), std::string(GM_BIN_DIR) + "/" + prefix + "-" + std::to_string(shot_++) + ".png");
        };
    }
    std::vector<uint8_t> background_;
    int shot_ = 0;
};

TEST_F(TradeDepthScreens, TradeOffersBothSidesAndMovesThePlayers) {
    // The selected team has slot 2, so side 1 opens with the first other team, that of slot 0.
    const int32_t other = league_slots[0].team;
    TeamRecord* before = nullptr;
    // A separate copy of the other team from before the trade, to compare with afterwards.
    ASSERT_TRUE(statdb_alloc_read_team(&before, other));
    PlayerRecord* qbs0[150];
    PlayerRecord* qbs1[150];
    ASSERT_GE(rostlog_group_players(selected_team_record, 0, qbs0), 2);
    ASSERT_GE(rostlog_group_players(before, 0, qbs1), 1);
    // Ids are kept instead of pointers, because the trade rewrites the records and the results are
    // looked up in newly read ones.
    const uint32_t given[2] = {qbs0[0]->id, qbs0[1]->id};
    const uint32_t got = qbs1[0]->id;
    std::vector<int16_t> meters;
    int32_t widths[3] = {};
    // Up into side 1's list, offer its first quarterback; Right twice to side 0's list, offer two;
    // Escape to the bar, Right to Trade, Enter, and Yes.
    const int16_t r = run_screen(
        12,
        {KEY_WAIT, KEY_UP, KEY_ENTER, KEY_RIGHT, KEY_RIGHT, KEY_ENTER, KEY_DOWN, KEY_ENTER, KEY_ESC, KEY_RIGHT,
         KEY_ENTER, KEY_ENTER, KEY_WAIT, KEY_WAIT, KEY_QUIT},
        [&] {
            // Records the meter while the screen runs, since its movement cannot be seen in the
            // final state.
            meters.push_back(trade_meter_index);
            // The pictures the screen addresses by slot: a meter, the chooser, the message box.
            int32_t h = 0;
            pcfluff_picture_info(7, &widths[0], &h);
            pcfluff_picture_info(14, &widths[1], &h);
            pcfluff_picture_info(17, &widths[2], &h);
        },
        shots("trade"));
    EXPECT_EQ(widths[0], 176);
    EXPECT_EQ(widths[1], 180);
    EXPECT_EQ(widths[2], 360);
    EXPECT_EQ(r, 2);
    // Leaving the screen must free side 1's record and clear the pointer. The selected team's
    // record stays with the fixture.
    EXPECT_EQ(trade_side_record[1], nullptr);
    TeamRecord* files[2] = {};
    ASSERT_TRUE(statdb_alloc_read_team(&files[0], league_selected_team));
    ASSERT_TRUE(statdb_alloc_read_team(&files[1], other));
    for (uint32_t id : given) {
        EXPECT_EQ(find(files[0], id), nullptr) << id;
        EXPECT_NE(find(files[1], id), nullptr) << id;
    }
    EXPECT_TRUE(depths_in_order(before));
    EXPECT_TRUE(depths_in_order(files[0]));
    EXPECT_TRUE(depths_in_order(files[1]));
    EXPECT_EQ(find(files[1], got), nullptr);
    ASSERT_NE(find(files[0], got), nullptr);
    EXPECT_STREQ(find(files[0], got)->last_name, find(before, got)->last_name);
    bool moved = false;
    // The offers were uneven, two players for one, so the meter must have left its level position
    // 3 at some point.
    for (int16_t m : meters) moved = moved || m != 3;
    EXPECT_TRUE(moved);
    for (TeamRecord*& f : files) statdb_free_team(&f);
    statdb_free_team(&before);
}

TEST_F(TradeDepthScreens, ChooseTeamMakesTheChosenTeamSideOne) {
    // Enter on "Choose Team", Down to the second row (slot 1: slot 2 is the selected one), Enter;
    // then back.
    const int16_t r = run_screen(
        12, {KEY_WAIT, KEY_ENTER, KEY_DOWN, KEY_ENTER, KEY_WAIT, KEY_RIGHT, KEY_RIGHT, KEY_ENTER, KEY_WAIT, KEY_QUIT},
        nullptr, shots("chooser"));
    EXPECT_EQ(r, 2);
    // The team chosen remains set after the screen has closed, although its record is gone.
    EXPECT_EQ(trade_side_team[1], league_slots[1].team);
    EXPECT_EQ(trade_side_record[1], nullptr);
}

TEST_F(TradeDepthScreens, SideOnesRecordIsFreedOnEveryWayOut) {
    struct Case {
        const char* way;
        std::vector<uint32_t> keys;
        int16_t result;
    };
    // The three ways out are quitting at once, going back by Escape, and going back after asking
    // for a trade with nothing offered.
    for (const Case& c :
         {Case{"quit", {KEY_WAIT, KEY_QUIT}, 2}, Case{"back", {KEY_WAIT, KEY_ESC, KEY_WAIT, KEY_QUIT}, 2},
          Case{"refused trade, then back",
               {KEY_WAIT, KEY_RIGHT, KEY_ENTER, KEY_ENTER, KEY_RIGHT, KEY_ENTER, KEY_WAIT, KEY_QUIT},
               2}}) {
        // Counted after the fixture's own allocations, so any difference at the end comes from the
        // screen.
        const int32_t blocks = heap_stats().allocated_blocks;
        EXPECT_EQ(run_screen(12, c.keys), c.result) << c.way;
        EXPECT_EQ(trade_side_record[1], nullptr) << c.way;
        // Pictures may stay loaded after the screen ends. They are freed first, so that a block
        // left over would be something else, such as side 1's record.
        pcfluff_free_all_pictures();
        EXPECT_EQ(heap_stats().allocated_blocks, blocks) << c.way;
    }
}

TEST_F(TradeDepthScreens, DepthChartSwapsStartersInEachUnitAndWritesTheFile) {
    // Each unit's first position: its starter and the player he is swapped with, the third (or
    // the second where only two play it).
    PlayerRecord* list[TEAM_SLOTS];
    uint32_t starter[3] = {}, other[3] = {};
    int32_t downs[3] = {};
    for (int32_t u = 0; u < 3; ++u) {
        const int32_t pos = DEPTH_UNITS[u].spot[0].position;
        const int32_t n = statdb_players_at_position(selected_team_record, pos, list);
        ASSERT_GE(n, 2) << u;
        // Number of Downs from the starter to the player he is swapped with.
        downs[u] = n >= 3 ? 2 : 1;
        // Ids again, because list is filled anew for each unit and the screen changes the records.
        starter[u] = list[0]->id;
        other[u] = list[downs[u]]->id;
    }
    // Each unit: Up to the hot spots, Enter on the first position, Enter on its starter, Down to
    // the other player and Enter (swap), Escape twice to the bar, Right to the next unit's
    // button; Back at the end.
    std::vector<uint32_t> keys = {KEY_WAIT};
    for (int32_t unit = 0; unit < 3; ++unit) {
        // The chart opens on unit 0, so only the later units need their button pressed.
        if (unit > 0) keys.insert(keys.end(), {KEY_RIGHT, KEY_ENTER});
        keys.insert(keys.end(), {KEY_UP, KEY_ENTER, KEY_ENTER});
        // The action list opens on the starter himself, so two Downs reach the third player and
        // one the second.
        keys.insert(keys.end(), size_t(downs[unit]), KEY_DOWN);
        keys.insert(keys.end(), {KEY_ENTER, KEY_ESC, KEY_ESC});
    }
    keys.insert(keys.end(), {KEY_RIGHT, KEY_ENTER, KEY_WAIT, KEY_WAIT, KEY_QUIT});
    // The pictures the screen addresses by slot: the insert chooser's panel and the message box.
    int32_t chooser_w = 0, message_w = 0, h = 0;
    const int16_t r = run_screen(
        10, keys,
        [&] {
            pcfluff_picture_info(8, &chooser_w, &h);
            pcfluff_picture_info(16, &message_w, &h);
        },
        shots("depth"));
    EXPECT_EQ(chooser_w, 312);
    EXPECT_EQ(message_w, 360);
    EXPECT_EQ(r, 3);
    TeamRecord* file = nullptr;
    // Read from the file, which shows that leaving the chart has saved the swaps of the three
    // units together.
    ASSERT_TRUE(statdb_alloc_read_team(&file, league_selected_team));
    for (int32_t u = 0; u < 3; ++u) {
        const int32_t pos = DEPTH_UNITS[u].spot[0].position;
        EXPECT_EQ(statdb_depth_at_position(pos, find(file, other[u])), 1) << u;
        // The starter takes the other player's old depth: 3 after two Downs, 2 after one.
        EXPECT_EQ(statdb_depth_at_position(pos, find(file, starter[u])), downs[u] + 1) << u;
    }
    statdb_free_team(&file);
}

}  // namespace
