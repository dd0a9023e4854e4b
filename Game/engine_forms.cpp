// Steps of the match in their least form: enough for a match to start, run its frames through
// four quarters and end. Each is replaced in place by the real step.
#include <cstring>
#include <initializer_list>
#include <utility>

#include "Game/engine.h"
#include "leaguedb/ingame.h"

void engine_end_of_tick() {}

void ai_reset_play_state() {
    match_state_reset();
    standin_reset_down();
}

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

void lineup_load_field_players() {
    for (int32_t t = 0; t < 2; ++t) {
        const InGameTeam& team = Teams[t];
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
            InGamePlayer& p = FieldPlayers[t * SIDE_PLAYERS + s];
            const int32_t index = team.on_field[s];
            if (index >= 0 && index < team.player_count)
                p = team.players[index];
            else
                std::memset(&p, 0, sizeof p);
        }
    }
}

void lineup_refresh_labels() {}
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

void playerdb_clear_fatigue() {
    for (InGameTeam& team : Teams) {
        for (int32_t i = 0; i < team.player_count && i < TEAM_SLOTS; ++i) team.players[i].fatigue = 0;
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

void hud_load_fonts() {}
void hud_unload_fonts() { gamefont_free_all(); }
void hud_load_art() {}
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
void scene_init() {}
void scene_transform() {}
void view_init_tables() {}
void view_sort_depth() {}
void render_alloc_mirror_buffer() {}
void render_free_mirror_buffer() {}
int32_t render_load_sprite_bank() { return 1; }
void render_free_sprite_bank() {}
void render_list_stadium() {}
void render_list_field() {}
void render_decode_sprites() {}
void render_frame() { hud_dispatch_overlays(); }
void snow_stop() {}
void rain_stop() {}
void winddraw_present() {}
void winddraw_free_art() {}

// Later steps of the play that do nothing yet.
void kick_update_meter() {}
void kick_meter_off() {}
void kick_meter_reset() {}
void replay_record() {}
void replay_play() {}
void ai_release_coverage() {}
void ai_snap_timer() {}
void ai_set_gather_points() {}
void ai_stop_side_actions() {}
void playcall_set_special_teams() {}
void contact_tick_timers() {}
void contact_setup_run_blocks() {}
void contact_resolve_collisions() {}
void contact_goalposts() {}
void camera_update() {}
void anim_mgr_update() {}
void hud_snapshot_objects() {}
void ball_flight_step() {}
void ball_loose_step() {}
void ball_resolve_pass() {}
int32_t sense_opponent_in_box(int32_t /*object*/, int32_t /*x*/, int32_t /*y*/, int32_t /*across*/, int32_t /*along*/) {
    return -1;
}
void gamestats_record_play() {}
void gamestats_add_team_stat(int32_t /*team*/, int32_t /*id*/, int32_t /*amount*/) {}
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

int32_t ai_near_point(const ChasePoint* point, int32_t object) {
    const int32_t dx = fixed_whole(FieldObjects[object].PosX) - point->Xpos;
    const int32_t dy = fixed_whole(FieldObjects[object].PosY) - point->Ypos;
    return dx >= -5 && dx <= 5 && dy >= -5 && dy <= 5 ? 1 : 0;
}

// --- the lineup, fatigue, injuries and player movement ---------------------------------------------

void lineup_swap_possession() {
    // The side records change places field by field; the chase points stay where they are.
    std::swap(Offence.Team, Defence.Team);
    std::swap(Offence.Human, Defence.Human);
    std::swap(Offence.Direction, Defence.Direction);
    std::swap(Offence.StartIndex, Defence.StartIndex);
    std::swap(Offence.Captain, Defence.Captain);
    for (SideState* s : {&Offence, &Defence}) {
        s->FirstPlayer = &FieldPlayers[s->StartIndex];
        s->FirstObject = &FieldObjects[s->StartIndex];
    }
    Teams[Offence.Team].Off = 1;
    Teams[Offence.Team].Def = 0;
    Teams[Defence.Team].Off = 0;
    Teams[Defence.Team].Def = 1;
}

void lineup_flip_direction() {
    Offence.Direction = 4 - Offence.Direction;
    Defence.Direction = 4 - Defence.Direction;
}

void lineup_select_players(int32_t /*offence_team*/, int32_t /*defence_team*/) { lineup_load_field_players(); }
void lineup_assign_controllers() {}
void control_update_players() {}
void control_update_markers() {}
void playerdb_time_injury_message() {}
void playerdb_update_fatigue() {}
void playerdb_tick_injuries(int32_t /*mode*/) {}
void playerdb_recover_fatigue(int32_t /*team*/) {}
