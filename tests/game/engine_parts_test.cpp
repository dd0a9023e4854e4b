/*
 * Runs small parts of the engine one at a time, with no match in play: font slots, the view
 * snapshot, match start values, season totals and the palette. The tests work on the engine's
 * globals, so each writes its inputs there, calls the function and reads the result back from the
 * globals or through a copy-out call. Values set by one test can outlast it, which is why some
 * tests reset or clear what they touched before they end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/engine.h"
#include "platform/fileio.h"
#include "platform/font.h"
#include "platform/heap.h"

namespace {

TEST(GameFonts, LoadingOverAFontFreesItAndFreeAllEmptiesEverySlot) {
    datapath_reset();
    datapath_push_root((std::string(GM_DATA_DIR) + "/game/").c_str());  // as a match runs
    // The block count is the measure of ownership here: it must rise with one font, stay level
    // when another replaces it, and return to this figure once the slots are emptied.
    const uint32_t before = heap_stats().allocated_blocks;
    gamefont_load("art\\font12.fnt", 0);
    ASSERT_NE(gamefont_slots[0], nullptr);
    const uint32_t one_font = heap_stats().allocated_blocks;
    EXPECT_GT(one_font, before);
    gamefont_load("art\\font18.fnt", 0);  // over the loaded font
    EXPECT_EQ(heap_stats().allocated_blocks, one_font);
    EXPECT_GT(gamefont_slots[0]->height, 12);
    gamefont_load("art\\missing.fnt", 1);
    EXPECT_EQ(gamefont_slots[1], nullptr);
    gamefont_load("art\\font12.fnt", 5);  // no such slot
    gamefont_free_all();
    for (FontSlot* slot : gamefont_slots) EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(heap_stats().allocated_blocks, before);
    datapath_reset();
}

TEST(ViewSnapshot, WholeUnitsRoundDownAndABadFacingIsNotCopied) {
    match_state_reset();
    FieldObjects[3].PosX = -0x8000;  // -0.5
    FieldObjects[3].PosY = 0x18000;  // 1.5
    FieldObjects[3].Facing = 5;
    // One fraction unit below -600, so rounding down gives -601 where cutting towards zero would
    // give -600.
    FieldObjects[22].PosX = -(600 << 16) - 1;
    FieldObjects[22].PosZ = 3 << 16;
    view_snapshot_positions();
    EXPECT_EQ(ViewPositions.player_x[3], -1);
    EXPECT_EQ(ViewPositions.player_y[3], 1);
    EXPECT_EQ(ViewPositions.player_facing[3], 5);
    EXPECT_EQ(ViewPositions.ball_x, -601);
    EXPECT_EQ(ViewPositions.ball_z, 3);
    // A facing of 0xFFFF is skipped by the snapshot, so the 5 copied by the first call must still
    // be there.
    FieldObjects[3].Facing = uint16_t(-1);
    view_snapshot_positions();
    EXPECT_EQ(ViewPositions.player_facing[3], 5);
    draw_order[0] = 30;
    view_reset_draw_order();
    for (int32_t i = 0; i < DRAW_ORDER_COUNT; ++i) EXPECT_EQ(draw_order[i], i);
}

TEST(MatchStateReset, MatchStartValues) {
    // Set before the reset, which builds the game clock from it as 16.16 fixed point: 7 becomes 7
    // << 16.
    QuarterMinutes = 7;
    match_state_reset();
    EXPECT_EQ(Down, 1);
    EXPECT_EQ(Quarter, 1);
    EXPECT_EQ(GameClock.Minutes, 7 << 16);
    EXPECT_EQ(GameClock.Seconds, 0);
    EXPECT_EQ(PlayClockSec, 40 << 16);
    EXPECT_EQ(BallX, 0);
    EXPECT_EQ(BallYrdLine, 50);
    EXPECT_EQ(Reset, 1);
    EXPECT_EQ(Offence.StartIndex, 0);
    EXPECT_EQ(Defence.StartIndex, 11);
    EXPECT_EQ(Offence.FirstObject, &FieldObjects[0]);
    EXPECT_EQ(Defence.FirstPlayer, &FieldPlayers[11]);
    EXPECT_EQ(PlayerWithBall, 22);
    EXPECT_EQ(BallIntercepted, -1);
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
        EXPECT_EQ(ProcessAI[i], 1);
        EXPECT_EQ(ChasePointNum[i], 0);
        EXPECT_EQ(PlayerControlFlags[i], -1);
        EXPECT_EQ(object_team(i), i < 11 ? 0 : 1);
    }
    EXPECT_EQ(fixed_whole(-1), -1);
    EXPECT_EQ(yard_line_of(-499), 1);
    EXPECT_EQ(yard_line_of(0), 50);
}

TEST(MatchStatistics, SeasonAddsAndKeepsTheLongest) {
    InGameTeam& team = Teams[0];
    team.player_count = 1;
    team.season.w[3] = 10;
    team.this_game.w[3] = 5;
    team.season.w[4] = 30;  // a longest word
    team.this_game.w[4] = 20;
    // Word 11 keeps the larger value too: 3 and 9 give 9, where adding would give 12.
    team.season.w[11] = 3;
    team.this_game.w[11] = 9;
    InGamePlayer& p = team.players[0];
    p.season.w[5] = 40;  // a longest word
    p.this_game.w[5] = 50;
    p.career.w[5] = 60;
    p.this_game.w[6] = 2;
    p.career.w[6] = 100;
    gamestats_accumulate_season();
    EXPECT_EQ(team.season.w[3], 15);
    EXPECT_EQ(team.season.w[4], 30);
    EXPECT_EQ(team.season.w[11], 9);
    EXPECT_EQ(p.season.w[5], 50);
    EXPECT_EQ(p.career.w[5], 60);
    EXPECT_EQ(p.career.w[6], 102);
    std::memset(&team, 0, sizeof team);
}

}  // namespace

namespace {

TEST(EnginePalette, TripletsBecomeEntriesWithTheirFlag) {
    SimMode = 1;  // nothing goes to the display
    const uint8_t rgb[6] = {1, 2, 3, 4, 5, 6};
    // Only entries 254 and 255 can be written, so the six bytes of the array are enough for a
    // count of three.
    engine_set_palette_rgb(254, 3, rgb);  // the third entry would be past the end
    uint8_t entries[8] = {};
    engine_copy_palette_entries(254, 2, entries);
    EXPECT_EQ(std::vector<uint8_t>(entries, entries + 8), (std::vector<uint8_t>{1, 2, 3, 4, 4, 5, 6, 4}));
    const uint8_t stored[4] = {9, 8, 7, 0};
    engine_store_palette_entries(0, 1, stored);
    uint8_t all[768];
    engine_read_palette_rgb(all);
    // Packs three bytes into one number: 9, 8 and 7 give 90807, so a swapped order would show.
    EXPECT_EQ(all[0] * 10000 + all[1] * 100 + all[2], 90807);
    EXPECT_EQ(all[3 * 255 + 2], 6);
    SimMode = 0;
}

}  // namespace
