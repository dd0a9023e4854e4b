// Fatigue, rest, injuries and the injury notice of the two in-game teams.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>

#include "leaguedb/fatigue.h"
#include "leaguedb/ingame.h"
#include "leaguedb/season.h"
#include "platform/random.h"
#include "platform/timer.h"
#include "playfile/playfile.h"

namespace {

// The match values the rules read and write, as the engine links them.
struct MatchValues {
    int32_t game_type = 0, era = 3, owner = 6, sim = 0, offence_start = 0;
    int32_t slot_type[ON_FIELD] = {};
    char text[INJURY_NOTICE_TEXT] = {};
    int32_t shown = 0, away = 0, timer = 0, armed = 0, period_start = 0;
};

class Fatigue : public ::testing::Test {
protected:
    void SetUp() override {
        saved_prefs_ = statdb_prefs;
        std::memset(&statdb_prefs, 0, sizeof statdb_prefs);
        link_.game_type = &v_.game_type;
        link_.era = &v_.era;
        link_.home_playbook_owner = link_.away_playbook_owner = &v_.owner;
        link_.sim_mode = &v_.sim;
        link_.off_slot_type = v_.slot_type;
        link_.offence_start_index = &v_.offence_start;
        link_.injury_notice_text = v_.text;
        link_.injury_notice_shown = &v_.shown;
        link_.injury_notice_away = &v_.away;
        link_.injury_notice_timer = &v_.timer;
        link_.injury_notice_armed = &v_.armed;
        link_.period_start_lineup = &v_.period_start;
        playerdb_set_match_link(&link_);
        for (InGameTeam& t : Teams) clear(t);
        Teams[0].Off = Teams[1].Def = 1;
    }
    void TearDown() override {
        playerdb_set_match_link(nullptr);
        statdb_prefs = saved_prefs_;
    }
    static void clear(InGameTeam& t) {
        std::memset(&t, 0, sizeof t);
        for (int32_t& s : t.on_field) s = -1;
        t.Captain = -1;
    }
    // Adds a player holding a position at a depth; every rating the same.
    static InGamePlayer& add(InGameTeam& t, int32_t pos, int32_t depth, int32_t rating, int32_t fatigue = 0) {
        const int32_t n = t.player_count++;
        InGamePlayer& p = t.players[n];
        std::memset(&p, 0, sizeof p);
        p.id = uint32_t(1000 + n);
        p.index = n;
        p.weight = 220;
        p.jersey = 10 + n;
        for (int32_t& a : p.attr) a = rating;
        for (int32_t& k : p.kick) k = rating;
        p.fatigue = fatigue;
        for (int32_t u = 0; u < 3; ++u) p.pos[u] = -1;
        p.pos[position_unit(pos)] = pos;
        p.depth[position_unit(pos)] = depth;
        t.position_count[pos] += 1;
        return p;
    }

    MatchValues v_;
    PlayerdbMatchLink link_{};
    Preferences saved_prefs_{};
};

TEST_F(Fatigue, GainsByPlayerTypeCapAt100AndTheBenchRecoversToZero) {
    statdb_prefs.w[PREF_HOME_COACH + 4] = 1;  // home Fatigue on, away off
    InGameTeam& home = Teams[0];
    InGamePlayer& te = add(home, POS_TE, 1, 50, 95);
    InGamePlayer& center = add(home, POS_C, 1, 50, 30);
    InGamePlayer& bench = add(home, POS_HB, 2, 50, 4);
    InGamePlayer& rested = add(home, POS_HB, 3, 50, 15);
    home.on_field[0] = te.index;
    home.on_field[1] = center.index;
    // Slot 2 onwards stay empty (-1): nobody to tire there.
    v_.slot_type[0] = PTYPE_TE;
    v_.slot_type[1] = PTYPE_C;
    v_.slot_type[2] = PTYPE_HB;
    InGameTeam& away = Teams[1];
    InGamePlayer& away_hb = add(away, POS_HB, 1, 50, 20);
    InGamePlayer& away_bench = add(away, POS_FB, 1, 50, 20);
    away.on_field[0] = away_hb.index;

    playerdb_update_fatigue();
    EXPECT_EQ(te.fatigue, 100);  // 95 + 16, capped
    EXPECT_EQ(center.fatigue, 30);
    EXPECT_EQ(bench.fatigue, 0);  // 4 - 10, not below 0
    EXPECT_EQ(rested.fatigue, 5);
    EXPECT_EQ(away_hb.fatigue, 20);     // the away Fatigue preference is off
    EXPECT_EQ(away_bench.fatigue, 10);  // but the bench still recovers

    v_.sim = 1;
    playerdb_update_fatigue();
    EXPECT_EQ(te.fatigue, 100);
    EXPECT_EQ(rested.fatigue, 5);
    EXPECT_EQ(away_bench.fatigue, 10);

    EXPECT_EQ(playerdb_fatigue_gain(PTYPE_CB), 16);
    EXPECT_EQ(playerdb_fatigue_gain(8), 0);  // no such type
    EXPECT_EQ(playerdb_fatigue_gain(-1), 0);

    playerdb_clear_fatigue();
    EXPECT_EQ(te.fatigue, 0);
    EXPECT_EQ(away_hb.fatigue, 0);
}

TEST_F(Fatigue, SubstitutionThresholdByEra) {
    InGameTeam& home = Teams[0];
    InGamePlayer& tired = add(home, POS_HB, 1, 50);
    add(home, POS_HB, 2, 90);
    home.on_field[0] = tired.index;
    struct Case {
        int32_t era, fatigue, expected;
    };
    for (const Case& c : {Case{0, 24, 0}, Case{0, 25, 1}, Case{3, 9, 0}, Case{3, 10, 1}, Case{3, 100, 1}}) {
        v_.era = c.era;
        tired.fatigue = c.fatigue;
        EXPECT_EQ(playerdb_should_substitute(&tired, &home, POS_HB), c.expected) << c.era << " " << c.fatigue;
    }
    // A rested team-mate of equal ratings replaces one tired by 50; below the threshold nobody does.
    InGameTeam& away = Teams[1];
    InGamePlayer& a = add(away, POS_LB, 1, 60, 50);
    InGamePlayer& b = add(away, POS_LB, 2, 60, 0);
    away.on_field[0] = a.index;
    v_.era = 3;
    EXPECT_EQ(playerdb_should_substitute(&a, &away, POS_LB), 1);
    a.fatigue = 9;
    EXPECT_EQ(playerdb_should_substitute(&a, &away, POS_LB), 0);
    a.fatigue = 50;
    b.weeks_out = 1;  // injured substitutes do not count
    EXPECT_EQ(playerdb_should_substitute(&a, &away, POS_LB), 0);
    EXPECT_EQ(playerdb_should_substitute(nullptr, &away, POS_LB), 0);
}

TEST_F(Fatigue, InjuriesGoToTheRightTeamAndRaiseTheNotice) {
    InGameTeam& home = Teams[0];
    InGameTeam& away = Teams[1];
    add(home, POS_QB, 1, 50);
    InGamePlayer& hb = add(home, POS_HB, 1, 50);
    add(away, POS_LB, 1, 50);
    InGamePlayer& lb = add(away, POS_LB, 2, 50);

    // Home on offence, objects 0-10: the halfback's copy stands as object 3.
    InGamePlayer copy = hb;
    playerdb_injure_player(&copy, 6, 3);
    EXPECT_EQ(hb.injury[0], 6);
    EXPECT_EQ(hb.injury_plays[0], 1);  // a concussion: exactly one play
    EXPECT_EQ(hb.weeks_out, 0);
    EXPECT_TRUE(playerdb_is_injured(&hb));
    EXPECT_EQ(v_.shown, 1);
    EXPECT_EQ(v_.away, 0);
    EXPECT_STREQ(v_.text, "Injury to #11 (Concussion)");
    playerdb_tick_injuries(0);
    EXPECT_EQ(hb.injury[0], 0);
    EXPECT_FALSE(playerdb_is_injured(&hb));

    // The away team has the ball, objects 11-21: object 14 is on offence, so the team whose Off
    // flag is set; object 2 is on defence.
    std::swap(home.Off, home.Def);
    std::swap(away.Off, away.Def);
    v_.offence_start = 11;
    InGamePlayer lb_copy = lb;
    playerdb_injure_player(&lb_copy, 0, 14);  // kind 0 changes nothing but the notice
    EXPECT_EQ(lb.injury[0], 0);
    EXPECT_EQ(v_.away, 1);
    EXPECT_STREQ(v_.text, "Injury to #11 (Hand)");
    playerdb_injure_player(&copy, 19, 2);  // "Neck": 6-19 plays
    EXPECT_EQ(hb.injury[0], 19);
    EXPECT_GE(hb.injury_plays[0], 6);
    EXPECT_LE(hb.injury_plays[0], 19);
    EXPECT_EQ(v_.away, 0);

    // A player who is not on the roster (the stand-in) is only announced.
    InGamePlayer stranger = hb;
    stranger.index = -1;
    playerdb_injure_player(&stranger, 3, 2);
    EXPECT_EQ(hb.injury[1], 0);
    playerdb_injure_player(&copy, 30, 2);  // no such kind
    playerdb_injure_player(&copy, -1, 2);
    EXPECT_EQ(hb.injury[1], 0);
}

TEST_F(Fatigue, InjurySlotsCountDownAndAFourthOnlyRaisesWeeks) {
    InGamePlayer& p = add(Teams[0], POS_WR, 1, 50);
    playerdb_add_injury(&p, 3, 2, 0);
    playerdb_add_injury(&p, 9, 1, 0);
    playerdb_add_injury(&p, 17, 3, 1);
    playerdb_add_injury(&p, 21, 5, 4);  // no free slot
    EXPECT_EQ(p.weeks_out, 4);
    EXPECT_EQ(p.injury[0], 3);
    EXPECT_EQ(p.injury[1], 9);
    EXPECT_EQ(p.injury[2], 17);
    playerdb_add_injury(&p, 1, 1, 2);  // fewer weeks do not lower them
    EXPECT_EQ(p.weeks_out, 4);

    playerdb_tick_injuries(0);
    EXPECT_EQ(p.injury_plays[0], 1);
    EXPECT_EQ(p.injury[1], 0);  // the one-play injury is over
    EXPECT_EQ(p.injury_plays[2], 2);
    playerdb_tick_injuries(0);
    EXPECT_EQ(p.injury[0], 0);

    // An injury drawn with no plays out: with weeks out it stays as the record of the injury; with
    // none it holds nothing and does not keep its slot for ever.
    InGamePlayer& q = add(Teams[1], POS_CB, 1, 50);
    playerdb_add_injury(&q, 12, 0, 3);
    playerdb_tick_injuries(0);
    EXPECT_EQ(q.injury[0], 12);
    EXPECT_TRUE(playerdb_is_injured(&q));
    q.weeks_out = 0;
    playerdb_tick_injuries(0);
    EXPECT_EQ(q.injury[0], 0);
    EXPECT_FALSE(playerdb_is_injured(&q));
}

TEST_F(Fatigue, PeriodEndClearsThePeriodMarksAndTheFieldLists) {
    InGamePlayer& p = add(Teams[0], POS_QB, 1, 50);
    p.PlayedThisPeriod = 1;
    p.LeftThisPeriod = 1;
    Teams[0].on_field[0] = 0;
    Teams[1].on_field[4] = 7;
    playerdb_tick_injuries(1);
    EXPECT_EQ(p.PlayedThisPeriod, 0);
    EXPECT_EQ(p.LeftThisPeriod, 0);
    EXPECT_EQ(Teams[0].on_field[0], -1);
    EXPECT_EQ(Teams[1].on_field[4], -1);
    EXPECT_EQ(v_.period_start, 1);
}

TEST_F(Fatigue, TheNoticeStaysUpTwoAndAHalfSeconds) {
    const int32_t saved_dt = DT;
    DT = 0x8000;  // half a second a frame
    v_.armed = 1;
    v_.shown = 1;
    for (int32_t frame = 1; frame <= 4; ++frame) {
        playerdb_time_injury_message();
        EXPECT_EQ(v_.shown, 1) << frame;
        EXPECT_EQ(v_.timer, frame * 0x8000);
    }
    playerdb_time_injury_message();  // 2.5 s
    EXPECT_EQ(v_.shown, 0);
    EXPECT_EQ(v_.timer, 0);
    EXPECT_EQ(v_.armed, 1);
    playerdb_time_injury_message();  // nothing up: the timer disarms
    EXPECT_EQ(v_.armed, 0);
    v_.shown = 1;
    playerdb_time_injury_message();  // not armed: nothing runs
    EXPECT_EQ(v_.timer, 0);
    DT = saved_dt;
}

}  // namespace
