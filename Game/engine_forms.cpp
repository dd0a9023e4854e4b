// Steps of the match in their least form: enough for a match to start, run its frames through
// four quarters and end. Each is replaced in place by the real step.
#include <cstring>
#include <initializer_list>
#include <cstdint>
#include <utility>

#include "Game/engine.h"
#include "Game/project.h"
#include "Game/raster.h"
#include "leaguedb/ingame.h"
#include "platform/random.h"

namespace {

constexpr int32_t LEAST_DOWN_TIME = 6 << 16;  // a down lasts 6 s of game time
constexpr int32_t LEAST_PUSH_TIME = 4 << 16;  // the players run for 4 s of it, then coast
constexpr int32_t LEAST_CARRIER_SLOT = 9;     // the halfback carries and is tackled

// The least play: a run from a two-back set against a 4-3.
constexpr int32_t LEAST_OFF_TYPES[SIDE_PLAYERS] = {0, 5, 6, 6, 7, 7, 4, 3, 3, 1, 2};
constexpr int32_t LEAST_OFF_TAGS[SIDE_PLAYERS] = {0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0};
constexpr int32_t LEAST_DEF_TYPES[SIDE_PLAYERS] = {12, 12, 13, 13, 11, 11, 11, 14, 14, 10, 10};
constexpr int32_t LEAST_DEF_TAGS[SIDE_PLAYERS] = {0, 1, 0, 1, 0, 1, 2, 0, 1, 0, 1};

int32_t g_down_timer = 0;

// The least play set-up: the called slots, the eleven of each side, the controllers, and the
// players standing still on a line on either side of the ball.
void least_setup_play() {
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        OffSlotType[s] = LEAST_OFF_TYPES[s];
        OffSlotTag[s] = LEAST_OFF_TAGS[s];
        DefSlotType[s] = LEAST_DEF_TYPES[s];
        DefSlotTag[s] = LEAST_DEF_TAGS[s];
    }
    TypeofPlay = 1;
    lineup_select_players(Offence.Team, Defence.Team);
    lineup_assign_controllers();
    const int32_t back = Offence.Direction == 4 ? -1 : 1;  // towards the offence's own goal
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        FieldObject& o = FieldObjects[Offence.StartIndex + s];
        FieldObject& d = FieldObjects[Defence.StartIndex + s];
        o.PosX = (BallX + back * 10) * FIXED_ONE;
        d.PosX = (BallX - back * 10) * FIXED_ONE;
        o.PosY = d.PosY = (s - 5) * 20 * FIXED_ONE;
        o.VelX = o.VelY = d.VelX = d.VelY = 0;
    }
    InjuryNoticeArmed = 1;
}

// Every player runs along his side's attack direction.
void least_push_players() {
    for (const SideState* side : {&Offence, &Defence}) {
        const int32_t sign = side->Direction == 4 ? 1 : -1;
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
            FieldObject& o = FieldObjects[side->StartIndex + s];
            o.ForceX += sign * o.DriveForce;
        }
    }
}

void least_start_down() {
    g_down_timer = 0;
    Reset = 0;
    PlayCalled = 1;
    least_setup_play();
    Set = 1;
    Snap = 1;
    GameUnderway = 1;
    KickoffPending = 0;
}

void least_end_down() {
    const int32_t carrier = Offence.StartIndex + LEAST_CARRIER_SLOT;
    if (random_int(100) < 5) playerdb_injure_player(&FieldPlayers[carrier], random_int(INJURY_DRAW_KINDS), carrier);
    Snap = 0;
    Set = 0;
    PlayCalled = 0;
    PlayIsOver = 0;
    Reset = 1;
    playerdb_update_fatigue();
    playerdb_tick_injuries(0);
    Down = Down >= 4 ? 1 : Down + 1;
    if (Down == 1) lineup_swap_possession();
}

// Runs the game clock by the frame's raw time; reports every whole minute; ends the quarter.
void least_run_clock() {
    const int32_t before_minutes = GameClock.Minutes >> 16;
    GameClock.Seconds -= RawDT;
    while (GameClock.Seconds < 0 && GameClock.Minutes > 0) {
        GameClock.Seconds += 60 << 16;
        GameClock.Minutes -= 1 << 16;
    }
    if ((GameClock.Minutes >> 16) != before_minutes && GameClock.Minutes > 0) hud_report_score_event(SCORE_MINUTE);
    if (GameClock.Minutes <= 0 && GameClock.Seconds <= 0) {
        GameClock = {0, 0};
        hud_report_score_event(SCORE_END_OF_QUARTER);
        if (Quarter >= 4) {
            EndOfPeriod = 3;
            MatchQuit = 1;
            return;
        }
        playerdb_tick_injuries(1);
        if (Quarter == 2) {
            for (int32_t n = 0; n < 11; ++n) {
                playerdb_recover_fatigue(0);
                playerdb_recover_fatigue(1);
            }
        } else {
            lineup_flip_direction();
        }
        ++Quarter;
        GameClock = {QuarterMinutes << 16, 0};
    }
}

}  // namespace

void engine_game_tick() {
    if (CoinTossPending) {
        cointoss_apply();
        CoinTossPending = 0;
    }
    if (FirstTick) {
        FirstTick = 0;
        gamesnd_start_crowd();
    }
    if (!MatchQuit) {
        if (Reset) least_start_down();
        g_down_timer += RawDT;
        if (g_down_timer < LEAST_PUSH_TIME) least_push_players();
        control_update_players();
        control_update_markers();
        playerdb_time_injury_message();
        least_run_clock();
        if (!MatchQuit && g_down_timer >= LEAST_DOWN_TIME) least_end_down();
    }
    engine_end_of_tick();
}

void engine_end_of_tick() {}

void ai_reset_play_state() {
    match_state_reset();
    g_down_timer = 0;
}

void cointoss_apply() {
    const int32_t receiving = FirstKickingTeam == 0 ? 1 : 0;
    SideState* off = &Offence;
    SideState* def = &Defence;
    if (Offence.Team != receiving) std::swap(*off, *def);
    for (SideState* s : {off, def}) {
        s->FirstPlayer = &FieldPlayers[s->StartIndex];
        s->FirstObject = &FieldObjects[s->StartIndex];
        s->Human = Teams[s->Team].Human;
        s->Captain = Teams[s->Team].Captain;
    }
    Teams[Offence.Team].Off = 1;
    Teams[Offence.Team].Def = 0;
    Teams[Defence.Team].Off = 0;
    Teams[Defence.Team].Def = 1;
}

void control_handle_buttons() {}
void ai_joystick_direction() {}
void ai_stop_side_actions() {}

int32_t sense_nearest_object(int32_t object, int32_t* out_distance) {
    return sense_nearest_computer_opponent(object, -2, out_distance);
}

int32_t sense_nearest_computer_opponent(int32_t object, int32_t except, int32_t* out_distance) {
    if (object < 0 || object >= OBJECT_COUNT) return -1;
    const FieldObject& a = FieldObjects[object];
    const int32_t first = object < PLAYER_OBJECTS && object_team(object) == 0 ? SIDE_PLAYERS : 0;
    int32_t best = -1;
    int64_t best_d2 = 0;
    for (int32_t i = first; i < first + SIDE_PLAYERS; ++i) {
        if (except != -2 && PlayerControlFlags[i] != -1 && i != except) continue;
        const int64_t dx = fixed_whole(FieldObjects[i].PosX) - fixed_whole(a.PosX);
        const int64_t dy = fixed_whole(FieldObjects[i].PosY) - fixed_whole(a.PosY);
        const int64_t d2 = dx * dx + dy * dy;
        if (best < 0 || d2 < best_d2) {
            best = i;
            best_d2 = d2;
        }
    }
    if (out_distance && best >= 0)
        out_distance[0] = int32_t(math_isqrt(int32_t(best_d2 > INT32_MAX ? INT32_MAX : best_d2)));
    return best;
}

void sense_teammate_distance(int32_t /*object*/, int32_t* out_half_width) {
    if (out_half_width) *out_half_width = 0;
}

void hud_label_text(int32_t /*label*/, const char* /*text*/) {}
void hud_label_fatigue(int32_t /*label*/, int32_t /*length*/) {}

void aai_build_special_plays() {}
void aai_free_special_plays() {}
void playcall_restore_playbook() {
    // The working tables take the loaded playbook's rows: 0-5 offence, 7-12 defence.
    for (InGameTeam& team : Teams) {
        for (int32_t r = 0; r < 6; ++r) {
            for (int32_t k = 0; k < PLAYS_PER_ROW; ++k) {
                if (!team.play_table[r][k]) team.play_table[r][k] = team.loaded.offence[r][k];
                if (!team.play_table[7 + r][k]) team.play_table[7 + r][k] = team.loaded.defence[r][k];
            }
        }
    }
}

void gamesnd_start() {
    SoundOff = 1;
    PlayByPlayOn = 0;
}
void gamesnd_stop() {}
void gamesnd_apply_levels() {}
void gamesnd_start_crowd() {}
void gamesnd_play_effect(int32_t /*n*/) {}
void gamesnd_say_clock() {}

void hud_load_fonts() {}
void hud_unload_fonts() { gamefont_free_all(); }
// Least form: no pictures, only the rasterizer's reciprocals.
void hud_load_art() { hud_build_reciprocals(); }
void hud_free_art() {}
void hud_init_labels() {}
void hud_load_markers() {}
void hud_draw_scoreboard() {}
void diagram_init() {}
void diagram_free() {}
void camera_apply_preferences() {}
void camera_cycle_mode() {}
void camera_step_setting(int32_t /*which*/) {}
void camera_debug_free() {}
void camera_update_octant() {}
void weather_start() {}
void weather_stop() {}
// Least form: no models, only the projection's perspective table.
void scene_init() { view_build_persp_table(); }
void scene_transform() {}
void view_init_tables() {}
void render_alloc_mirror_buffer() {}
void render_free_mirror_buffer() {}
int32_t render_load_sprite_bank() { return 1; }
void render_free_sprite_bank() {}
void render_list_stadium() {}
void render_list_field() {}
void render_decode_sprites() {}
void render_frame() {}
void snow_free() {}
void rain_free() {}
void winddraw_present() {}
void winddraw_free_art() {}
