// The coin toss of a displayed match, drawn as a pop-up over the field: the wind, the visitors'
// call with the spinning coin, the winner's choice and the other team's, each team's helmet and
// nickname. A human captain chooses with his buttons; a team without one chooses after a
// two-second pause. While a stand-in source calls the downs, a toss whose human captains have
// not touched their controllers when it starts is applied at once, and a human captain who
// leaves a choice open for 90 frames gets the computer's choice, so that a match whose humans do
// nothing goes on.
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "Game/engine.h"
#include "platform/pcx.h"
#include "platform/random.h"

namespace {

constexpr int32_t TOSS_WAIT = 2 << 16;  // a computer captain's pause before each choice
constexpr int32_t TOSS_SPIN_FRAMES = 36;
constexpr int32_t TOSS_IDLE_FRAMES = 90;
constexpr int32_t TOSS_DONE_FRAMES = 3;
constexpr int32_t TOSS_ART = 15;

// Art slots of the pop-up.
constexpr int32_t SLOT_POPUP = 0;
constexpr int32_t SLOT_ARROWS = 1;  // 1-8: the wind arrows of directions 0-7
constexpr int32_t SLOT_BUTTON = 9;
constexpr int32_t SLOT_GRASS = 10;
constexpr int32_t SLOT_HEADS = 11;
constexpr int32_t SLOT_TAILS = 12;
constexpr int32_t SLOT_HOME_HELMET = 13;
constexpr int32_t SLOT_AWAY_HELMET = 14;

// Button frames.
constexpr int32_t BUTTON_NORMAL = 0;
constexpr int32_t BUTTON_LIT = 1;
constexpr int32_t BUTTON_PRESSED = 2;
constexpr int32_t BUTTON_OFF = 3;
constexpr int32_t BUTTON_FRAMES = 4;

constexpr int32_t LABEL_COLOUR = 255;
constexpr int32_t WIND_COLOUR = 96;
constexpr int32_t NICKNAME_SHADOW = 118;
constexpr int32_t NICKNAME_COLOUR = 116;

struct Toss {
    int32_t started = 0;
    int32_t state = 0;
    int32_t chooser = -1;
    int32_t home_chooses = 0;
    int32_t call = 0;
    int32_t coin = 0;
    int32_t cursor = 0;
    int32_t goal_left = 0;
    int32_t timer = 0;
    int32_t frame = 0;
    int32_t kicker = 0;
    int32_t plus_end = 0;
    int32_t done = 0;
    int32_t done_frames = 0;
    int32_t last_frame = 0;  // the frame of the last call: a toss left unfinished starts again
    int32_t idle = 0;        // frames the human chooser has let pass
};
Toss g_toss;
int32_t g_x = 0;  // the pop-up's corner
int32_t g_y = 0;

bool low_resolution() { return ScreenWidth == 320; }
int32_t at(int32_t v) { return low_resolution() ? v / 2 : v; }

// The ground under the coin: turf in the covered stadiums, else by the weather.
char ground_kind() {
    for (int32_t id : {39, 52, 56, 58, 59, 60, 64, 76})
        if (Stadium == id) return 't';
    if (!WeatherOn) return 'g';
    return WeatherCode >= 32 ? 'm' : 's';
}

void load_art() {
    const char size = low_resolution() ? 'l' : 'h';
    const char ground = ground_kind();
    char names[TOSS_ART][32];
    std::snprintf(names[SLOT_POPUP], 32, "art\\ctpopup%c.pcx", size);
    for (int32_t d = 0; d < 8; ++d) std::snprintf(names[SLOT_ARROWS + d], 32, "art\\ctarr%d%c.pcx", int(d), size);
    std::snprintf(names[SLOT_BUTTON], 32, "art\\ctbtn%c.pcx", size);
    std::snprintf(names[SLOT_GRASS], 32, "art\\ctgras%c%c.pcx", size, ground);
    std::snprintf(names[SLOT_HEADS], 32, "art\\cthead%c%c.pcx", size, ground);
    std::snprintf(names[SLOT_TAILS], 32, "art\\cttail%c%c.pcx", size, ground);
    std::snprintf(names[SLOT_HOME_HELMET], 32, "art\\shelm%02d%c.pcx", int(HomeTeamId), size);
    const int32_t h = HomeTeamId;
    const bool plain = h == 21 || h == 47 || h == 49 || h == 51 || h == 62;
    std::snprintf(names[SLOT_AWAY_HELMET], 32, "art\\%s%02d%c.pcx", plain ? "thelm" : "lhelm", int(AwayTeamId), size);
    winddraw_load_art(TOSS_ART, 48, names[0], names[1], names[2], names[3], names[4], names[5], names[6], names[7],
                      names[8], names[9], names[10], names[11], names[12], names[13], names[14]);
    if (Quarter < 2) {
        winddraw_fill_rect(0, 0, ScreenWidth, ScreenHeight, 0);
        winddraw_present();
    }
    // The helmets bring their team colours.
    for (const auto& [slot, first] : {std::pair<int32_t, int32_t>{SLOT_HOME_HELMET, 128}, {SLOT_AWAY_HELMET, 136}}) {
        const Picture* helmet = winddraw_art(slot);
        if (helmet && helmet->pixels) engine_set_palette_rgb(first, 8, helmet->palette + 3 * first);
    }
    const Picture* popup = winddraw_art(SLOT_POPUP);
    const int32_t w = popup && popup->pixels ? pcx_width(popup) : 0;
    const int32_t ht = popup && popup->pixels ? pcx_height(popup) : 0;
    g_x = (ScreenWidth - w - 1) / 2;
    g_y = (ScreenHeight - ht - 1) / 2;
}

void blit(int32_t slot, int32_t x, int32_t y) { winddraw_blit_art(slot, g_x + at(x), g_y + at(y), 1); }
void blit_frame(int32_t slot, int32_t frame, int32_t frames, int32_t x, int32_t y) {
    winddraw_blit_art_frame(slot, frame, frames, g_x + at(x), g_y + at(y), 1);
}

void draw_base() {
    winddraw_blit_art(SLOT_POPUP, g_x, g_y, 0);
    blit(SLOT_ARROWS + (WindDir & 7), 28, 18);
    gamefont_draw_centred(g_x + at(14), g_y + at(107), at(29), at(21), WIND_COLOUR, 1, 0, "%d", int(WindSpeed));
    static const char* const high[4] = {"Defend Visitor", "Defend Home", "Kick", "Receive"};
    static const char* const low[4] = {"Defend V", "Defend H", "Kick", "Receive"};
    for (int32_t k = 0; k < 4; ++k)
        gamefont_draw_text(g_x + at(62), g_y + at(148 + 37 * k), LABEL_COLOUR, 1, 1, "%s",
                           low_resolution() ? low[k] : high[k]);
    blit(SLOT_GRASS, 170, 60);
}

// The team's helmet and nickname, in the place of the team that calls or chooses.
void draw_team(bool home) {
    blit(home ? SLOT_HOME_HELMET : SLOT_AWAY_HELMET, 32, 282);
    const int32_t id = home ? HomeTeamId : AwayTeamId;
    const char* nickname = id >= 0 && id < TEAM_NICKNAMES && TeamNicknames[id] ? TeamNicknames[id] : "";
    gamefont_draw_centred(g_x + at(21), g_y + at(368), at(118), at(16), NICKNAME_SHADOW, 1, 1, "%s", nickname);
    gamefont_draw_centred(g_x + at(20), g_y + at(367), at(116), at(16), NICKNAME_COLOUR, 1, 1, "%s", nickname);
}

// Button places: options 0 (heads) and 1 (tails), 2-5 the four choices.
void draw_button(int32_t option, int32_t frame) {
    if (option <= TOSS_TAILS)
        blit_frame(SLOT_BUTTON, frame, BUTTON_FRAMES, 296, option == TOSS_HEADS ? 284 : 330);
    else
        blit_frame(SLOT_BUTTON, frame, BUTTON_FRAMES, 10, 140 + 37 * (option - TOSS_DEFEND_VISITOR));
}

// The buttons of a choice: the human's cursor lit (pressed on the frame of his choice), or all of
// a computer's available buttons lit while it waits and its choice pressed.
void draw_choice_buttons(int32_t first, int32_t last, int32_t choice) {
    for (int32_t option = first; option <= last; ++option) {
        int32_t frame = BUTTON_NORMAL;
        if (g_toss.chooser >= 0)
            frame = option == g_toss.cursor ? (choice >= 0 ? BUTTON_PRESSED : BUTTON_LIT) : BUTTON_NORMAL;
        else
            frame = option == choice ? BUTTON_PRESSED : BUTTON_LIT;
        draw_button(option, frame);
    }
}

// The choosing team's choice: kick or receive settle the kicker, the goals the +x end.
void apply_choice(int32_t choice) {
    const int32_t team = g_toss.home_chooses ? 0 : 1;
    if (choice == TOSS_KICK) g_toss.kicker = team;
    if (choice == TOSS_RECEIVE) g_toss.kicker = 1 - team;
    if (choice == TOSS_DEFEND_VISITOR) g_toss.plus_end = team;
    if (choice == TOSS_DEFEND_HOME) g_toss.plus_end = 1 - team;
}

// The choice of this frame: the human's confirmed cursor, or the computer's after its pause.
int32_t frame_choice(int32_t state) {
    if (g_toss.chooser >= 0)
        return cointoss_human_input(g_toss.chooser, state, g_toss.goal_left, &g_toss.cursor) ? g_toss.cursor : -1;
    if (g_toss.timer > 0) return -1;
    if (state == TOSS_STATE_WINNER)
        return cointoss_takes_kick_choice() ? (cointoss_prefers_receive() ? TOSS_RECEIVE : TOSS_KICK)
                                            : (cointoss_random_side() ? TOSS_DEFEND_HOME : TOSS_DEFEND_VISITOR);
    if (g_toss.goal_left) return cointoss_random_side() ? TOSS_DEFEND_HOME : TOSS_DEFEND_VISITOR;
    return cointoss_prefers_receive() ? TOSS_RECEIVE : TOSS_KICK;
}

void next_chooser(int32_t home_captain, int32_t visiting_captain) {
    g_toss.home_chooses = !g_toss.home_chooses;
    g_toss.chooser = g_toss.home_chooses ? home_captain : visiting_captain;
    if (g_toss.chooser < 0) g_toss.timer = TOSS_WAIT;
}

void call_frame(int32_t home_captain) {
    for (int32_t option = TOSS_DEFEND_VISITOR; option <= TOSS_RECEIVE; ++option) draw_button(option, BUTTON_OFF);
    draw_team(false);
    int32_t call = -1;
    if (g_toss.chooser >= 0) {
        if (cointoss_human_input(g_toss.chooser, TOSS_STATE_CALL, 0, &g_toss.cursor)) call = g_toss.cursor;
    } else if (g_toss.timer <= 0) {
        call = 1 - cointoss_random_side();
    }
    draw_choice_buttons(TOSS_HEADS, TOSS_TAILS, call);
    if (call < 0) return;
    g_toss.call = call;
    g_toss.coin = random_int(2);
    g_toss.cursor = TOSS_RECEIVE;
    g_toss.frame = 0;
    if (g_toss.call != g_toss.coin) {
        // A wrong call: the home team chooses.
        g_toss.home_chooses = 1;
        g_toss.chooser = home_captain;
    }
    g_toss.state = 2;
}

void spin_frame() {
    for (int32_t option = TOSS_DEFEND_VISITOR; option <= TOSS_RECEIVE; ++option) draw_button(option, BUTTON_OFF);
    draw_button(g_toss.call, BUTTON_PRESSED);
    draw_button(1 - g_toss.call, BUTTON_LIT);
    draw_team(false);
    blit_frame(g_toss.coin ? SLOT_TAILS : SLOT_HEADS, g_toss.frame, TOSS_SPIN_FRAMES, 170, 60);
    if (++g_toss.frame < TOSS_SPIN_FRAMES) return;
    g_toss.state = TOSS_STATE_WINNER;
    if (g_toss.chooser < 0) g_toss.timer = TOSS_WAIT;
}

void choose_frame(int32_t home_captain, int32_t visiting_captain) {
    const int32_t state = g_toss.state;
    blit_frame(g_toss.coin ? SLOT_TAILS : SLOT_HEADS, TOSS_SPIN_FRAMES - 1, TOSS_SPIN_FRAMES, 170, 60);
    draw_button(TOSS_HEADS, BUTTON_OFF);
    draw_button(TOSS_TAILS, BUTTON_OFF);
    draw_team(g_toss.home_chooses != 0);
    const int32_t choice = state == TOSS_STATE_WINNER || state == TOSS_STATE_OTHER ? frame_choice(state) : -1;
    if (state == TOSS_STATE_WINNER) {
        draw_choice_buttons(TOSS_DEFEND_VISITOR, TOSS_RECEIVE, choice);
    } else {
        // Only the pair left can be chosen.
        const int32_t first = g_toss.goal_left ? TOSS_DEFEND_VISITOR : TOSS_KICK;
        const int32_t other = g_toss.goal_left ? TOSS_KICK : TOSS_DEFEND_VISITOR;
        draw_button(other, BUTTON_OFF);
        draw_button(other + 1, BUTTON_OFF);
        if (state == TOSS_STATE_OTHER) draw_choice_buttons(first, first + 1, choice);
    }
    if (choice < 0) return;
    apply_choice(choice);
    if (state == TOSS_STATE_WINNER) {
        g_toss.goal_left = choice >= TOSS_KICK ? 1 : 0;
        g_toss.cursor = g_toss.goal_left ? TOSS_DEFEND_VISITOR : TOSS_RECEIVE;
        next_chooser(home_captain, visiting_captain);
        g_toss.state = TOSS_STATE_OTHER;
    } else {
        g_toss.state = 5;
    }
}

}  // namespace

int32_t cointoss_state() { return g_toss.state; }

int32_t cointoss_run_displayed(int32_t home_captain, int32_t visiting_captain) {
    const bool stand_in = standin_has_source();
    if (stand_in) {
        const bool touched = (home_captain >= 0 && standin_controllers_touched(0)) ||
                             (visiting_captain >= 0 && standin_controllers_touched(1));
        if ((home_captain < 0 && visiting_captain < 0) || (!touched && !g_toss.started)) {
            // The team the settings name kicks off; each team keeps the end it attacks.
            TossKicker = FirstKickingTeam & 1;
            TossPlusEnd = Offence.Direction == 0 ? Offence.Team : Defence.Team;
            cointoss_apply();
            return 0;
        }
    }
    if (!g_toss.started || FrameCount != g_toss.last_frame + 1) {
        g_toss = {};
        g_toss.started = 1;
        winddraw_free_art();
    }
    g_toss.last_frame = FrameCount;
    if (g_toss.done) {
        if (g_toss.done_frames >= TOSS_DONE_FRAMES) {
            g_toss = {};
            winddraw_free_art();
            return 0;
        }
        ++g_toss.done_frames;
        return 1;
    }
    if (winddraw_art_count() == 0) load_art();
    draw_base();
    if (g_toss.timer > 0) g_toss.timer -= DT;
    const int32_t state_before = g_toss.state;
    if (stand_in && g_toss.chooser >= 0) {
        if (++g_toss.idle >= TOSS_IDLE_FRAMES) g_toss.chooser = -1;  // the computer decides for him
    }
    switch (g_toss.state) {
        case 0:
            g_toss.chooser = visiting_captain;
            g_toss.home_chooses = 0;
            g_toss.call = g_toss.coin = g_toss.cursor = 0;
            g_toss.kicker = g_toss.plus_end = 0;
            g_toss.state = TOSS_STATE_CALL;
            if (visiting_captain < 0) g_toss.timer = TOSS_WAIT;
            break;
        case TOSS_STATE_CALL: call_frame(home_captain); break;
        case 2: spin_frame(); break;
        case TOSS_STATE_WINNER:
        case TOSS_STATE_OTHER: choose_frame(home_captain, visiting_captain); break;
        default:
            choose_frame(home_captain, visiting_captain);
            TossKicker = g_toss.kicker;
            TossPlusEnd = g_toss.plus_end;  // the team that defends the +x end attacks -x
            cointoss_apply();
            g_toss.done = 1;
            g_toss.done_frames = 1;
            break;
    }
    if (g_toss.state != state_before) g_toss.idle = 0;
    return 1;
}
