// Steps of the match in their least form: enough for a match to start, run its frames through
// four quarters and end. Each is replaced in place by the real step.
#include <cstring>
#include <initializer_list>
#include <utility>

#include "Game/engine.h"
#include "Game/project.h"
#include "Game/raster.h"
#include "leaguedb/ingame.h"

namespace {

constexpr int32_t LEAST_DOWN_TIME = 6 << 16;  // a down lasts 6 s of game time

int32_t g_down_timer = 0;

void least_start_down() {
    g_down_timer = 0;
    Reset = 0;
    PlayCalled = 1;
    Set = 1;
    Snap = 1;
    GameUnderway = 1;
    KickoffPending = 0;
}

void least_end_down() {
    Snap = 0;  // the carrier is down where the play began: no gain
    Set = 0;
    PlayCalled = 0;
    PlayIsOver = 0;
    Reset = 1;
    Down = Down >= 4 ? 1 : Down + 1;
    if (Down == 1) {
        std::swap(Offence, Defence);  // the side records change places, the objects do not
        Offence.FirstPlayer = &FieldPlayers[Offence.StartIndex];
        Offence.FirstObject = &FieldObjects[Offence.StartIndex];
        Defence.FirstPlayer = &FieldPlayers[Defence.StartIndex];
        Defence.FirstObject = &FieldObjects[Defence.StartIndex];
        Teams[Offence.Team].Off = 1;
        Teams[Offence.Team].Def = 0;
        Teams[Defence.Team].Off = 0;
        Teams[Defence.Team].Def = 1;
    }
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
