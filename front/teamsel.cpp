// The Pre Season screen: two team wheels, each with a turning helmet, an era plaque and a name
// label, turned one team at a time, by era, or at random.
#include "front/teamsel.h"

#include <cstdio>

#include "front/flufflog.h"
#include "front/league_model.h"
#include "front/menu_game.h"
#include "front/pcfluff.h"
#include "front/ui.h"
#include "front/widgets.h"
#include "leaguedb/season.h"
#include "platform/menu_flags.h"
#include "platform/random.h"

// clang-format off
const uint8_t PRESEASON_TEAM_ORDER[PRESEASON_TEAMS] = {
    2, 0, 3, 1, 5, 4, 6, 7,
    20, 15, 9, 8, 14, 11, 10, 16, 17, 18, 13, 12, 19,
    36, 29, 42, 38, 43, 25, 28, 46, 44, 34, 21, 40, 23, 33, 22, 41, 30, 39, 31, 37, 45, 35, 24, 26, 27, 32,
    57, 55, 69, 63, 74, 54, 51, 72, 73, 64, 47, 62, 48, 59, 50, 71, 66, 56, 68, 53, 61, 65, 75, 60, 70, 49, 58, 76,
    67, 52,
};
// clang-format on

int16_t preseason_wheel_step = 0;
// 1 from focus_wheel until release_wheel, and reset to 0 each time the screen opens.
int16_t preseason_keyboard_mode = 0;

namespace {

constexpr int32_t WHEELS = 2;
constexpr int32_t LEFT = 0;
constexpr int32_t RIGHT = 1;
// Pictures per helmet block and steps per animation. Step 0 is the turned-away end where pictures
// are swapped, and step 4 is the resting frame.
constexpr int32_t HELMET_FRAMES = 5;
constexpr int32_t TURN_DELAY = 2;
// The longest slide, y_offset from 0 to -240 by 20, needs 12 callback runs, so 18 loop passes
// leave it room to finish at one run per pass.
constexpr int32_t LEAVE_FRAMES = 18;
constexpr int32_t SOUND_TURN = 11;
constexpr int32_t PLAQUE_X[WHEELS] = {20, 364};
constexpr int32_t PLAQUE_Y = 60;
// Nudge of the plaque picture from its base corner, indexed by wheel and then by era 0-3.
constexpr int32_t PLAQUE_DX[WHEELS][4] = {{-9, -8, -5, -5}, {-9, -3, -8, -8}};
constexpr int32_t PLAQUE_DY[WHEELS][4] = {{10, 14, 3, 3}, {10, 15, 0, 0}};
// Starting places of the five steps. The last entry of each row holds only until point_animations
// puts the resting frame where its picture height calls for.
constexpr int16_t FRAME_X[WHEELS][HELMET_FRAMES] = {{0, 40, 20, 0, 0}, {484, 414, 364, 350, 450}};
constexpr int16_t FRAME_Y[WHEELS][HELMET_FRAMES] = {{100, 90, 80, 60, 70}, {100, 90, 80, 60, 40}};
constexpr int32_t ARROW_X[WHEELS][2] = {{110, 161}, {454, 505}};
constexpr int32_t ARROW_Y = 316;
// First position of each era block in PRESEASON_TEAM_ORDER. The blocks hold 8, 13, 26 and 30
// teams, so a change to the order table's grouping must be matched here.
constexpr int32_t BLOCK_ERA_FIRST[5] = {0, 8, 21, 47, 77};

struct Wheel {
    // An index into PRESEASON_TEAM_ORDER, not a team id. Every store goes through
    // teamsel_wrap_index or comes from teamsel_random_picks, which keeps it in 0-76.
    int32_t position;
    int32_t block;       // the helmet block's registry slot, -1 none
    // -1 while nothing is loaded. It can change without this wheel turning, because freeing the
    // other wheel's block shifts the slots above it.
    int32_t first_slot;  // its first picture slot
    int32_t animation;   // the helmet animation of the layer
    int32_t label_team;  // the team whose label shows
    bool turning;
    int32_t phase;  // 0 turning away, 2 turning back in
    int32_t delay;
    int32_t step;       // -1 or +1
    // The whole distance commit_turn will add to position. It starts as step and grows by step
    // while the input stays held.
    int32_t pending;    // the pending step
    uint32_t held_bit;  // the input that started the turn; 0: none to wait for
    // Lets the first look at a still held input pass without adding a team, so a slightly long
    // press moves one team only.
    bool first_check;
};

struct State {
    Wheel wheel[WHEELS];
    int32_t mode;  // 0 none, 1 a wheel has the keys, 2 its arrows are armed
    int32_t selected;
    // The wheel that gets the focus back when Up or Down leaves the button bar.
    int32_t last_selected;
    // Slide distances moved by leave_slides. At rest they are 0, 0 and 80; off screen they are
    // -320, -240 and 0.
    int32_t x_offset, y_offset, helmet_offset;
    bool leaving;
};
State g{};

int32_t team_at(int32_t position) { return PRESEASON_TEAM_ORDER[teamsel_wrap_index(position)]; }

// The last two eras share one plaque pair, and a negative era falls back to it too. Era 1 on the
// right wheel gives 5 + 2 + 1 = slot 8; era 3 on the left gives 5 + 4 + 0 = slot 9.
int32_t plaque_picture(int32_t wheel, int32_t era) {
    const int32_t e = era >= 2 ? 2 : era < 0 ? 2 : era;
    return PRESEASON_PLAQUE_SLOT + 2 * e + wheel;
}

// Relies on the plaques being image buttons 0 and 1, so the wheel number serves as the button
// index. Era 0 on the left wheel puts the picture at 20 - 9 = 11, 60 + 10 = 70.
void place_plaque(int32_t wheel, int32_t era) {
    const int32_t e = era < 0 || era > 3 ? 3 : era;
    imgbutton_set_picture(wheel, plaque_picture(wheel, e));
    imgbutton_move(wheel, PLAQUE_X[wheel] + PLAQUE_DX[wheel][e], PLAQUE_Y + PLAQUE_DY[wheel][e]);
    ImageButton* b = imgbutton_get(wheel);
    if (b) {
        // The hit box goes back to the base corner, so the clickable area stays the same whichever
        // nudge the era gives the picture.
        b->hit_x = int16_t(PLAQUE_X[wheel]);
        b->hit_y = int16_t(PLAQUE_Y);
    }
}

void hide_plaque(int32_t wheel) { imgbutton_set_picture(wheel, -1); }

// Points both animations at their blocks' pictures and places the resting frame.
void point_animations() {
    for (int32_t w = 0; w < WHEELS; ++w) {
        Wheel& wh = g.wheel[w];
        // A wheel with no pictures is passed over. This happens while the first helmet loads, when
        // the other wheel still has -1.
        if (wh.first_slot < 0) continue;
        for (int32_t f = 0; f < HELMET_FRAMES; ++f) {
            anim_set_step_picture(wh.animation, f, wh.first_slot + f);
        }
        // The resting frame stands on y 416.
        int32_t width = 0, height = 0;
        pcfluff_picture_info(wh.first_slot + HELMET_FRAMES - 1, &width, &height);
        int32_t x0 = 0, y0 = 0;
        const Animation& a = screen_layer.animations[wh.animation];
        // The gap between step 0's present place and its table place is the shift the slide has
        // given the animation. With the right wheel's step 0 at 564, x0 is 564 - 484 = 80 and the
        // resting frame goes to 450 + 80 = 530, in line with the other steps.
        x0 = a.steps[0].x - FRAME_X[w][0];
        y0 = a.steps[0].y - FRAME_Y[w][0];
        anim_set_step_position(wh.animation, HELMET_FRAMES - 1, (w == LEFT ? 0 : 450) + x0, 416 - height + y0);
    }
}

// Swaps in the pictures for the team at the wheel's current position, so position must be set
// before the call. The old block is freed first, which lets the slots be used again.
void load_helmet(int32_t w) {
    Wheel& wh = g.wheel[w];
    const int32_t team = team_at(wh.position);
    if (wh.block >= 0) {
        pcfluff_free_block_pictures(wh.block);
        // The other wheel's pictures moved down into the freed slots.
        Wheel& other = g.wheel[1 - w];
        if (other.first_slot > wh.first_slot) other.first_slot -= HELMET_FRAMES;
    }
    char name[48];
    teamsel_helmet_block_name(team, w == LEFT, name);
    int32_t block = -1;
    const int32_t first = pcfluff_load_block_pictures(name, &block);
    wh.block = block;
    wh.first_slot = first;
    if (first >= 0) {
        // The two wheels use starts 16 and 64, which lie 48 apart, so each helmet gets its own
        // stretch of the palette.
        for (int32_t f = 0; f < HELMET_FRAMES; ++f) pcfluff_merge_palette(first + f, 16, w == LEFT ? 16 : 64, 48);
    }
    wh.label_team = team;
    // Both wheels are pointed again, not just this one, because the other wheel's first_slot may
    // have changed above.
    point_animations();
}

// Arrow buttons follow the two plaques in creation order: 2 and 3 belong to the left wheel, 4 and
// 5 to the right. Creating the buttons in another order would break this arithmetic.
void set_arrows(int32_t wheel, bool armed) {
    imgbutton_set_picture(2 + 2 * wheel, armed ? PRESEASON_BACK_LIT_SLOT : PRESEASON_BACK_SLOT);
    imgbutton_set_picture(3 + 2 * wheel, armed ? PRESEASON_FORWARD_LIT_SLOT : PRESEASON_FORWARD_SLOT);
}

// Gives a wheel the keys in mode 1, with its arrows still unlit. A caller that wants the arrows
// armed must set mode 2 afterwards, since this call overwrites the mode.
void focus_wheel(int32_t wheel) {
    ui_clear_hot_widgets();
    ui_set_buttons_active(0, 1);
    if (g.selected >= 0 && g.selected != wheel) set_arrows(g.selected, false);
    g.selected = wheel;
    g.mode = 1;
    preseason_keyboard_mode = 1;
    imgbutton_set_hot(wheel, 1);
}

void release_wheel() {
    if (g.selected >= 0) {
        set_arrows(g.selected, false);
        // Saved before selected is cleared, so the bar can return to the same wheel.
        g.last_selected = g.selected;
    }
    g.selected = -1;
    g.mode = 0;
    preseason_keyboard_mode = 0;
    ui_clear_hot_widgets();
    ui_set_buttons_active(1, 0);
}

// Begins a turn by running the helmet back to step 0. The position does not change here;
// update_turn waits for the animation and then calls commit_turn.
void start_turn(int32_t w, int32_t step, uint32_t held_bit) {
    Wheel& wh = g.wheel[w];
    pcfluff_play_sound(SOUND_TURN);
    anim_set_target(wh.animation, 0);
    // An animation with no current step is put on the resting frame, so there is something to turn
    // away from.
    if (anim_get_step(wh.animation) < 0) anim_set_step(wh.animation, HELMET_FRAMES - 1);
    hide_plaque(w);
    wh.turning = true;
    wh.phase = 0;
    wh.delay = TURN_DELAY;
    wh.step = step;
    wh.pending = step;
    wh.held_bit = held_bit;
    wh.first_check = true;
    preseason_wheel_step = int16_t(step);
    // The label names the coming team at once, while the old helmet is still turning away.
    wh.label_team = team_at(wh.position + wh.pending);
}

// Called once the helmet stands at step 0. The position is moved first because load_helmet reads
// it to choose the block, then the new helmet runs from step 0 up to rest.
void commit_turn(int32_t w) {
    Wheel& wh = g.wheel[w];
    wh.position = teamsel_wrap_index(wh.position + wh.pending);
    load_helmet(w);
    anim_set_step(wh.animation, 0);
    anim_set_target(wh.animation, HELMET_FRAMES - 1);
    wh.phase = 2;
    wh.delay = TURN_DELAY;
}

// Runs once per loop pass for each wheel. Phase 0 waits for step 0, counts the delay down and
// looks at the held input; phase 2 waits for the new helmet to come far enough round.
void update_turn(int32_t w) {
    Wheel& wh = g.wheel[w];
    if (!wh.turning) return;
    const int32_t at = anim_get_step(wh.animation);
    if (wh.phase == 0) {
        if (at > 0) return;
        if (wh.delay > 0) {
            --wh.delay;
            return;
        }
        // While the input is held, a check comes every third pass: two count the delay from 2 to 0
        // and the third lands here. The first check leaves pending at 1, the next makes it 2, then
        // 3. From position 75 a pending of 3 gives 78, which wraps to 1. Only the label follows
        // along; the helmet is loaded once, after release.
        if (wh.held_bit && (raw_input_bits & wh.held_bit)) {
            if (!wh.first_check) wh.pending += wh.step;
            wh.first_check = false;
            wh.label_team = team_at(wh.position + wh.pending);
            wh.delay = TURN_DELAY;
            return;
        }
        commit_turn(w);
        return;
    }
    // The turn counts as finished at step 2, before the resting step 4, so the plaque returns and
    // input is taken again while the helmet completes its last steps.
    if (at >= 2) {
        place_plaque(w, teamsel_team_era(team_at(wh.position)));
        wh.pending = 0;
        wh.turning = false;
        preseason_wheel_step = 0;
    }
}

bool any_turning() { return g.wheel[LEFT].turning || g.wheel[RIGHT].turning; }

void turn_by(int32_t w, int32_t step, uint32_t held_bit) {
    if (step > 1 || step < -1) {
        // An era jump: the wheel stands one short and turns the last step.
        g.wheel[w].position = teamsel_wrap_index(g.wheel[w].position + step - (step > 0 ? 1 : -1));
        step = step > 0 ? 1 : -1;
        // With no held input to wait for, the jump cannot run on past its target.
        held_bit = 0;
    }
    start_turn(w, step, held_bit);
}

void jump_era(int32_t w, bool up) {
    const int32_t from = g.wheel[w].position;
    const int32_t to = teamsel_era_jump(from, up);
    // Turn backward for up and forward for down; the landing place is the jump's target.
    const int32_t step = up ? -1 : 1;
    // The wheel is set one step short of the target so that the normal turn ends on it. Going up
    // from position 30 the target is 20, so it stands at 21 and turns by -1. Going down from the
    // last block the target is 0, so it stands at 76 and 77 wraps to 0.
    g.wheel[w].position = teamsel_wrap_index(to - step);
    start_turn(w, step, 0);
}

void random_pick() {
    int32_t picks[WHEELS];
    teamsel_random_picks(&picks[LEFT], &picks[RIGHT]);
    for (int32_t w = 0; w < WHEELS; ++w) {
        const int32_t old = g.wheel[w].position;
        const int32_t step = old > picks[w] ? -1 : 1;
        g.wheel[w].position = picks[w];
        start_turn(w, step, 0);
        g.wheel[w].label_team = team_at(picks[w]);
    }
}

void handle_direction(uint32_t bits) {
    const int32_t w = g.selected;
    if (w < 0) return;
    // In mode 1 Left and Right pass the focus to the other wheel, while Up and Down give it back
    // to the button bar.
    if (g.mode == 1) {
        if (bits & 0x0C)
            focus_wheel(1 - w);
        else if (bits & 0x03)
            release_wheel();
        return;
    }
    // With the arrows armed only one action is taken per call, Left being tested first. Left and
    // Right pass their own bit, so holding them runs through the teams; era jumps do not repeat.
    if (bits & 0x04) {
        turn_by(w, -1, 0x04);
        imgbutton_flash(2 + 2 * w, 6);
    } else if (bits & 0x08) {
        turn_by(w, 1, 0x08);
        imgbutton_flash(3 + 2 * w, 6);
    } else if (bits & 0x01) {
        jump_era(w, true);
    } else if (bits & 0x02) {
        jump_era(w, false);
    }
}

void leave_slides() {
    // The slides run backward while leaving.
    auto towards = [](int32_t& v, int32_t goal, int32_t step) {
        // Moves v by one step without passing the goal. From -320 to 0 by 80 takes 4 calls, and a
        // value already at the goal stays there.
        v = v < goal ? (v + step > goal ? goal : v + step) : (v - step < goal ? goal : v - step);
    };
    if (g.leaving) {
        towards(g.y_offset, -240, 20);
        towards(g.x_offset, -320, 80);
        towards(g.helmet_offset, 0, 20);
    } else {
        towards(g.y_offset, 0, 20);
        towards(g.x_offset, 0, 80);
        towards(g.helmet_offset, 80, 20);
    }
}

}  // namespace

int32_t teamsel_wrap_index(int32_t position) {
    // The % operator keeps the sign of a negative operand, so -1 gives -1 here and the next line
    // turns it into 76.
    const int32_t r = position % PRESEASON_TEAMS;
    return r < 0 ? r + PRESEASON_TEAMS : r;
}

int32_t teamsel_team_era(int32_t team) {
    const TeamCatalogEntry* e = league_catalog_entry(team);
    // A missing entry or an era outside 0-3 also becomes 3, so callers can use the result as a
    // table index.
    return e && league_is_real_team(team) && e->era >= 0 && e->era <= 3 ? e->era : 3;
}

int32_t teamsel_era_jump(int32_t position, bool up) {
    // Position 30 lies in block 2, so up gives 21 - 1 = 20 and down gives 47. The ends join: up
    // from block 0 gives 76 and down from block 3 gives 0.
    const int32_t p = teamsel_wrap_index(position);
    int32_t block = 0;
    while (block < 3 && p >= BLOCK_ERA_FIRST[block + 1]) ++block;
    if (up) return block == 0 ? PRESEASON_TEAMS - 1 : BLOCK_ERA_FIRST[block] - 1;
    return block == 3 ? 0 : BLOCK_ERA_FIRST[block + 1];
}

void teamsel_random_picks(int32_t* left, int32_t* right) {
    // Every position can come up, the last one too.
    const int32_t l = random_int(PRESEASON_TEAMS);
    // Drawn again until it differs from the left pick, so no team is set against itself.
    int32_t r = random_int(PRESEASON_TEAMS);
    while (r == l) r = random_int(PRESEASON_TEAMS);
    *left = l;
    *right = r;
}

void teamsel_helmet_block_name(int32_t team, bool left, char out[48]) {
    const char side = left ? 'L' : 'R';
    // Ids 0-7 share one helmet block per side: team 3 on the left gives
    // front\helm\anim\96L\GN32L.blk.
    if (team < 8) {
        std::snprintf(out, 48, "front\\helm\\anim\\96%c\\GN32%c.blk", side, side);
        return;
    }
    char code[5] = "";
    team_catalog_art_code(team, code);
    for (char& c : code) c = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    // The folder follows the id ranges 8-20, 21-46 and 47 upward, the same groups the order table
    // keeps together.
    const char* folder = team <= 20 ? "50" : team <= 46 ? "68" : "96";
    std::snprintf(out, 48, "front\\helm\\anim\\%s%c\\%.4s%c.blk", folder, side, code, side);
}

void teamsel_label_of(int32_t team, int32_t* picture, int32_t* frame) {
    // An id outside the real teams shows team 0's label. Each picture holds ten labels, so team 57
    // is picture 5, frame 7.
    if (team < 0 || team >= CATALOG_REAL_TEAMS) team = 0;
    *picture = team / 10;
    *frame = team % 10;
}

void teamsel_frame_callback(int32_t layer, int32_t phase) {
    // One layer and phase pass the test, so the slides advance once per round of callbacks rather
    // than once per phase.
    if (layer != 0 || phase != 0) return;
    leave_slides();
    pcfluff_draw_picture(261, 175 - g.y_offset, PRESEASON_CENTRE_SLOT, 0, 1);
    pcfluff_draw_picture(164, 13 + g.y_offset, PRESEASON_TITLE_SLOT, 0, 1);
    // At rest helmet_offset is 80, which puts the helmets at 564 - 80 = 484 and 0, their table
    // places. At offset 0 they stand 80 further out.
    anim_move_to(g.wheel[RIGHT].animation, 564 - g.helmet_offset, 100);
    anim_move_to(g.wheel[LEFT].animation, g.helmet_offset - 80, 100);
    static constexpr int32_t LABEL_X[WHEELS] = {40, 340};
    for (int32_t w = 0; w < WHEELS; ++w) {
        int32_t picture = 0, frame = 0;
        teamsel_label_of(g.wheel[w].label_team, &picture, &frame);
        const int32_t x = w == LEFT ? LABEL_X[w] + g.x_offset : LABEL_X[w] - g.x_offset;
        // The last label picture has 7 frames instead of 10, because 77 teams fill seven pictures
        // and leave seven labels.
        pcfluff_draw_picture(x, 350, PRESEASON_LABEL_SLOT + picture, frame, picture == 7 ? 7 : 10);
    }
}

int16_t teamsel_pre_season_screen(ScreenRecord* screen) {
    if (statdb_prefs.w[PREF_SHOWN_ERA] != ERA_NONE && statdb_prefs.w[PREF_SHOWN_ERA] <= 3)
        menu_era = int32_t(statdb_prefs.w[PREF_SHOWN_ERA]);
    if (screen) screen->back = 0;
    g = State{};
    g.x_offset = -320;
    g.y_offset = -240;
    g.helmet_offset = 0;
    g.selected = -1;
    g.last_selected = LEFT;
    preseason_wheel_step = 0;
    preseason_keyboard_mode = 0;
    ui_enter_screen();
    ui_set_frame_callback(teamsel_frame_callback);
    // Word 25 holds the left wheel, word 26 the right one.
    g.wheel[LEFT].position = teamsel_wrap_index(int32_t(statdb_prefs.w[PRESEASON_LEFT_WORD]));
    // Wrapping keeps a stored word outside 0-76 from indexing past the order table.
    g.wheel[RIGHT].position = teamsel_wrap_index(int32_t(statdb_prefs.w[PRESEASON_RIGHT_WORD]));
    for (int32_t w = 0; w < WHEELS; ++w) {
        // The plaques are created before the arrows so that they become buttons 0 and 1.
        imgbutton_create(-1, -1, PLAQUE_X[w], PLAQUE_Y, 256, 216, PLAQUE_X[w], PLAQUE_Y, 256, 216);
        place_plaque(w, teamsel_team_era(team_at(g.wheel[w].position)));
    }
    for (int32_t w = 0; w < WHEELS; ++w) {
        Wheel& wh = g.wheel[w];
        // Both wheels need their -1 values and animations before any helmet loads. load_helmet
        // reads the other wheel too, and the zeros left by the reset would pass for a valid slot.
        wh.block = -1;
        wh.first_slot = -1;
        wh.animation = ui_add_animation(PLAQUE_X[w], PLAQUE_Y, 2, -1, -1);
        for (int32_t f = 0; f < HELMET_FRAMES; ++f) {
            anim_set_step_picture(wh.animation, f, -1);
            anim_set_step_position(wh.animation, f, FRAME_X[w][f], FRAME_Y[w][f]);
        }
        anim_set_mode(wh.animation, 0, 1, 0);
    }
    for (int32_t w = 0; w < WHEELS; ++w) {
        load_helmet(w);
        // Step and target are both the resting frame, so the helmets open the screen without
        // turning.
        anim_set_step(g.wheel[w].animation, HELMET_FRAMES - 1);
        anim_set_target(g.wheel[w].animation, HELMET_FRAMES - 1);
    }
    for (int32_t k = 0; k < 8; ++k) pcfluff_merge_palette(PRESEASON_LABEL_SLOT + k, 1, 1, 15);
    for (int32_t w = 0; w < WHEELS; ++w) {
        for (int32_t a = 0; a < 2; ++a) {
            const int32_t slot = a == 0 ? PRESEASON_BACK_SLOT : PRESEASON_FORWARD_SLOT;
            const int32_t lit = a == 0 ? PRESEASON_BACK_LIT_SLOT : PRESEASON_FORWARD_LIT_SLOT;
            imgbutton_create(slot, lit, ARROW_X[w][a], ARROW_Y, 26, 22, ARROW_X[w][a], ARROW_Y, 26, 22);
        }
    }
    ScreenEvent e{};
    int32_t leave_countdown = -1;
    int32_t chosen = 0;
    while (!menu_quit_flag) {
        const uint16_t code = ui_screen_frame(&e);
        // Turns are updated before the leave check, so one already under way goes on while the
        // screen slides out.
        for (int32_t w = 0; w < WHEELS; ++w) update_turn(w);
        if (leave_countdown >= 0) {
            if (--leave_countdown <= 0) break;
            continue;
        }
        if (code == EV_CHOSEN) {
            // The preferences keep wheel positions, while the match gets the team ids found at
            // them.
            statdb_prefs.w[PRESEASON_LEFT_WORD] = uint32_t(g.wheel[LEFT].position);
            statdb_prefs.w[PRESEASON_RIGHT_WORD] = uint32_t(g.wheel[RIGHT].position);
            match_away_team = PRESEASON_TEAM_ORDER[g.wheel[LEFT].position];
            match_home_team = PRESEASON_TEAM_ORDER[g.wheel[RIGHT].position];
            if (g.selected >= 0) {
                set_arrows(g.selected, false);
                hide_plaque(g.selected);
            }
            g.leaving = true;
            chosen = e.index;
            leave_countdown = LEAVE_FRAMES;
            continue;
        }
        // Input other than the final choice is dropped while either wheel turns, so a new turn
        // cannot start over an unfinished one.
        if (any_turning()) continue;
        switch (code) {
            case EV_BAR_DIRECTION:
                if ((e.bits & 0x03) && g.mode == 0) focus_wheel(g.last_selected);
                break;
            case EV_IMAGE_CHOSEN:
                if (e.index <= RIGHT) {
                    if (e.index != g.selected) {
                        focus_wheel(e.index);
                        // Set after focus_wheel, which leaves mode 1. Selecting a new wheel arms
                        // it at once; on the focused wheel, select arms it from mode 1 and
                        // releases it from mode 2.
                        g.mode = 2;
                        set_arrows(e.index, true);
                    } else if (g.mode == 1) {
                        g.mode = 2;
                        set_arrows(e.index, true);
                    } else {
                        release_wheel();
                    }
                } else if (g.selected >= 0) {
                    const int32_t a = e.index - 2;
                    // Even offsets are back arrows and odd ones forward: button 4 gives 2, so -1.
                    // UI_SELECT is the held bit, so keeping it down runs on through the teams.
                    turn_by(g.selected, a % 2 == 0 ? -1 : 1, UI_SELECT);
                    imgbutton_flash(e.index, 6);
                }
                break;
            case EV_IMAGE_CANCEL:
                // Cancel goes back one level at a time: from armed arrows to the focused wheel,
                // then to the button bar.
                if (g.mode == 2) {
                    g.mode = 1;
                    set_arrows(g.selected, false);
                } else {
                    release_wheel();
                }
                break;
            case EV_IMAGE_DIRECTION: handle_direction(e.bits); break;
            default:
                if (g.mode == 0 && (e.bits & 0x40)) random_pick();
                break;
        }
    }
    // Both ways out of the loop come through here, so the helmet blocks are released on quit as
    // well. The slots need no shifting now, as nothing reads them again.
    for (int32_t w = 0; w < WHEELS; ++w) {
        if (g.wheel[w].block >= 0) pcfluff_free_block_pictures(g.wheel[w].block);
        g.wheel[w].block = -1;
    }
    // Stays 0 when the quit flag ends the loop before a choice.
    return int16_t(chosen);
}
