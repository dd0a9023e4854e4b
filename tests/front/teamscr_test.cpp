// The Team Screen's texts and ownership: the schedule block with its results, the news line's
// items, buying, selling and undoing a purchase.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "front/league_model.h"
#include "front/teamscr.h"
#include "leaguedb/season.h"
#include "leaguedb/teamfile.h"
#include "platform/fileio.h"
#include "tests/common/temp_dir.h"
#include "tests/front/league_state.h"

namespace {

using gmtest::game_at;

// The cast matters because toupper is undefined for a negative char value other than EOF.
std::string upper(const char* s) {
    std::string out(s);
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

const char* nick(int32_t team) { return league_catalog_entry(team)->nickname; }

// Starts each test from a new era 3 league with an empty schedule and no owners, so that the games
// and purchases a test makes are the only ones it sees. The teams of the first three league slots
// serve as the subject, t_, and two opponents, u_ and v_.
class TeamScreenRules : public ::testing::Test {
protected:
    void SetUp() override {
        // The search path is shared by the whole program, so it is cleared before the data
        // directory goes on and again in TearDown.
        datapath_reset();
        datapath_push_root(GM_DATA_DIR "/");
        gmtest::fresh_league(3);
        for (ScheduleGame& g : season_schedule) g = ScheduleGame{NO_TEAM, NO_TEAM, 0, 0, GAME_STATE_NONE};
        t_ = league_slots[0].team;
        u_ = league_slots[1].team;
        v_ = league_slots[2].team;
        league_owner_count = 0;
        team_playoff_game = 0;
    }
    void TearDown() override { datapath_reset(); }
    gmtest::TempDir dir_;
    // Members are built in the order of their declaration, so dir_ must stand above this one for
    // its path to exist here.
    gmtest::CurrentDir here_{dir_.path()};
    int32_t t_ = 0, u_ = 0, v_ = 0;
};

TEST_F(TeamScreenRules, TheScheduleShowsOpponentsResultsAndTheTeamsScoreFirst) {
    game_at(0, 0) = {uint16_t(t_), uint16_t(u_), 24, 10, GAME_STATE_PLAYED};
    // Here t_ is the visiting side and loses 21 to 7, so its own score has to come first as
    // "7-21", with "at " before the opponent.
    game_at(1, 3) = {uint16_t(v_), uint16_t(t_), 21, 7, GAME_STATE_PLAYED};
    game_at(2, 1) = {uint16_t(t_), uint16_t(v_), 0, 0, GAME_STATE_TO_PLAY};
    game_at(3, 2) = {uint16_t(t_), NO_TEAM, 0, 0, GAME_STATE_NONE};
    // A game between two other teams: no text is expected from it.
    game_at(4, 0) = {uint16_t(u_), uint16_t(v_), 3, 0, GAME_STATE_PLAYED};
    ScheduleText texts[64];
    const int32_t n = teamscr_schedule_texts(t_, 2, texts, 64);
    struct Want {
        int16_t x, y;
        uint8_t colour;
        std::string text;
    };
    // Rows lie 14 apart, from 223 for the first week to 265 for the fourth. A visiting game puts
    // "at " at 120 and moves the opponent's name to 140. The third game has not been played, so it
    // gives a name without result or score.
    const std::vector<Want> want = {
        {120, 223, 9, upper(nick(u_))}, {240, 223, 1, "W"}, {285, 223, 1, "24-10"}, {120, 237, 9, "at "},
        {140, 237, 9, upper(nick(v_))}, {240, 237, 1, "L"}, {285, 237, 1, "7-21"},  {120, 251, 6, upper(nick(v_))},
        {140, 265, 1, "BYE"},
    };
    // Must stop the test on a mismatch, since the loop uses n to index want.
    ASSERT_EQ(n, int32_t(want.size()));
    for (int32_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts[i].x, want[size_t(i)].x);
        EXPECT_EQ(texts[i].y, want[size_t(i)].y);
        EXPECT_EQ(texts[i].colour, want[size_t(i)].colour);
        EXPECT_EQ(texts[i].text, want[size_t(i)].text);
    }
}

TEST_F(TeamScreenRules, LastWeeksResultPicksItsWordsByMarginWithTheKeptOffset) {
    // With week 1 current, last week's games are those of week 0, where the cases below put
    // theirs.
    league_format.w[FMT_WEEK] = 1;
    struct Case {
        int16_t home, away;
        const char* verb;
        const char* game;
    };
    // Offset 2: row 2 of each margin class.
    for (const Case& c : {Case{27, 10, "destroyed", "lopsided game"}, Case{17, 10, "beat", "close game"},
                          Case{16, 10, "squeaked by", "nail biter"}, Case{10, 16, "squeaked by", "nail biter"}}) {
        // The margins are 17, 7, 6 and 6: seven points still make a "close game", six a "nail
        // biter". The last case lets the visitors win.
        game_at(0, 4) = {uint16_t(t_), uint16_t(u_), c.home, c.away, GAME_STATE_PLAYED};
        // Done for each case, so that each text is built from the same state and the same offset.
        teamscr_reset_news(2);
        teamscr_build_news_text(0, nullptr);
        const bool home_won = c.home > c.away;
        // The winner's name and score come first wherever the game was played: 10 to 16 has to
        // read 16-10 with u_ in front. The two closing spaces belong to the text.
        const std::string expect = std::string("The ") + nick(home_won ? t_ : u_) + " " + c.verb + " the " +
                                   nick(home_won ? u_ : t_) + " " + std::to_string(home_won ? c.home : c.away) + "-" +
                                   std::to_string(home_won ? c.away : c.home) + " in a " + c.game + " last week  ";
        EXPECT_EQ(std::string(team_news.text), expect);
    }
    game_at(0, 4) = {uint16_t(t_), uint16_t(u_), 13, 13, GAME_STATE_PLAYED};
    teamscr_reset_news(0);
    teamscr_build_news_text(0, nullptr);
    EXPECT_EQ(std::string(team_news.text),
              std::string("The ") + nick(t_) + " and the " + nick(u_) + " tied 13-13 last week  ");
    game_at(0, 4) = {uint16_t(t_), NO_TEAM, 0, 0, GAME_STATE_NONE};
    // Built without another reset, and still the result item is expected: building a text must not
    // move the news on to the next item.
    teamscr_build_news_text(0, nullptr);
    EXPECT_EQ(std::string(team_news.text), std::string("The ") + nick(t_) + " had a bye last week  ");
}

TEST_F(TeamScreenRules, TheNewsLineCyclesResultStandingAndTheInjuredPlayers) {
    league_format.w[FMT_WEEK] = 0;
    auto team = std::make_unique<TeamRecord>();
    // Clears all slots first, so that those not filled below hold no id and no injury.
    std::memset(team.get(), 0, sizeof *team);
    const struct {
        int32_t slot, injury, weeks;
        const char* first;
        const char* last;
    } injured[] = {{4, 6, 3, "Ann", "Able"}, {9, 17, 5, "Bob", "Baker"}, {12, 3, 0, "Cy", "Healed"}};
    // Injury 6 has to read as a concussion and 17 as a knee injury. The third player has an injury
    // but no weeks left.
    for (const auto& i : injured) {
        PlayerRecord& p = team->slot[i.slot];
        p.id = uint32_t(i.slot + 1);
        p.injury = i.injury;
        p.weeks_out = i.weeks;
        std::strcpy(p.first_name, i.first);
        std::strcpy(p.last_name, i.last);
    }
    // The list counts three players, including the one with no weeks left, yet the texts expected
    // below pass him over.
    ASSERT_EQ(teamscr_build_injured_list(team.get()), 3);
    teamscr_reset_news(0);
    const std::string not_begun = "The 1997 season has not yet begun";
    const std::string standing = std::string("The ") + league_catalog_entry(t_)->full_name + " are currently 0-0-0  ";
    // The cycle is four items long, result, standing and two injured players, so item 4 shows the
    // text of item 0 again and item 6 that of item 2.
    const std::vector<std::string> want = {
        not_begun,
        standing,
        "Ann Able is currently out for 3 weeks with a concussion  ",
        "Bob Baker is currently out for 5 weeks with a knee injury  ",
        not_begun,
        standing,
        "Ann Able is currently out for 3 weeks with a concussion  ",
    };
    // The expected year 1997 is this offset counted from 1932.
    season_year_offset = 65;
    for (size_t k = 0; k < want.size(); ++k) {
        team_news.item = int32_t(k);
        teamscr_build_news_text(0, team.get());
        // Compares the beginning only, because the expected texts need not run to the end of the
        // line.
        EXPECT_EQ(std::string(team_news.text).substr(0, want[k].size()), want[k]) << k;
    }
}

TEST_F(TeamScreenRules, BuyingSellingAndUndoingMoveOwnersAndTheirPlaybooks) {
    // An empty name buys nothing, so the next purchase still gets owner number 0.
    EXPECT_FALSE(teamscr_buy_team(0, ""));
    ASSERT_TRUE(teamscr_buy_team(0, "JOHN SMITH"));
    EXPECT_EQ(league_slots[0].owner, 0);
    EXPECT_STREQ(league_slots[0].initials, "JS");
    EXPECT_STREQ(league_slots[0].owner_name, "JOHN SMITH");
    EXPECT_EQ(league_owner_count, 1);
    EXPECT_FALSE(teamscr_buy_team(0, "ANN LEE")) << "an owned team is not bought again";

    ASSERT_TRUE(teamscr_buy_team(1, "ANN"));
    ASSERT_TRUE(teamscr_buy_team(2, "CY DEE"));
    // A name of one word gives one initial, where "JOHN SMITH" gave two.
    EXPECT_STREQ(league_slots[1].initials, "A");
    // A pattern marks the playbook of owner 2, so that it can be recognised after the sale has
    // moved it.
    std::memset(&statdb_playbooks[2], 0x5A, sizeof statdb_playbooks[2]);
    // A copy, because the sale rearranges the table itself.
    const Playbook third = statdb_playbooks[2];

    // Owner numbers stay without gaps: when owner 1 leaves, owner 2 becomes owner 1 and his
    // playbook moves from entry 2 to entry 1. Owner 0, below the gap, keeps his number.
    teamscr_sell_team(1);
    EXPECT_EQ(league_slots[1].owner, -1);
    EXPECT_STREQ(league_slots[1].owner_name, "");
    EXPECT_EQ(league_slots[2].owner, 1);
    EXPECT_EQ(league_slots[0].owner, 0);
    EXPECT_EQ(std::memcmp(&statdb_playbooks[1], &third, sizeof third), 0);
    EXPECT_EQ(league_owner_count, 2);

    // A purchase undone in its pop-up frees its owner number at once.
    ASSERT_TRUE(teamscr_buy_team(3, "DAN EVE"));
    EXPECT_EQ(league_owner_count, 3);
    teamscr_undo_purchase(3);
    EXPECT_EQ(league_slots[3].owner, -1);
    EXPECT_STREQ(league_slots[3].owner_name, "");
    EXPECT_EQ(league_owner_count, 2);

    // Six owners at most.
    for (int32_t s = 4; s < 8; ++s) EXPECT_EQ(teamscr_buy_team(s, "X Y"), s < 8) << s;
    // Slots 0 and 2 still had their owners, and the four purchases above bring the count to six.
    EXPECT_EQ(league_owner_count, 6);
    EXPECT_FALSE(teamscr_buy_team(8, "SEVENTH OWNER"));
    EXPECT_EQ(league_slots[8].owner, -1);
}

// The first name is the team's own picture, with the id in two digits, and the second is shared by
// its era. Era 2 uses the 1950 directory but has its own shared picture, 1968. In the last case
// the trade style follows team 3's own era, 1932, although era 3 is passed.
TEST(TeamButton, NamesByEraAndStyle) {
    const struct {
        int32_t team, era, depth, trade;
        const char* first;
        const char* second;
    } cases[] = {
        {3, 0, 0, 0, "front\\logo\\button\\1932\\03.pcx", "front\\logo\\button\\1932\\1932.pcx"},
        {10, 1, 0, 0, "front\\logo\\button\\1950\\10.pcx", "front\\logo\\button\\1950\\1950.pcx"},
        {30, 2, 0, 0, "front\\logo\\button\\1950\\30.pcx", "front\\logo\\button\\1950\\1968.pcx"},
        {60, 3, 0, 0, "front\\logo\\button\\1997\\60.pcx", "front\\logo\\button\\1997\\1997.pcx"},
        {60, 3, 1, 0, "front\\logo\\button\\dept\\60.pcx", "front\\logo\\button\\dept\\1997.pcx"},
        {60, 3, 0, 1, "front\\logo\\button\\97tr\\60.pcx", "front\\logo\\button\\97tr\\1997.pcx"},
        {3, 3, 0, 1, "front\\logo\\button\\32tr\\03.pcx", "front\\logo\\button\\32tr\\1932.pcx"},
    };
    for (const auto& c : cases) {
        char first[64], second[64];
        // One size is passed for both buffers, so they must be equally long.
        teamscr_button_names(c.team, c.era, c.depth, c.trade, first, second, int32_t(sizeof first));
        EXPECT_STREQ(first, c.first);
        EXPECT_STREQ(second, c.second);
    }
}

}  // namespace
