// Steps of the match in their least form: enough for a match to start, run its frames through
// four quarters and end. Each is replaced in place by the real step.
#include <cstdarg>
#include <cstring>
#include <initializer_list>
#include <cstdint>
#include <utility>

#include "Game/engine.h"
#include "Game/project.h"
#include "Game/raster.h"
#include "Game/scene.h"
#include "leaguedb/ingame.h"
#include "platform/random.h"
#include "platform/display.h"
#include "platform/pcx.h"

void cointoss_apply() {
    // The kicking team is the offence of the opening kickoff.
    SideState* off = &Offence;
    SideState* def = &Defence;
    if (Offence.Team != (FirstKickingTeam & 1)) std::swap(*off, *def);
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

void hud_unload_fonts() {
    gamefont_free_all();
    winddraw_free_art();
}
void diagram_init() {}
void diagram_free() {}
void view_init_tables() {}

// Later steps of the play that do nothing yet.
void replay_record() {}
void replay_play() {}
void ai_release_coverage() {}
void ai_stop_side_actions() {}
void contact_tick_timers() {}
void contact_setup_run_blocks() {}
void contact_resolve_collisions() {}
void contact_goalposts() {}
void hud_snapshot_objects() {}
void ball_flight_step() {}
void ball_loose_step() {}
void ball_resolve_pass() {}
int32_t sense_opponent_in_box(int32_t /*object*/, int32_t /*x*/, int32_t /*y*/, int32_t /*across*/, int32_t /*along*/) {
    return -1;
}
void gamesnd_say_down_and_distance() {}
void gamesnd_say_conversion(int32_t /*good*/) {}
void gamesnd_say_incompletion() {}
void gamesnd_say_touchdown() {}
void gamesnd_say_safety(int32_t /*object*/) {}
void gamesnd_say_field_goal(int32_t /*kind*/, int32_t /*good*/) {}
void gamesnd_say_timeout(int32_t /*team*/) {}

// Every player stops where he stands: his current chase point becomes a stop at his position.
void ai_stop_all_players() {
    for (SideState* side : {&Offence, &Defence}) {
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
            const int32_t object = side->StartIndex + s;
            ChasePoint& p = side->Chase[CHASE_PER_PLAYER * s + ChasePointNum[object]];
            p.Action = 317;
            p.Xpos = int16_t(fixed_whole(FieldObjects[object].PosX));
            p.Ypos = int16_t(fixed_whole(FieldObjects[object].PosY));
        }
    }
}

// --- route scripts, play set-up and animation: least forms of the other areas' handlers -----------
// The scripts and the animation manager call these; each is replaced by its area's own step.
int32_t ball_take_handoff(int32_t /*object*/) { return 0; }
int32_t ball_take_pitch(int32_t /*object*/, int16_t* /*pitch_flag*/) { return 0; }
void ball_throw() {}
void contact_run_block(int32_t /*object*/, int32_t /*action*/, int16_t* /*contact_flag*/) {}
void contact_pass_block(int32_t /*object*/, int32_t /*x*/, int32_t /*y*/, int16_t* /*pick_up*/, int16_t* /*set_flag*/) {
}

// --- least forms that the kicking game calls (special_teams.cpp, kick.cpp, kick_cover.cpp) ---------
// The set-up picks the returner and marks onside kicks; until then nobody returns.

// The same search as the box probe.
int32_t sense_opponent_near(int32_t object, int32_t x, int32_t y, int32_t across, int32_t along) {
    return sense_opponent_in_box(object, x, y, across, along);
}

// Least forms: nobody engages and nobody is steered.
void contact_players(int32_t /*object*/, int32_t /*other*/, int16_t* /*flag*/, int32_t /*push*/) {}

// Least form of the launch: the ball heads straight for the target at the given speed along the
// longer axis, with no rise.
void ball_launch(int32_t origin_x, int32_t origin_y, int32_t target_x, int32_t target_y, int32_t speed) {
    FieldObject& ball = FieldObjects[BALL_OBJECT];
    const int64_t dx = int64_t(target_x) - origin_x;
    const int64_t dy = int64_t(target_y) - origin_y;
    const int64_t ax = dx < 0 ? -dx : dx;
    const int64_t ay = dy < 0 ? -dy : dy;
    const int64_t longer = ax > ay ? ax : ay;
    ball.VelZ = 0;
    if (longer == 0) {
        ball.VelX = ball.VelY = 0;
        return;
    }
    ball.VelX = int32_t(dx * speed / longer);
    ball.VelY = int32_t(dy * speed / longer);
}

// A deflected ball: a random direction and speed, sometimes knocked down; on a pass play it may
// fall incomplete, on any other the ball stays live and counts as touched.
void ball_deflect() {
    static constexpr int32_t UNIT_X[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    static constexpr int32_t UNIT_Y[8] = {0, -1, -1, -1, 0, 1, 1, 1};
    FieldObject& ball = FieldObjects[BALL_OBJECT];
    const int32_t d = random_int(7);
    const int32_t m = random_int(3);
    const int32_t h = random_int(2);
    ball.VelX = UNIT_X[d] * m * 65536;
    ball.VelY = UNIT_Y[d] * m * 8192;
    if (h == 0) ball.VelZ = -(ball.VelZ >> 2);
    if (TypeofPlay == 2 && random_int(2) != 0) {
        PlayIsOver = 1;
        return;
    }
    KickoffTouched = 1;
}

int32_t control_audible_selection_open() { return 0; }
// --- 3D scene and render pass: least forms of neighbouring steps ---------------------------------
void contact_pick_up_rusher(int32_t /*object*/, int16_t* /*target*/, int16_t* /*contact_flag*/) {}
void contact_block_nearest(int32_t /*object*/) {}
// Least form: the target's own spot (the ball's when nobody holds it).
void contact_intercept_point(int32_t /*object*/, int32_t target, int32_t /*speed*/, int32_t* out_x, int32_t* out_y) {
    const int32_t t = target >= 0 && target < OBJECT_COUNT ? target : BALL_OBJECT;
    *out_x = fixed_whole(FieldObjects[t].PosX);
    *out_y = fixed_whole(FieldObjects[t].PosY);
}
// Moves the object directly by (DT with its low 8 bits cleared) x amount along each axis that
// the direction code names.
void motion_step_direction(int32_t object, int32_t direction, int32_t amount) {
    static constexpr int32_t units[8][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};
    if (object < 0 || object >= OBJECT_COUNT) return;
    const int32_t step = (DT & ~0xFF) * amount;
    FieldObjects[object].PosX += units[direction & 7][0] * step;
    FieldObjects[object].PosY += units[direction & 7][1] * step;
}
void motion_push_forward(int32_t /*object*/) {}
int32_t ai_passer_pressured() { return 0; }
int32_t ai_choose_pass_target() { return -1; }
void ai_run_with_ball(int32_t /*object*/) {}
void ai_cover_receiver(ChasePoint* /*point*/, int32_t /*object*/) {}
void ai_cover_back(ChasePoint* /*point*/, int32_t /*object*/) {}
void ai_cover_zone(int32_t /*object*/, int32_t /*action*/) {}
int32_t ai_rush_passer(int32_t /*object*/, int32_t /*side*/) { return 0; }
void ai_find_open_spot(int32_t /*object*/) {}
int32_t sense_anyone_near(int32_t /*object*/, int32_t /*n*/) { return 0; }
// Least form: the first player whose ProcessAI is set in a square around the point (16.16) that
// grows from 4 units by 3 a step; -1 once the square passes 300 units.
int32_t sense_object_near_point(int32_t x, int32_t y, int32_t* out_half_width) {
    const int32_t px = fixed_whole(x);
    const int32_t py = fixed_whole(y);
    for (int32_t h = 4; h <= 300; h += 3) {
        for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
            if (!ProcessAI[i]) continue;
            const int32_t dx = fixed_whole(FieldObjects[i].PosX) - px;
            const int32_t dy = fixed_whole(FieldObjects[i].PosY) - py;
            if (dx > -h && dx < h && dy > -h && dy < h) {
                if (out_half_width) *out_half_width = h;
                return i;
            }
        }
    }
    return -1;
}
void playcall_offense() {}
void playcall_defense() {}
