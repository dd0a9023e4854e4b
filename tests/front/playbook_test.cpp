#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "front/playbook.h"
#include "front/playdraw.h"
#include "front/ui.h"
#include "leaguedb/season.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/menu_flags.h"
#include "tests/common/temp_dir.h"
#include "tests/front/blank_screen.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

Bytes read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A play folder of its own: formation and play files copied from the data set under the names
// a test wants, written in lower case as the data kit writes them.
class Playbook_ : public ::testing::Test {
protected:
    void SetUp() override {
        formation_bytes = read_file(fs::path(GM_DATA_DIR) / "game" / "plays" / "f0000000.ply");
        play_bytes = read_file(fs::path(GM_DATA_DIR) / "game" / "plays" / "f0001001.ply");
        ASSERT_FALSE(formation_bytes.empty());
        ASSERT_FALSE(play_bytes.empty());
        datapath_reset();
        datapath_push_root((dir.path().string() + "/").c_str());
        gmtest::blank_screen(screen);
        playbook_slot = 0;
        playbook_formation = 0;
        playbook_list_top = 0;
        playbook_play_page = 0;
        statdb_playbooks[0] = Playbook{};
        uint8_t* none[1] = {nullptr};
        playdraw_init(none, 0);
    }
    void TearDown() override {
        playbook_free_all();
        ui_free_layer_lists(&screen_layer);
        ui_init_layer(&screen_layer);
        display_state = DisplayState{};
        datapath_reset();
    }
    // f<formation><type><play>.ply; play 0 writes a formation file.
    void put(int32_t formation, int32_t type, int32_t play) {
        char name[32];
        char f[8], p[8];
        playbook_encode_base36(f, formation, 3);
        playbook_encode_base36(p, play, 3);
        std::snprintf(name, sizeof name, "game/plays/f%s%c%s.ply", f,
                      type < 10 ? char('0' + type) : char('a' + type - 10), p);
        std::string lower = name;
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        dir.write(lower, play == 0 ? formation_bytes : play_bytes);
    }
    Playbook& book() { return statdb_playbooks[0]; }
    gmtest::TempDir dir;
    gmtest::CurrentDir here{dir.path()};
    Bytes formation_bytes, play_bytes;
    std::vector<uint8_t> screen;
};

TEST_F(Playbook_, Base36DecodesEitherCaseAndEncodesUpperCase) {
    EXPECT_EQ(playbook_decode_base36("00a", 3), 10);
    EXPECT_EQ(playbook_decode_base36("00A", 3), 10);
    EXPECT_EQ(playbook_decode_base36("zz", 2), 35 * 36 + 35);
    EXPECT_EQ(playbook_decode_base36("1", 3), 1);  // stops at the end of the text
    char out[8];
    playbook_encode_base36(out, 46, 3);
    EXPECT_STREQ(out, "01A");
}

TEST_F(Playbook_, LookupFindsThePlayItsFirstPlayOrASubstitute) {
    put(0, 0, 0);
    for (int32_t p = 1; p <= 3; ++p) put(0, 1, p);
    put(1, 0, 0);  // a formation whose plays start at 2
    put(1, 2, 2);
    put(1, 2, 3);
    struct Case {
        int32_t formation, play, result;
        const char* name;
    } cases[] = {
        {0, 2, 1, "game\\plays\\f0001002.ply"},  // found
        {0, 9, 1, "game\\plays\\f0001001.ply"},  // play 1 instead
        {5, 1, 0, "game\\plays\\f0001001.ply"},  // missing formation: the folder's first play
        {5, 0, 0, "game\\plays\\f0000000.ply"},  // ... or its first file for play 0
        {1, 1, 0, "game\\plays\\f0012002.ply"},  // the formation's first play instead of play 1
        {1, 7, 1, ""},                           // no play 1 either: nothing
    };
    for (const Case& c : cases) {
        char out[PLAYBOOK_NAME];
        EXPECT_EQ(playbook_find_play_file(c.formation, c.play, out), c.result) << c.formation << " " << c.play;
        std::string got = out;
        for (char& ch : got) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(got, c.name) << c.formation << " " << c.play;
    }
}

TEST_F(Playbook_, LoadingRepairsAMissingFormationAndRefusesOneWithoutPlayOne) {
    put(0, 0, 0);
    for (int32_t p = 1; p <= 4; ++p) put(0, 1, p);
    put(1, 0, 0);
    put(1, 2, 2);
    // The playbook names formation 9, which has no file: it takes the first play file's.
    book().formations[0] = 9;
    for (int32_t k = 0; k < 12; ++k) book().plays[0][k] = uint16_t(k + 1);
    playbook_load_formation_plays();
    EXPECT_EQ(playbook_no_plays, 0);
    EXPECT_EQ(book().formations[0], 0);
    for (int32_t k = 0; k < 12; ++k) {
        EXPECT_EQ(book().plays[0][k], 1) << k;
        EXPECT_NE(playbook_plays[k], nullptr) << k;
    }
    // Formation 1 has no play 1: nothing is loaded or freed, and the mark is set.
    Play* kept = playbook_plays[3];
    book().formations[0] = 1;
    playbook_load_formation_plays();
    EXPECT_EQ(playbook_no_plays, 1);
    EXPECT_EQ(playbook_plays[3], kept);
    // Choosing it from the formation grid is refused and the slot keeps what it had.
    book().formations[0] = 0;
    playbook_load_formation_plays();
    playbook_list_offense_formations();
    ASSERT_EQ(playbook_list_count, 2);
    playbook_state = PB_FORMATION_CHOICE;
    playbook_choice = 1;  // formation 1
    menu_quit_flag = 1;   // the refusal's message box answers at once
    playbook_run_state(CHOICE_BOXES[1].x + 5, CHOICE_BOXES[1].y + 5, UI_SELECT);
    menu_quit_flag = 0;
    EXPECT_EQ(book().formations[0], 0);
    EXPECT_EQ(book().plays[0][5], 1);
    EXPECT_EQ(playbook_state, PB_ZONES);
    // A play box takes the chosen play.
    playbook_list_formation_plays();
    ASSERT_EQ(playbook_list_count, 4);
    playbook_state = PB_PLAY_CHOICE;
    playbook_play_box = 2;
    playbook_play_page = 4;
    playbook_run_state(CHOICE_BOXES[3].x + 5, CHOICE_BOXES[3].y + 5, UI_SELECT);
    EXPECT_EQ(book().plays[0][6], 4);
    EXPECT_EQ(book().plays[0][5], 1);
}

TEST_F(Playbook_, OddFormationListsRepeatTheirFirstFile) {
    for (int32_t f : {0, 1, 2}) put(f, 0, 0);
    put(3, 1, 0);  // defence
    playbook_list_offense_formations();
    ASSERT_EQ(playbook_list_count, 4);
    EXPECT_EQ(playbook_list_numbers[3], playbook_list_numbers[0]);
    EXPECT_NE(playbook_list_records[3], playbook_list_records[0]);
    playbook_list_defense_formations();
    ASSERT_EQ(playbook_list_count, 2);
    EXPECT_EQ(playbook_list_numbers[0], 3);
    EXPECT_EQ(playbook_list_numbers[1], 3);
    EXPECT_EQ(playbook_find_formation_index(3), 0);
    EXPECT_EQ(playbook_find_formation_index(7), 0);
}

TEST_F(Playbook_, ChoiceGridScrollsWhileEntriesRemainBelow) {
    struct Case {
        int32_t plays, top_after_two_scrolls;
    } cases[] = {{6, 0}, {7, 2}, {8, 2}, {9, 4}};
    for (const Case& c : cases) {
        fs::remove_all(dir.path() / "game" / "plays");
        put(0, 0, 0);
        for (int32_t p = 1; p <= c.plays; ++p) put(0, 1, p);
        book().formations[0] = 0;
        playbook_list_formation_plays();
        ASSERT_EQ(playbook_list_count, c.plays);
        playbook_state = PB_PLAY_CHOICE;
        playbook_list_top = 0;
        playbook_run_state(400, 360, 0);  // below the grid: scroll down
        playbook_run_state(400, 360, 0);
        EXPECT_EQ(playbook_list_top, c.top_after_two_scrolls) << c.plays;
        playbook_run_state(400, 20, 0);  // above it: back up
        EXPECT_EQ(playbook_list_top, c.top_after_two_scrolls > 0 ? c.top_after_two_scrolls - 2 : 0) << c.plays;
    }
}

TEST_F(Playbook_, StripStepsAcrossTheSidesAndStopsAtTheListsEnd) {
    for (int32_t f : {0, 1, 2, 3}) {
        put(f, 0, 0);
        put(f, 1, 1);
    }
    for (int32_t f : {10, 11}) {
        put(f, 1, 0);
        put(f, 10, 1);
    }
    for (int32_t s = 0; s < 12; ++s) {
        book().formations[s] = uint16_t(s < 6 ? s % 4 : 10 + s % 2);
        for (int32_t k = 0; k < 12; ++k) book().plays[s][k] = 1;
    }
    playbook_formation = 3;
    playbook_list_offense_formations();
    ASSERT_EQ(playbook_list_count, 4);
    ScreenEvent right{};
    right.x = 301;
    right.y = 347;
    EXPECT_EQ(playbook_strip_input(&right), 1);
    EXPECT_EQ(playbook_formation, 4);
    EXPECT_EQ(playbook_strip_input(&right), 0);  // four formations: no step beyond slot 4
    EXPECT_EQ(playbook_formation, 4);
    ScreenEvent cancel{};
    cancel.x = 29;
    cancel.bits = UI_CANCEL;
    EXPECT_EQ(playbook_strip_input(&cancel), -2);
    // From slot 5 to 6 the defence formations are listed, and back again the offence.
    playbook_formation = 5;
    playbook_step_formation(1);
    EXPECT_EQ(playbook_formation, 6);
    ASSERT_EQ(playbook_list_count, 2);
    EXPECT_EQ(playbook_list_numbers[0], 10);
    EXPECT_NE(playbook_plays[0], nullptr);
    playbook_step_formation(-1);
    EXPECT_EQ(playbook_formation, 5);
    EXPECT_EQ(playbook_list_count, 4);
    ScreenEvent left{};
    left.x = 8;
    playbook_formation = 0;
    EXPECT_EQ(playbook_strip_input(&left), 0);
}

}  // namespace
