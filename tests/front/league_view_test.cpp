/*
 * Draws the league table into a 640 by 480 buffer in memory and counts pixels of one colour in
 * small boxes, to show that names, shadows, initials, era tags and the pick land where they
 * should. Other tests drive the pick by key bits and by pointer position and check that both ways
 * agree on the slot. The pick is reached through the global league_pick, which the tests point at
 * a local variable, so it has to be cleared before the next test. The pictures are also saved as
 * PNG files for viewing, but only the pixel counts judge them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "front/front_end.h"
#include "front/league_model.h"
#include "front/pcfluff.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/font.h"
#include "platform/host/headless.h"
#include "tests/front/league_state.h"

namespace {

namespace hl = host::headless;
using gmtest::fresh_league;

// Differs from the colours that are counted (0 for the pick, 1 for text, 4 for shadow), so an
// untouched pixel never counts as drawn.
constexpr uint8_t BACKDROP = 2;

// Gives each test a blank work buffer and the two fonts, and afterwards clears the globals that
// point into the fixture or into the test's own locals.
class LeagueView : public ::testing::Test {
protected:
    void SetUp() override {
        // Sized before data() is taken below, since assign may move the storage.
        screen.assign(WORK_BUFFER_BYTES, BACKDROP);
        display_state = DisplayState{};
        display_state.work_buffer = screen.data();
        pcfluff_set_origin(0, 0);
        current_screen = 3;
        // Drops the roots of earlier tests, so the fonts are looked up from the data directory
        // alone.
        datapath_reset();
        datapath_push_root(GM_DATA_DIR "/");
        font_load("front\\font\\FONT12B.FNT", 3);
        font_load("front\\font\\FONT12.FNT", 4);
        ASSERT_NE(FontSlots[3], nullptr);
        ASSERT_NE(FontSlots[4], nullptr);
    }
    void TearDown() override {
        font_free_all();
        display_state = DisplayState{};
        league_pick = nullptr;
        league_pick_right = 0;
        current_screen = 0;
    }
    // Writes the work buffer as a picture: the shadow colour dark, the text white, the pick's
    // colour yellow on a green backdrop.
    void save(const std::string& name) const {
        hl::Frame f;
        f.width = 640;
        f.height = 480;
        f.pixels = screen;
        // Grey for every colour not named below, so an unexpected one stands out in the picture.
        for (uint32_t& c : f.lut) c = 0xFF404040;
        f.lut[0] = 0xFFFFE040;
        f.lut[1] = 0xFFF0F0F0;
        f.lut[BACKDROP] = 0xFF1E5A32;
        f.lut[4] = 0xFF101010;
        EXPECT_TRUE(hl::write_png(f, std::string(GM_BIN_DIR) + "/" + name));
    }
    // Counts the pixels of one colour in a box; x1 and y1 lie just outside it. Nothing is clipped,
    // so the box must stay within 640 by 480.
    int32_t count(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t colour) const {
        int32_t n = 0;
        for (int32_t y = y0; y < y1; ++y) {
            for (int32_t x = x0; x < x1; ++x) n += screen[size_t(y * 640 + x)] == colour;
        }
        return n;
    }
    // Fills in place, so the work buffer pointer set in SetUp stays valid.
    void clear() { std::fill(screen.begin(), screen.end(), BACKDROP); }
    std::vector<uint8_t> screen;
};

// Each era's table as Season Play draws it (full names), and as Continue Season draws it
// (nicknames), with rows 14 pixels apart below each division's heading.
TEST_F(LeagueView, EachErasTableIsDrawnInTwoColumns) {
    for (int32_t era = 0; era < ERA_COUNT; ++era) {
        fresh_league(era);
        clear();
        const int16_t x = league_format.w[FMT_TABLE_X], y = league_format.w[FMT_TABLE_Y];
        season_draw_league_table(x, y, league_format.w[FMT_SECOND_COLUMN_FULL], 1);
        save("league_table_" + std::to_string(era) + ".png");
        const int32_t half = league_live_slots() / 2;
        const int32_t per_division = league_format.w[FMT_TEAMS_PER_DIVISION];
        for (int32_t column = 0; column < 2; ++column) {
            // The second column's offset is added to a base of 420, not to the first column's 110.
            const int32_t name_x = column == 0 ? x + 110 : x + league_format.w[FMT_SECOND_COLUMN_FULL] + 420;
            for (int32_t row = 0; row < half; ++row) {
                // Rows beyond the last full division stay in the last block. With one block, as in
                // era 1, every row gets 0.
                const int32_t d = std::min(row / per_division, int32_t(league_table_blocks) - 1);
                // Each division adds a heading line above its rows, hence d + 1. The first row is
                // at y + 14 + 129 = y + 143. In era 2 the third division sits another 10 * 2 = 20
                // pixels lower.
                const int32_t top = y + 14 * (row + d + 1) + 129 + (d == 2 ? 10 * league_third_division_gap : 0);
                // The right column's slots follow the left's: in era 2, column 1 row 4 is slot 15
                // + 4 = 19, a placeholder.
                const bool placeholder = !league_is_real_team(league_slots[column * half + row].team);
                const int32_t white = count(name_x, top, name_x + 120, top + 12, 1);
                if (placeholder) {
                    EXPECT_EQ(white, 0) << era << " row " << row;
                } else {
                    EXPECT_GT(white, 20) << era << " column " << column << " row " << row;
                    EXPECT_GT(count(name_x - 1, top + 1, name_x + 120, top + 13, 4), 10);  // the shadow
                }
            }
        }
        // Nicknames, as on Continue Season.
        clear();
        season_draw_league_table(int16_t(x - league_format.w[FMT_NICK_SHIFT]), y,
                                 league_format.w[FMT_SECOND_COLUMN_NICK], 0);
        save("league_table_" + std::to_string(era) + "_nicknames.png");
        EXPECT_GT(count(0, 0, 640, 480, 1), 500);
    }
}

// A team of another era in the league: every real team shows its era, and the owners' initials
// move 16 pixels left.
TEST_F(LeagueView, AMixedLeagueShowsEraTagsAndMovesTheInitials) {
    fresh_league(3);
    const int16_t x = league_format.w[FMT_TABLE_X], y = league_format.w[FMT_TABLE_Y];
    league_slots[1].owner = 0;
    std::strcpy(league_slots[1].owner_name, "Pat Doe");
    league_set_owner_initials("Pat Doe", 1);
    const int32_t row1 = y + 14 * 2 + 129;
    season_draw_league_table(x, y, league_format.w[FMT_SECOND_COLUMN_FULL], 1);
    EXPECT_GT(count(x + 82, row1, x + 100, row1 + 12, 1), 5);
    EXPECT_EQ(count(x + 66, row1, x + 80, row1 + 12, 1), 0);
    // Looks at the first row only: its slot has no owner, while the initials in the second row
    // start at x + 82 and would reach into this box.
    EXPECT_EQ(count(x + 90, y + 143, x + 106, y + 155, 4), 0);  // no era tags

    league_slots[0].team = 30;  // a 1968 team
    // Without this the initials drawn at the old place would still be there and be taken for an
    // era tag.
    clear();
    season_draw_league_table(x, y, league_format.w[FMT_SECOND_COLUMN_FULL], 1);
    save("league_table_mixed.png");
    EXPECT_GT(count(x + 66, row1, x + 80, row1 + 12, 1), 5);
    EXPECT_GT(count(x + 90, y + 143, x + 108, y + 155, 4), 5);  // "'68" before the first team
    EXPECT_GT(count(x + 90, row1, x + 108, row1 + 12, 4), 5);   // "'97" before the second
}

// Every row that a key move gives maps back to its slot; rows outside the column pick nothing.
TEST_F(LeagueView, KeyMovesAndPicksAgreeOnEveryRow) {
    for (int32_t era = 0; era < ERA_COUNT; ++era) {
        fresh_league(era);
        LeaguePickState pick{};
        pick.active = 1;
        league_pick = &pick;
        const int32_t half = league_live_slots() / 2;
        for (int16_t right = 0; right < 2; ++right) {
            league_pick_right = right;
            // The side and the column's x are separate globals and have to agree.
            league_pick_column_x = int16_t(right ? 420 : 110);
            for (int32_t s = right * half; s < right * half + half; ++s) {
                pick.slot = int16_t(s);
                int32_t px = 0, py = 0;
                // No bits means no move; the call just reports where the pointer belongs for the
                // current slot.
                ASSERT_EQ(season_move_league_pick(0, &px, &py), 1u);
                EXPECT_EQ(px, right ? 420 : 110);
                // A slot that cannot be right, so the pick has to write the answer itself.
                pick.slot = -1;
                season_pick_league_slot(0, px, py, &pick, 1);
                EXPECT_EQ(pick.slot, s) << "era " << era << " slot " << s;
            }
        }
        // Below the column: nothing picked.
        league_pick_right = 0;
        pick.slot = 3;
        season_pick_league_slot(0, 110, 142 + 14 * (half + 4), &pick, 1);
        EXPECT_EQ(pick.slot, 3) << era;
    }
    // The pick is drawn in colour 0 over its row.
    fresh_league(3);
    LeaguePickState pick{};
    clear();
    season_draw_league_table(10, 14, -42, 1);
    season_pick_league_slot(0, 110, 142 + 14 * 2, &pick, 1);
    save("league_table_picked.png");
    EXPECT_EQ(pick.slot, 2);
    // The name box of slot 2: left edge 10 + 110 = 120, top 14 + 143 + 2 * 14 = 185. The next
    // check wants no pick colour above it.
    EXPECT_GT(count(120, 14 + 143 + 28, 260, 14 + 155 + 28, 0), 20);
    EXPECT_EQ(count(0, 0, 640, 14 + 143 + 27, 0), 0);
}

TEST_F(LeagueView, KeyMovesSkipPlaceholdersAndStopAtTheColumnEnds) {
    // One key move. The bits are 1 for up, 2 for down, 4 for left and 8 for right.
    struct Case {
        int32_t era;
        int16_t right;
        int16_t from;
        uint32_t bits;
        int16_t to;
        int16_t right_after;
    };
    // In era 2, down from 3 passes placeholder 4 and lands on 5. Right from 9 would meet
    // placeholder 24 and takes 23, the row above. In era 1, down from 5 finds only placeholder 6
    // before the column ends, so the pick stays.
    const Case cases[] = {
        {2, 0, 3, 2, 5, 0},   {2, 0, 5, 1, 3, 0},   {2, 0, 14, 2, 14, 0}, {2, 0, 0, 1, 0, 0}, {2, 1, 18, 2, 20, 1},
        {2, 1, 23, 2, 25, 1}, {2, 0, 9, 8, 23, 1},  {2, 1, 24, 4, 8, 0},  {1, 0, 5, 2, 5, 0}, {1, 1, 13, 4, 5, 0},
        {1, 0, 5, 8, 12, 1},  {3, 0, 14, 8, 29, 1}, {3, 1, 15, 4, 0, 0},  {0, 0, 3, 2, 3, 0}, {0, 0, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        fresh_league(c.era);
        LeaguePickState pick{};
        pick.active = 1;
        pick.slot = c.from;
        league_pick = &pick;
        league_pick_right = c.right;
        league_pick_column_x = int16_t(c.right ? 420 : 110);
        int32_t x = 0, y = 0;
        ASSERT_EQ(season_move_league_pick(c.bits, &x, &y), 1u);
        EXPECT_EQ(pick.slot, c.to) << "era " << c.era << " from " << c.from << " bits " << c.bits;
        EXPECT_EQ(league_pick_right, c.right_after);
        EXPECT_EQ(x, c.right_after ? 420 : 110);
    }
    // Nothing moves without an active pick.
    LeaguePickState idle{};
    league_pick = &idle;
    int32_t x = 0, y = 0;
    EXPECT_EQ(season_move_league_pick(2, &x, &y), 0u);
    league_pick = nullptr;
    EXPECT_EQ(season_move_league_pick(2, &x, &y), 0u);
}

TEST_F(LeagueView, UpdateFollowsThePointerUntilSelect) {
    fresh_league(3);
    LeaguePickState pick{};
    pick.mode = 1;
    season_update_league_pick(&pick, 0, 110, 142 + 14, 1);
    EXPECT_EQ(pick.slot, 1);
    EXPECT_EQ(pick.mode, 1);
    EXPECT_EQ(pick.clicked, 0);
    // 0x10 is the select key: the slot under the pointer is taken and mode drops to 0, which ends
    // the following.
    season_update_league_pick(&pick, 0x10, 110, 142 + 28, 1);
    EXPECT_EQ(pick.slot, 2);
    EXPECT_EQ(pick.mode, 0);
    EXPECT_EQ(pick.active, 1);
    EXPECT_EQ(pick.clicked, 1);
    EXPECT_EQ(pick.redraw, 1);
    season_update_league_pick(&pick, 0, 110, 142, 1);  // no longer following
    EXPECT_EQ(pick.slot, 2);
}

// The front end's key hook hands the keys to the league table while a pick is active there.
TEST_F(LeagueView, TheKeyHookMovesAnActivePick) {
    fresh_league(3);
    LeaguePickState pick{};
    pick.active = 1;
    pick.slot = 3;
    league_pick = &pick;
    menu_reset_key_hook();
    int32_t x = 0, y = 0;
    // Down from slot 3 gives slot 4, whose pointer position is 142 + 4 * 14 = 198.
    EXPECT_EQ(menu_key_hook(2, &x, &y), 1u);
    EXPECT_EQ(pick.slot, 4);
    EXPECT_EQ(x, 110);
    EXPECT_EQ(y, 142 + 14 * 4);
    league_pick = nullptr;
    menu_reset_key_hook();
    EXPECT_EQ(menu_key_hook(2, &x, &y), 2u);  // no pick: the widgets have the keys
}

}  // namespace
