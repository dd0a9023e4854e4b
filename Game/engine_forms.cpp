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
int32_t render_load_sprite_bank() { return 1; }
void render_free_sprite_bank() {}
// Least form: no sprite images yet, so no ground marks either; the sprites hold no image (size
// 0), which the render pass does not draw.
void render_decode_sprites() {
    if (DrawListStart.end == 0) return;
    for (int32_t n = 0; n < GROUND_BOXES; ++n) DrawList[DrawListStart.marks + n].type = 0x4002;
}

// Later steps of the play that do nothing yet.
void replay_record() {}
void replay_play() {}
void ai_release_coverage() {}
void ai_stop_side_actions() {}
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

// --- least forms that the kicking game calls (special_teams.cpp, kick.cpp, kick_cover.cpp) ---------
// The set-up picks the returner and marks onside kicks; until then nobody returns.

// --- 3D scene and render pass: least forms of neighbouring steps ---------------------------------
int32_t anim_view_frame(int32_t /*object*/, int32_t /*view*/, AnimFrame* /*frame*/, int32_t* /*mirror*/) { return 0; }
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
