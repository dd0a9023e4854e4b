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

void hud_label_text(int32_t /*label*/, const char* /*text*/) {}
void hud_label_fatigue(int32_t /*label*/, int32_t /*length*/) {}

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
void render_frame() { hud_dispatch_overlays(); }
void snow_free() {}
void rain_free() {}
void winddraw_present() {}
void winddraw_free_art() {}

// Later steps of the play that do nothing yet.
void replay_record() {}
void replay_play() {}
void ai_release_coverage() {}
void ai_stop_side_actions() {}
void camera_update() {}
void hud_snapshot_objects() {}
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
int32_t CameraDirection = 0;  // the camera's heading; the least form looks along the field

// --- least forms that the kicking game calls (special_teams.cpp, kick.cpp, kick_cover.cpp) ---------
int32_t control_audible_selection_open() { return 0; }
void kick_load_meter_art() {}
void kick_release_meter_art() {}
int32_t ai_passer_pressured() { return 0; }
int32_t ai_choose_pass_target() { return -1; }
void ai_run_with_ball(int32_t /*object*/) {}
void ai_cover_receiver(ChasePoint* /*point*/, int32_t /*object*/) {}
void ai_cover_back(ChasePoint* /*point*/, int32_t /*object*/) {}
int32_t ai_rush_passer(int32_t /*object*/, int32_t /*side*/) { return 0; }
void ai_find_open_spot(int32_t /*object*/) {}
void playcall_offense() {}
void playcall_defense() {}

// --- least forms that the sensing, contact and ball code calls ------------------------------------

// Least form: the pass target's current point becomes the ball's landing spot, where he looks
// for the ball.
void ai_send_pass_target() {
    if (Ptarget < 0 || Ptarget >= SIDE_PLAYERS) return;
    PassTargetSet = 1;
    ChasePoint& p = Offence.Chase[CHASE_PER_PLAYER * Ptarget + ChasePointNum[Offence.StartIndex + Ptarget]];
    p.Xpos = int16_t(fixed_whole(BallTargetX));
    p.Ypos = int16_t(fixed_whole(BallTargetY));
    p.Action = 1;
}

void gamesnd_play_hit() {}
void gamesnd_say_completion(int32_t /*object*/) {}
void gamesnd_say_interception(int32_t /*object*/, int32_t /*yard_line*/) {}
void gamesnd_say_fumble(int32_t /*yard_line*/) {}
