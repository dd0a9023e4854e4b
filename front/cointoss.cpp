// The Coin Toss, Win Lose and Championship screens.
#include "front/cointoss.h"

#include <cstdio>
#include <cstring>

#include "front/flufflog.h"
#include "front/league_model.h"
#include "front/menu_game.h"
#include "front/pcfluff.h"
#include "front/teamscr.h"
#include "front/ui.h"
#include "platform/menu_flags.h"
#include "platform/timer.h"
#include "platform/winmain.h"

namespace {

// Shows the match and championship screens, taking teams and scores from the match globals and
// returning the code of the screen to go to next. The coin toss animates with its own
// present-and-wait loop, while the other two draw on top of ui_screen_frame. The championship
// screen divides its work: its loop handles input and champ_frame, installed as a callback,
// animates and draws, with g_champ and champ_lists shared between them. The loops stop when
// menu_quit_flag is set.
constexpr int32_t SCREEN_GAME = 17;
constexpr int32_t SCREEN_CONTINUE_SEASON = 3;
constexpr int32_t SCREEN_PLAY_OFF = 28;
constexpr int32_t WINLOSE_DIGITS_SLOT = 1;
constexpr int32_t FRAME_MS = 16;
constexpr const char* ERA_YEARS[4] = {"32", "50", "68", "97"};

// The coin toss draws without a screen loop: one present a frame, paced like the screens.
void next_frame() {
    pcfluff_present();
    winmain_pump_messages();
    timer_wait_ms(FRAME_MS);
}

// A team without a logo gives -1, so callers test for a negative slot before merging its palette
// or drawing it.
int32_t load_logo(int32_t team) {
    char name[40];
    if (!cointoss_logo_name(team, name)) return -1;
    return pcfluff_load_picture(name, 2);
}

const LogoPlacement& place(int32_t team, int32_t which) {
    // Static because a reference to it is returned.
    static const LogoPlacement none = {0, 0};
    const TeamCatalogEntry* e = league_catalog_entry(team);
    return e ? e->logo[which] : none;
}

}  // namespace

// --- Coin Toss ---------------------------------------------------------------------------------------

bool cointoss_logo_name(int32_t team, char out[40]) {
    const TeamCatalogEntry* e = league_catalog_entry(team);
    // The era indexes ERA_YEARS, so it must be 0 to 3 before the name is built.
    if (!e || !league_is_real_team(team) || e->era < 0 || e->era > 3) {
        out[0] = 0;
        return false;
    }
    char code[5];
    team_catalog_art_code(team, code);
    // Era 0 gives a name in front\logo\1932 ending in 0003.pcx, and era 3 one in front\logo\1997
    // ending in 0004.pcx.
    std::snprintf(out, 40, "front\\logo\\19%s\\%s000%d.pcx", ERA_YEARS[e->era], code, e->era == 3 ? 4 : 3);
    return true;
}

// Sliding in, frame 1 gives -260 and frame 8 would give 20, which is held at 0, the resting place.
// Sliding out starts at 41 for frame 1 and has no upper limit.
int32_t cointoss_slide_offset(int32_t frame, bool out) {
    if (out) return 1 + 40 * frame;
    const int32_t o = -300 + 40 * frame;
    return o > 0 ? 0 : o;
}

void cointoss_logo_slide() {
    const int32_t away = load_logo(match_away_team);
    const int32_t home = load_logo(match_home_team);
    if (away >= 0) pcfluff_merge_palette(away, 16, 48, 32);
    if (home >= 0) pcfluff_merge_palette(home, 16, 16, 32);
    const int32_t versus = pcfluff_load_picture("front\\miscart\\versus.pcx", 2);
    if (versus >= 0) pcfluff_merge_palette(versus, 64, 80, 16);
    const LogoPlacement& left = place(match_away_team, 1);
    const LogoPlacement& right = place(match_home_team, 2);
    // One offset drives all three pictures. At -260 the away logo is 260 to the right of its
    // place, the home logo 260 to the left and the versus picture 260 above; positive offsets
    // carry them on in the same directions.
    auto draw = [&](int32_t o) {
        if (away >= 0) pcfluff_draw_picture(left.x - o, left.y, away, 0, 1);
        if (home >= 0) pcfluff_draw_picture(right.x + o, right.y, home, 0, 1);
        if (versus >= 0) pcfluff_draw_picture(VERSUS_X, VERSUS_Y + o, versus, 0, 1);
        next_frame();
    };
    // Quitting skips the remaining frames of both slides but still reaches the freeing of the
    // pictures.
    for (int32_t f = 1; f <= LOGO_SLIDE_IN_FRAMES && !menu_quit_flag; ++f) draw(cointoss_slide_offset(f, false));
    for (int32_t f = 1; f <= LOGO_SLIDE_OUT_FRAMES && !menu_quit_flag; ++f) draw(cointoss_slide_offset(f, true));
    pcfluff_free_all_pictures();
}

int16_t cointoss_coin_toss_screen(ScreenRecord* /*screen*/) {
    match_coin_side = 0;
    match_coin_extra = 0;
    pcfluff_free_all_pictures();
    menu_play_movie_overlay();
    cointoss_logo_slide();
    pcfluff_free_all_pictures();
    return -SCREEN_GAME;
}

// --- Win Lose ----------------------------------------------------------------------------------------

int32_t winlose_score_digits(int32_t score, int32_t xs[3], int32_t digits[3]) {
    // Only three digits fit the strip's places: a score of 1000 or more shows its last three.
    const int32_t s = score < 0 ? 0 : score % 1000;
    // The branches test the full score, not the reduced one, so 1005 still takes three places and
    // shows 005. Digits are aligned to the right, 40 apart: 47 puts 4 at 550 and 7 at 590. A
    // negative score shows a single 0.
    if (score < 10) {
        xs[0] = 590;
        digits[0] = s;
        return 1;
    }
    if (score < 100) {
        xs[0] = 550, digits[0] = s / 10;
        xs[1] = 590, digits[1] = s % 10;
        return 2;
    }
    xs[0] = 510, digits[0] = s / 100;
    xs[1] = 550, digits[1] = (s / 10) % 10;
    xs[2] = 590, digits[2] = s % 10;
    return 3;
}

// Follows the back links four steps up from the Win Lose screen to learn where the match was
// started. A link outside the table ends the walk with -1, as does arriving at a screen other than
// the two below.
int16_t winlose_return_screen() {
    int32_t s = SCREEN_WIN_LOSE;
    for (int32_t k = 0; k < 4; ++k) {
        if (s < 0 || s >= SCREEN_COUNT) return -1;
        s = screen_table[s].back;
    }
    if (s == SCREEN_CONTINUE_SEASON) return -SCREEN_CONTINUE_SEASON;
    if (s == SCREEN_PLAY_OFF) return -SCREEN_PLAY_OFF;
    return -1;
}

int16_t winlose_win_lose_screen(ScreenRecord* /*screen*/) {
    ui_enter_screen();
    const int32_t home = load_logo(match_home_team);
    const int32_t away = load_logo(match_away_team);
    if (home >= 0) pcfluff_merge_palette(home, 16, 48, 32);
    if (away >= 0) pcfluff_merge_palette(away, 16, 16, 32);
    pcfluff_set_font(1, 255);
    const LogoPlacement& left = place(match_away_team, 3);
    const LogoPlacement& right = place(match_home_team, 4);
    // The offset goes from -400 to 0 in ten frames and rests there. On frame 101 it is set to 1,
    // which starts the slide out, and after 101 more frames the screen ends by itself. The event
    // is not looked at, so only quitting ends it sooner.
    int32_t counter = 0;
    int32_t o = -400;
    while (!menu_quit_flag) {
        ScreenEvent e{};
        ui_screen_frame(&e);
        // The flag is tested again because it may have been set during the frame.
        if (menu_quit_flag) break;
        if (o < 0) {
            o += 40;
            if (o > 0) o = 0;
        } else if (o > 0) {
            o += 40;
        }
        if (home >= 0) pcfluff_draw_picture(right.x + o, right.y, home, 0, 1);
        if (away >= 0) pcfluff_draw_picture(left.x + o, left.y, away, 0, 1);
        for (const auto& [score, y] : {std::pair<int32_t, int32_t>{match_home_score, WINLOSE_HOME_Y},
                                       std::pair<int32_t, int32_t>{match_away_score, WINLOSE_VISITOR_Y}}) {
            int32_t xs[3], digits[3];
            const int32_t n = winlose_score_digits(score, xs, digits);
            for (int32_t i = 0; i < n; ++i) pcfluff_draw_picture(xs[i] + o, y, WINLOSE_DIGITS_SLOT, digits[i], 10);
        }
        if (++counter > 100) {
            if (o == 0) {
                // Zero means at rest, so a step to 1 is needed to get the offset moving again.
                o = 1;
                counter = 0;
            } else if (o > 0) {
                break;
            }
        }
    }
    return winlose_return_screen();
}

// --- Championship ------------------------------------------------------------------------------------

HotSpotList champ_lists[4];

namespace {

constexpr int32_t CHAMP_SPOT_W = 29;
constexpr int32_t CHAMP_SPOT_H = 75;
constexpr int32_t CHAMP_FACE_BASE = 1510;
constexpr int32_t CHAMP_TEAM = 62;

// The links are spot numbers within the same table, in the order up, down, left, right, with -1
// for no neighbour. In LEFT8, spot 0 leads down to 3, left to 1 and right to 2.
struct SpotRow {
    int16_t x, y;
    int16_t link[4];
};

constexpr SpotRow LEFT5[5] = {{45, 138, {-1, -1, -1, 1}},
                              {101, 182, {0, -1, 0, 2}},
                              {155, 228, {1, -1, 1, 3}},
                              {204, 268, {2, -1, 2, 4}},
                              {262, 310, {3, -1, 3, -1}}};
constexpr SpotRow RIGHT5[5] = {{568, 138, {-1, -1, 1, -1}},
                               {517, 182, {0, -1, 2, 0}},
                               {460, 228, {1, -1, 3, 1}},
                               {406, 268, {2, -1, 4, 2}},
                               {351, 310, {3, -1, -1, 3}}};
constexpr SpotRow LEFT8[8] = {{97, 133, {-1, 3, 1, 2}},  {42, 175, {0, -1, -1, 2}}, {150, 175, {0, 5, 1, 4}},
                              {97, 219, {0, -1, 1, 4}},  {205, 219, {2, 7, 3, 6}},  {150, 262, {2, -1, 3, 6}},
                              {258, 262, {4, 7, 5, -1}}, {205, 305, {4, -1, 5, 6}}};
constexpr SpotRow RIGHT8[8] = {{518, 133, {-1, 3, 2, 1}}, {573, 175, {-1, -1, 2, -1}}, {464, 175, {0, 5, 4, 1}},
                               {518, 219, {0, -1, 4, 1}}, {410, 219, {-1, 7, 6, 3}},   {464, 262, {2, -1, 6, 3}},
                               {356, 262, {4, 7, -1, 5}}, {410, 305, {-1, 4, 5, -1}}};

// The starting values place the frame picture 145 to the left of its resting position and the face
// 550 above its own. Assigning a fresh ChampState therefore restarts the animation.
struct ChampState {
    int32_t frame_slot = 3;
    int32_t half = 0;
    int32_t half_mark[2] = {0, 0};
    int32_t face_slot = 8;
    int32_t frame_picture = -1;
    int32_t top = -550;
    int32_t side = -145;
    int32_t spot = 0;
    int32_t merge_in = -1;  // frames until the face's palette merge
};
ChampState g_champ;

void layout(HotSpotList* list, const SpotRow* rows, int32_t n, int32_t picture) {
    for (int32_t i = 0; i < n; ++i) {
        HotSpot& h = list->spots[i];
        h.x = rows[i].x;
        h.y = rows[i].y;
        h.w = CHAMP_SPOT_W;
        h.h = CHAMP_SPOT_H;
        for (int32_t k = 0; k < 4; ++k) h.link[k] = rows[i].link[k];
    }
    // Both states use the same picture, so highlighting a spot does not change its image.
    list->normal_picture = int16_t(picture);
    list->highlight_picture = int16_t(picture);
}

}  // namespace

// The lists work in pairs, 0 and 1 for the first half, 2 and 3 for the second. champ_frame finds a
// pair as half * 2, so these indices must not be rearranged.
void champ_layout_left5() { layout(&champ_lists[0], LEFT5, 5, 7); }
void champ_layout_right5() { layout(&champ_lists[1], RIGHT5, 5, 14); }
void champ_layout_left8() { layout(&champ_lists[2], LEFT8, 8, 7); }
void champ_layout_right8() { layout(&champ_lists[3], RIGHT8, 8, 14); }

// Puts focus and selection back to the start while the count, positions and pictures stay as they
// were.
void champ_clear_list(HotSpotList* list) {
    if (!list) return;
    const int16_t count = list->count;
    list->focused = 0;
    list->current = 0;
    list->count = count;
}

// The count is also held to HOTSPOT_MAX so that the loop cannot run past the spots array.
void champ_draw_spots(const HotSpotList* list, int32_t picture) {
    if (!list) return;
    for (int32_t i = 0; i < list->count && i < HOTSPOT_MAX; ++i)
        pcfluff_draw_picture(list->spots[i].x, list->spots[i].y, picture, 0, 1);
}

void champ_frame(int32_t /*k*/, int32_t phase) {
    // Calls for other phases must not advance the slide, so they leave before the state is
    // touched.
    if (phase != 12) return;
    ChampState& c = g_champ;
    // The frame picture slides in from the left by 80 a frame, then out; the pictures in it
    // come down by 30 a frame.
    if (c.side < 0) {
        // From -145 this takes two frames: -65, then 15, which is held at 0.
        c.side += 80;
        if (c.side > 0) c.side = 0;
    } else if (c.side > 0) {
        c.side += 80;
        if (c.side > 820) {
            c.half ^= 1;
            c.side = -145;
            c.top = -550;
        }
    }
    if (c.top < 0) {
        // From -550 the drop takes 19 frames, the last step from -10 being held at 0.
        c.top += 30;
        if (c.top > 0) c.top = 0;
    }
    const int32_t layer = c.half * 2;
    if (c.frame_picture >= 0) pcfluff_draw_picture(c.side + 40, 120, c.frame_picture, 0, 1);
    champ_draw_spots(&champ_lists[layer], champ_lists[layer].normal_picture);
    champ_draw_spots(&champ_lists[layer + 1], champ_lists[layer + 1].normal_picture);
    if (c.face_slot >= 0) pcfluff_draw_picture(c.side + 90, 160 + c.top, c.face_slot, 0, 1);
    if (c.half == 0) pcfluff_draw_picture(440, 150 + c.top, team_catalog[CHAMP_TEAM].conference ? 10 : 9, 0, 1);
}

int16_t champ_championship_screen(ScreenRecord* /*screen*/) {
    ChampState& c = g_champ;
    // The reset comes before the callback is installed, since champ_frame reads this state.
    c = ChampState{};
    ui_enter_screen();
    const int32_t face = pcfluff_load_face(CHAMP_FACE_BASE + c.spot);
    // Slot 8 stands in when the face cannot be loaded, and then no palette is merged.
    c.face_slot = face >= 0 ? face : 8;
    if (face >= 0) pcfluff_merge_palette(face, 16, 16, 32);
    champ_layout_left5();
    champ_layout_right5();
    champ_layout_left8();
    champ_layout_right8();
    c.frame_picture = pcfluff_load_picture("front\\logo\\1997\\frame.pcx", 2);
    if (c.frame_picture >= 0) pcfluff_merge_palette(c.frame_picture, 48, 48, 32);
    // Installed only after the layouts and the frame picture are ready, because the callback draws
    // from them.
    ui_set_frame_callback(champ_frame);
    for (HotSpotList& l : champ_lists) champ_clear_list(&l);
    ui_set_hotspot_list(&champ_lists[0]);
    int16_t result = NEXT_BACK;
    while (!menu_quit_flag) {
        ScreenEvent e{};
        const uint16_t code = ui_screen_frame(&e);
        teamscr_draw_team_button(CHAMP_TEAM, 0, 0, 0);
        if (code == EV_RELEASED) break;
        // An x of exactly 408 does not count. The focus value is cleared in all four lists, not
        // just the pair on show.
        if ((e.bits & (1u << 28)) && e.x > 408) {
            for (HotSpotList& l : champ_lists) hotspot_set_focus(&l, 0);
            ui_set_buttons_active(1, 0);
        }
        if (code == EV_HOTSPOT_DIRECTION || code == EV_HOTSPOT_MOVED) {
            HotSpotList& l = champ_lists[c.half * 2];
            // The index can be negative or beyond the list, so it is checked before it becomes the
            // selection. Only the left list of the current half is updated here.
            if (e.index >= 0 && e.index < l.count) l.current = e.index;
        }
    }
    // Both ways out of the loop pass here; left installed, the callback would go on drawing over
    // the screens that follow.
    ui_set_frame_callback(nullptr);
    return result;
}
