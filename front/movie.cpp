// The stadium fly-over that opens the Coin Toss screen, and the plain movie call.
#include <cstdio>
#include <cstring>

#include "front/avi.h"
#include "front/cointoss.h"
#include "front/flufflog.h"
#include "front/front_end.h"
#include "front/league_model.h"
#include "front/menu_game.h"
#include "front/pcfluff.h"
#include "platform/display.h"
#include "platform/menu_flags.h"
#include "platform/winmain.h"

namespace {

// Chooses a picture and a stadium from the era, home team and kind of match, fades the old screen
// out and plays the movie that shares the picture's number. The choice is also stored in
// match_stadium, which menu_build_game_settings puts into the settings string, so the fly-over
// must come before that string is built. The still picture ends up on screen and in
// background_buffer, even when the movie cannot be opened.
constexpr int32_t SCREEN_PRE_SEASON = 1;
constexpr int32_t SCREEN_USER_SET_UP = 15;

// The display palette to black in 50 steps, only the palette changing.
void fade_to_black(uint8_t* palette) {
    for (int32_t step = 0; step < 50; ++step) {
        // Components below 11 go straight to 0, so the subtraction cannot wrap. A full 255 falls
        // to 12 after 27 steps, then to 3, and is 0 at step 29; the remaining steps hold black.
        for (int32_t i = 0; i < 768; ++i) palette[i] = palette[i] < 11 ? 0 : uint8_t(palette[i] - 9);
        winmain_set_palette(palette);
    }
}

void clear_work_buffer() {
    DisplayState& d = display_state;
    if (!d.work_buffer) return;
    for (int32_t y = 0; y < d.height; ++y) std::memset(d.work_buffer + size_t(y) * size_t(d.pitch), 0, size_t(d.width));
}

}  // namespace

FlyOverChoice menu_fly_over_choice(int32_t era, int32_t home, bool exhibition, bool championship, int32_t year) {
    const int32_t h = home;
    // An exhibition skips the championship rules even if the week would qualify. The year ranges
    // are tested in rising order: 1969 gives 80 for both numbers and 1998 gives 84.
    if (championship && !exhibition) {
        if (year < 1950) return {77, h};
        if (year <= 1967) return {78, 18};
        if (year <= 1970) return {79 + (year - 1968), 79 + (year - 1968)};
        if (year <= 1995) return {87, h};
        if (year <= 2000) return {82 + (year - 1996), 82 + (year - 1996)};
        return {87, h};
    }
    switch (era) {
        case 0: return {0, h < 8 ? h : 0};
        case 1:
        case 2: return {9, era == 2 && h >= 21 && h <= 46 ? h : 8};
        default: break;
    }
    if (h == 24) return exhibition ? FlyOverChoice{24, 24} : FlyOverChoice{49, 49};
    if (h == 31) return {53, 53};
    if (h == 39) return {39, 39};
    if (h == 45) return exhibition ? FlyOverChoice{75, 75} : FlyOverChoice{72, 87};
    if (h == 46) return {76, 72};
    // Must follow the tests for single teams above, which it would otherwise swallow.
    if (h < 47) return {72, 87};
    return {h, h};
}

FlyOverChoice menu_fly_over_for_match() {
    const bool exhibition = screen_table[SCREEN_USER_SET_UP].back == SCREEN_PRE_SEASON;
    const int32_t extra = league_era == 2 ? 2 : league_era == 3 ? 3 : 0;
    // With 16 regular weeks and era 3, this holds from week 19 on.
    const bool championship = league_format.w[FMT_WEEK] >= league_format.w[FMT_REGULAR_WEEKS] + extra;
    return menu_fly_over_choice(menu_era, match_home_team, exhibition, championship, 1932 + season_year_offset);
}

void menu_play_movie_overlay() {
    uint8_t* current = picture_slots[0].picture.palette;
    winmain_get_palette(saved_palette);
    std::memcpy(current, saved_palette, 768);
    fade_to_black(current);
    clear_work_buffer();
    pcfluff_present();

    const FlyOverChoice choice = menu_fly_over_for_match();
    match_stadium = uint16_t(choice.stadium);
    char name[32];
    std::snprintf(name, sizeof name, "front\\avi\\%02d.pcx", choice.picture);
    pcfluff_free_all_pictures();
    pcfluff_load_picture(name, PICTURE_PLAIN);
    picture_count = 1;
    picture_slots[0].type = PICTURE_PLAIN;

    // The extension is replaced in place after the picture is loaded: 84.pcx becomes 84.avi, and
    // the equal length keeps the terminator.
    std::memcpy(name + std::strlen(name) - 3, "avi", 3);
    if (avi_open(name, 0)) {
        bool first = true;
        while (avi_next_frame(0, 0, 1)) {
            pcfluff_present();
            // The palette is still black from the fade, so the colours appear only once the first
            // frame has been presented.
            if (first) winmain_set_palette(picture_slots[0].picture.palette);
            first = false;
            winmain_pump_messages();
            // Leaving by break still reaches avi_close.
            if (menu_quit_flag || winmain_quit_seen) break;
        }
        avi_close();
    }
    pcfluff_draw_background(0);
    winmain_set_palette(picture_slots[0].picture.palette);
    pcfluff_show();
    winmain_get_palette(saved_palette);
    if (background_buffer && display_state.work_buffer) {
        // Copied row by row because the work buffer has its own pitch while the background rows
        // are packed.
        for (int32_t y = 0; y < SCREEN_HEIGHT; ++y)
            std::memcpy(background_buffer + size_t(y) * SCREEN_WIDTH,
                        display_state.work_buffer + size_t(y) * size_t(display_state.pitch), SCREEN_WIDTH);
    }
}

void pcfluff_play_movie(const char* file, int32_t x, int32_t y, int32_t set_palette, int32_t double_size) {
    if (!avi_open(file, set_palette)) return;
    bool first = true;
    while (avi_next_frame(x, y, double_size)) {
        // The first decoded frame is not presented here; presenting starts with the second.
        if (!first) pcfluff_present();
        first = false;
        winmain_pump_messages();
        if (menu_quit_flag || winmain_quit_seen) break;
    }
    avi_close();
}
