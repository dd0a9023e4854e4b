// The match engine's functions. The front end calls engine_run_game; everything else runs inside
// the match, once per frame or at the start and end of a match, over the match state of
// Game/match_state.h.
//
// Several of the steps below are still in a least form that keeps a match running: a stand-in
// plays every down to a given result, and the drawing, camera, sound and play-setting steps do
// nothing. Their comments say so ("least form"); each is
// replaced by the real step in place, with the same name and signature.
#pragma once
#include <cstdint>

#include "Game/match_state.h"
#include "leaguedb/fatigue.h"

struct InGameTeam;

// --- the match run (engine_run.cpp) ----------------------------------------------------------

// Plays or simulates one match. settings is the 46-letter settings string. 1 after the match,
// with both scores and the counted flag written; 0 (nothing written) when the match could not
// start.
uint32_t engine_run_game(const char* settings, uint16_t* home_score, uint16_t* away_score, uint32_t* counted);
int32_t engine_step_frame();     // one pass of the match loop; 0 ends the loop
int32_t engine_pump_messages();  // every queued window message; 0 once the quit message is taken
int32_t main_init_game();        // 1 ready, 0 out of memory (the match start is then undone)
void main_shutdown_game();
void main_run_frame();
void main_update_game();
void engine_end_match();
int32_t engine_load_first_art();
void engine_toggle_resolution();
void timer_update_frame();
void engine_capture_screen();
void engine_read_palette_rgb(uint8_t* rgb768);
void engine_copy_palette_entries(int32_t first, int32_t count, uint8_t* out_entries);
void engine_set_palette_rgb(int32_t first, int32_t count, const uint8_t* rgb);
void engine_store_palette_entries(int32_t first, int32_t count, const uint8_t* entries);
void engine_apply_palette();
uint32_t math_isqrt(int32_t n);
uint32_t math_isqrt_newton(int32_t n);

// --- settings, match start and end (settings.cpp) ----------------------------------------------
constexpr int32_t SETTINGS_LETTERS = 46;
// Decodes the settings (the defaults when the string is not 46 letters long) and applies them.
// 0 when they describe a match; -1 when a letter is out of range (nothing applied, no match).
int32_t settings_parse(const char* settings);
void settings_set_defaults();
void settings_apply();
void settings_assign_controllers();
void setup_start_match();
void setup_end_match();
// The undo of a match start that could not finish: fonts, sound, teams and plays released.
void setup_abort_match();
// 1 when the game counts for the league (see GameResult); never for a match that the window
// system ended.
uint32_t setup_game_counts();

// What engine_run_game hands back.
struct GameResult {
    uint16_t home_score;
    uint16_t away_score;
    uint32_t counted;
};

// --- the score report to the front end (hud_report.cpp) ---------------------------------------
enum ScoreEventCode : int32_t {
    SCORE_SAFETY = 0,
    SCORE_PAT = 1,
    SCORE_TWO_POINT = 2,
    SCORE_FIELD_GOAL = 3,
    SCORE_TOUCHDOWN = 4,
    SCORE_END_OF_QUARTER = 5,
    SCORE_START_OF_GAME = 6,
    SCORE_MINUTE = 7,
};
struct ScoreEvent {
    int32_t home_score;
    int32_t away_score;
    int32_t quarter;  // 5 and above: overtime
    int32_t minutes;  // whole minutes of the game clock, 0 when negative
    int32_t seconds;
};
using ScoreEventSink = void (*)(const ScoreEvent* event, int32_t code);
// The front end's score display; registered by the program at start-up (null: no display).
void hud_set_score_sink(ScoreEventSink sink);
// In simulation: fills a ScoreEvent and hands it to the front end. Else nothing.
void hud_report_score_event(int32_t code);

// --- in-game fonts (gamefont.cpp) ----------------------------------------------------------------
constexpr int32_t GAMEFONT_SLOTS = 5;
struct FontSlot;
extern FontSlot* gamefont_slots[GAMEFONT_SLOTS];
void gamefont_load(const char* name, int32_t slot);  // a font already in the slot is freed first
void gamefont_free_all();

// --- the renderer's snapshot and draw order (view.cpp) -------------------------------------------
void view_snapshot_positions();
void view_reset_draw_order();

// --- statistics ---------------------------------------------------------------------------------
// Adds both teams' this-game statistics into their season totals, and each player's into his
// season and career totals (longest values take the larger of the two).
void gamestats_accumulate_season();

// --- the lineup, possession change and substitution (lineup.cpp) ---------------------------------
extern int32_t KeepReceiverLabels;  // keep the pass receivers' labels after the snap
// Slot type of a called play to roster position; -1 for a type that no position fills.
int32_t lineup_slot_position(int32_t slot_type);
// The player who stands in for an unusable one: "Bench Warmer".
const InGamePlayer& lineup_default_player();
// Chooses both elevens for the called plays' slots, then loads them onto the field.
void lineup_select_players(int32_t offence_team, int32_t defence_team);
void lineup_load_field_players();  // on-field copies and their motion values
void lineup_swap_possession();
void lineup_flip_direction();
void lineup_assign_controllers();
void lineup_refresh_labels();  // names, fatigue meters and receiver buttons; not in simulation
int32_t lineup_may_enter(const InGamePlayer* player);
int32_t lineup_is_eligible(const InGamePlayer* player, const InGameTeam* team, int32_t position, int32_t strict);
int32_t lineup_best_available(int32_t position, int32_t team);  // team index of the player, or -1

// --- the motion step (motion.cpp) -----------------------------------------------------------------
extern int32_t SpeedBoost;  // the next motion step may exceed the top speed by 15 %
void motion_integrate(FieldObject* object);
void motion_start_burst(int32_t object);
void motion_clamp_speed(int32_t* vx, int32_t* vy, int32_t* vz, int32_t maximum);
int32_t motion_direction8(const int32_t* vector);   // x, y: direction 0-7, -1 for the zero vector
int32_t motion_direction16(const int32_t* vector);  // x, y: direction 0-15, -1 for the zero vector

// --- human control, player movement and markers (control.cpp) --------------------------------------
constexpr int32_t MARKER_BOXES = 24;  // 22 players, the ball, the ball's target
constexpr int32_t MARKER_BALL = 22;
constexpr int32_t MARKER_TARGET = 23;
extern int32_t ControllerMarker[MARKER_BOXES];  // marker number: controller + 1, 0 none
extern int32_t LabelShown[PLAYER_OBJECTS];
extern int32_t LabelsHidden;
extern int32_t PasserScramble;                        // the human passer has started to run
extern int32_t PasserCrossedLine;                     // ... and has crossed the line of scrimmage
extern int32_t BlockedDirections[PLAYER_OBJECTS][8];  // the player may not move that way this tick
void control_update_players();                        // read the controllers, move the 22 players, clamp them
void control_read_controllers();
void control_move_players();
void control_clamp_positions();
void control_next_offence_slot(int32_t controller);
void control_prev_offence_slot(int32_t controller);
void control_next_defence_slot(int32_t controller);
void control_prev_defence_slot(int32_t controller);
void control_follow_carrier();
void control_follow_receiver(int32_t object);
void control_switch_player(int32_t controller);
int32_t control_run_animation_rate(int32_t object);  // 16.16 time each running frame is held
void control_update_markers();

// --- the game tick and the play flow (tick.cpp) --------------------------------------------------

// One simulation step: every game step of the frame in its fixed order.
void engine_game_tick();
void play_update_state();        // the play's state, every frame
void play_detect_end();          // classifies a finished play and applies its result
void play_between_plays();       // makes the field ready for the next down
void play_check_ball_carrier();  // the runner's blockers pursue once he nears the line
void play_update_yard_lines();
// Sets PlayIsOver to 4, 14 or 31 for a carrier out of the field of play; *wrong_end_zone tells
// whether he stands in the end zone he does not attack.
void play_check_out_of_bounds(int32_t* wrong_end_zone);

// --- rules, downs, clocks and periods (rules.cpp) -----------------------------------------------
void rules_process_play_result(int32_t outcome);  // ball spot and line to gain after a result
void rules_update_clocks();
void rules_run_game_clock();
void rules_run_play_clock();
void rules_reset_game_clock();
void rules_reset_play_clock();
void rules_end_quarter();
int32_t rules_overtime_allowed();  // 1 when a tied game goes on into another period
void rules_end_game();
void rules_call_timeout(int32_t team);
void rules_check_offsides();
int32_t rules_passer_in_range();
void rules_check_illegal_pass();
int32_t rules_check_pass_interference(int32_t offence_object, int32_t defence_object, int32_t unused);
void rules_check_kick_result();
void rules_update_ball_state();
void rules_defend_pass();
void rules_set_wind();
int32_t rules_hash_half_width();  // of the match's era, in units
int32_t rules_goalpost_x();       // |x| of the goal posts in the match's era
// 1 when both sides play with penalties (the Penalties preference of each).
int32_t rules_penalties_on();

// --- penalties and the line to gain (penalty.cpp) -----------------------------------------------
void penalty_update();
// Moves the ball spot n yards against the offence (1) or the defence (0), half the distance to
// the goal line when the full distance would reach it.
void penalty_move_ball(int32_t against_offence, int32_t yards);

// --- steps in their least form (engine_forms.cpp) -------------------------------------------------

void engine_end_of_tick();   // the last call of every tick; does nothing
void ai_reset_play_state();  // the match-start values of the match state
void cointoss_apply();       // the toss's kicker and ends applied to the two sides
// Least forms of the play set-up, the computer players and the contact physics, which the
// lineup and the movement call: no buttons; directions stay as read; nobody pursues.
void control_handle_buttons();
void ai_joystick_direction();
void ai_stop_side_actions();
// Sensing (sense.cpp): the nearest opponent (the distance written when out is not null), the
// nearest one that the computer drives, and the box half-width at which a team-mate is found.
int32_t sense_nearest_object(int32_t object, int32_t* out_distance);
int32_t sense_nearest_computer_opponent(int32_t object, int32_t except, int32_t* out_distance);
void sense_teammate_distance(int32_t object, int32_t* out_half_width);
// Label images, least forms that draw nothing.
void hud_label_text(int32_t label, const char* text);
void hud_label_fatigue(int32_t label, int32_t length);
void aai_build_special_plays();  // the sixteen special-teams records (special_teams.cpp)
void aai_free_special_plays();
void playcall_restore_playbook();  // the loaded playbook back into the working rows
// Sound (gamesnd.cpp): the crowd, the effects and the announcer of a drawn match.
void gamesnd_start();
void gamesnd_stop();
void gamesnd_apply_levels();
void gamesnd_start_crowd();
void gamesnd_play_effect(int32_t n);
void gamesnd_say_clock();  // the announcer calls a change of possession
// Drawing, camera, weather and overlays of a displayed match: least forms that do nothing (but
// hud_load_art builds the reciprocals and scene_init the perspective table). view_sort_depth is
// whole (project.cpp).
void hud_load_fonts();
void hud_unload_fonts();
void hud_load_art();
void hud_free_art();
void hud_init_labels();
void hud_load_markers();
void hud_draw_scoreboard();
void diagram_init();
void diagram_free();
void camera_apply_preferences();
void camera_cycle_mode();
void camera_step_setting(int32_t which);
void camera_debug_free();
void camera_update_octant();
// The scene of a drawn match (scene.cpp): 1, or 0 when no stadium loads.
int32_t scene_init();
void scene_transform();
void view_init_tables();
void view_sort_depth();
void render_alloc_mirror_buffer();
void render_free_mirror_buffer();
int32_t render_load_sprite_bank();
void render_free_sprite_bank();
void render_list_stadium();
void render_list_field();
void render_decode_sprites();
void render_frame();
void winddraw_present();
void winddraw_free_art();

// The play's later steps in their least form: they do nothing, or the least that a down needs.
void kick_update_meter();  // the kicking meter, on kick plays (kick.cpp)
void kick_meter_off();
void kick_reset_meter();
void replay_record();
void replay_play();
void ai_release_coverage();
void ai_run_all_actions();  // every player's chase point, offence first, once a tick
int32_t ai_near_point(const ChasePoint* point, int32_t object);
void ai_snap_timer();  // the computer offence snaps two seconds after Set
void ai_set_gather_points();
// The called plays turned into the 22 players' scripts, the eleven of each side chosen.
void ai_setup_play_actions();
void ai_stop_all_players();
void ai_stop_side_actions();
void aai_build_kickoff(int32_t side);
void aai_build_kick_return(int32_t side);
void playcall_set_special_teams();
void contact_tick_timers();
void contact_setup_run_blocks();
void contact_resolve_collisions();
void contact_goalposts();
void camera_update();
void anim_mgr_update();
void hud_snapshot_objects();
// Least form: the coin toss, an end-of-period menu closed at once (the end of the game ends the
// match), and the stand-in's play calling.
void hud_dispatch_overlays();
void ball_flight_step();
void ball_resolve_pass();
int32_t sense_opponent_in_box(int32_t object, int32_t x, int32_t y, int32_t across, int32_t along);
void gamestats_record_play();
void gamestats_add_team_stat(int32_t team, int32_t id, int32_t amount);
void gamesnd_say_down_and_distance();
void gamesnd_say_conversion(int32_t good);
void gamesnd_say_incompletion();
void gamesnd_say_touchdown();
void gamesnd_say_safety(int32_t object);
void gamesnd_say_field_goal(int32_t kind, int32_t good);  // kind 0 field goal, 1 try
void gamesnd_say_timeout(int32_t team);

// The stand-in for the plays until the play calling, set-up, AI and ball steps exist: it calls
// each down, lines the players up, snaps or kicks, and after a number of ticks ends the down with
// a result that a source gives. Without a source every down is a run tackled where it started,
// every kickoff is returned to the receivers' 25-yard line and every try kick is good.
struct StandInResult {
    int32_t play_type;        // TypeofPlay of the down
    int32_t code;             // result put in PlayIsOver; 0 leaves the play live
    int32_t carrier;          // slot 0-10 of the player who holds the ball at the end; -1 nobody
    int32_t carrier_defence;  // the carrier is a player of the defence
    int32_t x;                // where the ball ends, in units towards the goal the offence attacks
    int32_t from_spot;        // x counts from the ball spot (else from midfield)
    int32_t y;
    int32_t ticks;  // from the snap or kick to the result
    int32_t foul;   // 2: a defender lines up offside; 3: an offence player beyond the line; 0 none
    // A pass as the ball's flags show it once the down ends: 1 thrown and caught, 2 thrown and
    // still in the air (incomplete), 0 no pass.
    int32_t pass = 0;
};
// Fills the result of the coming down; it is called once per down when the play is called.
using StandInSource = void (*)(StandInResult* result);
void standin_set_source(StandInSource source);  // null: the default downs
void standin_reset_down();                      // at match start: no down is under way
void standin_default_result(StandInResult* result);

// --- match statistics and state packing (gamestats.cpp, statepack.cpp) -------------------------

// What kind of play has just ended, as the statistics book it: a mask of the bits below.
using PlayClass = uint32_t;
constexpr PlayClass PLAYCLASS_NOT_TD = 0x00000001;  // ended without a touchdown (punts, kicks: result 3)
constexpr PlayClass PLAYCLASS_TOUCHDOWN = 0x00000002;
constexpr PlayClass PLAYCLASS_QB_DOWN = 0x00000010;  // the quarterback was stopped at or behind the line
constexpr PlayClass PLAYCLASS_NO_TARGET = 0x00000020;
constexpr PlayClass PLAYCLASS_COMPLETE = 0x00000040;
constexpr PlayClass PLAYCLASS_INCOMPLETE = 0x00000080;
constexpr PlayClass PLAYCLASS_INTERCEPTED = 0x00000100;
constexpr PlayClass PLAYCLASS_HANDOFF = 0x00000400;
constexpr PlayClass PLAYCLASS_QB_GAIN = 0x00000800;  // the quarterback was stopped beyond the line
constexpr PlayClass PLAYCLASS_END_ZONE_DOWN = 0x00040000;
constexpr PlayClass PLAYCLASS_CONVERSION = 0x00080000;
constexpr PlayClass PLAYCLASS_KICKOFF = 0x00100000;
constexpr PlayClass PLAYCLASS_KICK_GOOD = 0x00200000;
constexpr PlayClass PLAYCLASS_PENALTY = 0x01000000;
constexpr PlayClass PLAYCLASS_RUN = 0x10000000;
constexpr PlayClass PLAYCLASS_PASS = 0x20000000;
constexpr PlayClass PLAYCLASS_PUNT = 0x40000000;
constexpr PlayClass PLAYCLASS_KICK = 0x80000000;

// The class of the play that has just ended, from the match state.
PlayClass gamestats_classify_play();
// The recorders of each class: they book into the this-game blocks of both teams and players.
void gamestats_record_pass(PlayClass play_class);
void gamestats_record_run(PlayClass play_class);
void gamestats_record_punt(PlayClass play_class);
void gamestats_record_kick(PlayClass play_class);

// PackedFieldState, the packed form of what is seen on the field: for each object its animation
// number and frame, facing and whole-unit position, and whether the ball is drawn. The full
// record holds players 0-21 and the ball; a half record players 1, 3, ..., 21 and the ball. Bits
// 0-15 of word 0 are not used by the packing.
constexpr int32_t STATEPACK_FULL_WORDS = 32;
constexpr int32_t STATEPACK_HALF_WORDS = 17;
extern uint32_t StatePackFull[STATEPACK_FULL_WORDS];
extern uint32_t StatePackHalf[STATEPACK_HALF_WORDS];
extern uint32_t StatePackHalfCopy[STATEPACK_HALF_WORDS];
void statepack_pack();         // the live state into StatePackHalf
void statepack_pack_copy();    // ... into StatePackHalfCopy
void statepack_unpack();       // StatePackFull into all 23 objects
void statepack_unpack_half();  // StatePackHalf into players 1, 3, ..., 21 and the ball
void statepack_unpack_half_copy();
// --- the kicking game: special-teams plays, the kicking meter, kick coverage and returns ------------
// (special_teams.cpp, kick.cpp, kick_cover.cpp)

// The special-teams records built at match start, in this order: try kick, try block, field goal,
// fake field-goal pass, fake field-goal run, field-goal block, punt, fake punt pass, fake punt run,
// punt return, kickoff, onside left, onside right, kick return, onside return left and right.
// A title fills its 16-byte field and may have no terminator ("Field Goal Block"): read at most
// 16 characters (for instance "%.16s"). Route counts here are the number of records (1 or 5).
constexpr int32_t SPECIAL_PLAY_COUNT = 16;
extern Play* SpecialPlays[SPECIAL_PLAY_COUNT];
// Builders of one side's scripts, slot types and tags and play type for the coming down; the
// kickoff builder (side 0 a normal kick, 1 onside to the left, -1 onside to the right) also sets
// the ball spot and OnsideSide. aai_build_kickoff and aai_build_kick_return are declared above.
void aai_build_field_goal();  // also the try kick
void aai_build_fake_fg_pass();
void aai_build_fake_fg_run();
void aai_build_fg_block();  // defence, also against the try kick
void aai_build_punt();
void aai_build_fake_punt_pass();
void aai_build_fake_punt_run();
void aai_build_punt_return();  // defence

// The kicking meter. Power and aim are 16.16: power 0-48, aim -21..22.
extern int32_t KickMeterStage;  // 0 waiting, 1 power swinging, 2 kick requested, 3 kick under way
extern int32_t KickPower;
extern int32_t KickAim;  // positive aims to +y for an offence attacking +x
extern int32_t KickPowerRising;
extern int32_t BallKicked;         // the ball has been kicked on this play
extern int32_t KickMeterDelay;     // 16.16 s the computer kicker has waited
extern int32_t KickComputerStage;  // 0 not started, 1 power rising, 2 power reached
extern int32_t KickTargetAim;      // whole units
extern int32_t KickTargetPower;    // 16.16
extern int32_t KickMeterArtStale;  // the in-game menu was open: the meter's art is loaded again
void kick_meter_input(int32_t controller);
void kick_computer_targets(int32_t* out_power, int32_t* out_aim);
void kick_perform();           // at the kicker's contact frame
void kick_compute_target();    // BallTargetX, BallTargetY from the meter and the kicker's rating
int32_t kick_check_blocked();  // 1 when a defender stands on the kicker: the ball is deflected

// Kick coverage, returns and escorts. The progress words are the ActState of the player's chase
// point (the lead blocker's also serves as his contact flag).
void ai_escort_returner(int32_t object, int32_t lane, int16_t* progress);
void ai_lead_block(int32_t object, int32_t lane, int16_t* progress);
void ai_cover_kick(ChasePoint* point, int32_t object);
void ai_defence_block_carrier();
int32_t ai_returner_touchback();  // 1 when the computer returner downs the ball in the end zone

// What the kicking game needs of the button handling and the meter drawing; least forms in
// engine_forms.cpp until their own steps exist.
int32_t control_audible_selection_open();  // 1 while a human picks an audible
// --- 3D scene, stadium file, scene transform and render pass (scene.cpp, stadium.cpp, render.cpp) ---
// Records and tables are in Game/scene.h.
struct ViewMatrix;
struct ViewPoint;
struct ScreenPos;
struct ViewWindow;
struct DrawListEntry;
struct AnimFrame;
void scene_build_field_mesh();
int32_t scene_load_stadium(int32_t number);  // 1 loaded; 0 missing or damaged (nothing changed)
void scene_free_stadium();
void scene_next_stadium();  // debug steps with no caller
void scene_next_home_team();
void scene_next_away_team();
void scene_load_home_palette(int32_t team);  // uniform colours into entries 0-31
void scene_load_away_palette(int32_t team);  // into 64-95; the file is chosen with HomeTeamId
void scene_set_field_vertex(int32_t x, int32_t y, int32_t z, int32_t index);    // whole units
void scene_set_stadium_vertex(int32_t x, int32_t y, int32_t z, int32_t index);  // whole units
// The view matrix from the eye towards the target; an eye straight above the target or on it
// keeps the matrix as it was.
void scene_look_at(ViewMatrix* out, const ViewPoint* eye, const ViewPoint* target);
// 0 with the screen point written, 1 when the view-space point cannot be drawn.
int32_t scene_project_point(ScreenPos* out, const ViewPoint* point, const ViewWindow* window);
void render_clear_list();
void render_set_entry(const DrawListEntry* image, int32_t index);
void render_build_static_list();
int32_t render_point_on_screen(int32_t x, int32_t y);
int32_t render_edge_crosses_screen(int32_t code_a, int32_t code_b, int32_t xa, int32_t ya, int32_t xb, int32_t yb);
int32_t render_triangle_overlaps_screen(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void winddraw_clear(int32_t colour);
// The scoreboard picture's size (hud_labels.cpp; 1 when there is one). Least forms
// (engine_forms.cpp): an object's current frame in a view entry (0: none), the weather of a
// frame, and the art palette's entries 96-127 put back.
int32_t hud_scoreboard_size(int32_t* width, int32_t* height);
int32_t anim_view_frame(int32_t object, int32_t view, AnimFrame* frame, int32_t* mirror);
void winddraw_restore_art_palette();
// --- in-game fonts, notices, HUD art and the kicking meter's drawing (HUD) -----------------------
// Fonts: every call formats its text once (measuring, centred and wrapped texts are cut to 255
// characters, plain ones to 511) and draws it as plain text. Colour is a palette index (-1 is
// 255); keep_background 0 paints the glyphs' clear pixels with 0. Pixels are clipped one by one.
// Width in pixels of the formatted text: 0 for an empty text, -1 when the slot holds no font.
int32_t gamefont_text_width(int32_t slot, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Into an 8-bit buffer whose rows are `width` bytes apart.
void gamefont_draw_into(uint8_t* buffer, int32_t width, int32_t height, int32_t x, int32_t y, int32_t colour,
                        int32_t keep_background, int32_t slot, const char* format, ...)
    __attribute__((format(printf, 9, 10)));
// Into the back buffer at the screen's size.
void gamefont_draw_text(int32_t x, int32_t y, int32_t colour, int32_t keep_background, int32_t slot, const char* format,
                        ...) __attribute__((format(printf, 6, 7)));
// Centred in the box (a text wider than the box starts left of it).
void gamefont_draw_centred_into(uint8_t* buffer, int32_t width, int32_t height, int32_t box_x, int32_t box_y,
                                int32_t box_width, int32_t box_height, int32_t colour, int32_t keep_background,
                                int32_t slot, const char* format, ...) __attribute__((format(printf, 11, 12)));
void gamefont_draw_centred(int32_t box_x, int32_t box_y, int32_t box_width, int32_t box_height, int32_t colour,
                           int32_t keep_background, int32_t slot, const char* format, ...)
    __attribute__((format(printf, 8, 9)));
// Broken at spaces into centred lines of about the average width (a first word wider than that
// stands alone); a box of width 0 or less takes the text as one line.
void gamefont_draw_wrapped(int32_t box_x, int32_t box_y, int32_t box_width, int32_t box_height, int32_t colour,
                           int32_t keep_background, int32_t slot, const char* format, ...)
    __attribute__((format(printf, 8, 9)));
void gamefont_draw_number(int32_t x, int32_t y, long value, int32_t colour, int32_t keep_background);

// The engine's 2D drawing (winddraw.cpp): art slots filled from slot 0 whose first picture gives
// palette entries 96 onward, and clipped copies into the work buffer.
struct Picture;
constexpr int32_t ART_SLOT_COUNT = 16;  // the options screen loads 16 pictures
constexpr int32_t ART_PALETTE_FIRST = 96;
// Loads `count` pictures (const char* names) into slots 0 to count - 1 and sets palette entries
// 96 to 96 + palette_count - 1 from the first one's palette. Returns the count stored.
int32_t winddraw_load_art(int32_t count, int32_t palette_count, ...);
int32_t winddraw_art_count();         // 0: no overlay pictures are loaded
Picture* winddraw_art(int32_t slot);  // null beyond the loaded count
void winddraw_blit_clipped(const uint8_t* source, int32_t source_width, int32_t source_height, uint8_t* destination,
                           int32_t destination_width, int32_t destination_height, int32_t source_x, int32_t source_y,
                           int32_t width, int32_t height, int32_t destination_x, int32_t destination_y,
                           int32_t transparent);
void winddraw_blit(const uint8_t* pixels, int32_t x, int32_t y, int32_t height, int32_t width, int32_t transparent);
// An art slot's whole picture, or frame n of a strip of `frames` equal frames stacked vertically.
void winddraw_blit_art(int32_t slot, int32_t x, int32_t y, int32_t transparent);
void winddraw_blit_art_frame(int32_t slot, int32_t frame, int32_t frames, int32_t x, int32_t y, int32_t transparent);

// The HUD pictures (hud_notices.cpp), loaded by hud_load_art and freed by hud_free_art.
enum HudArt : int32_t {
    HUD_ART_SCOREBOARD,
    HUD_ART_BALL,
    HUD_ART_SMALL_DIGITS,
    HUD_ART_LARGE_DIGITS,
    HUD_ART_CLOCK_DIGITS,
    HUD_ART_CLOCK_BOX_LEFT,
    HUD_ART_CLOCK_BOX_RIGHT,
    HUD_ART_HOME_TILE,
    HUD_ART_AWAY_TILE,
    HUD_ART_COUNT
};
const Picture* hud_art_picture(int32_t which);  // null for a number out of range
// Palette entries 96-127 from the HUD pictures' own palette (the scoreboard's); nothing while the
// HUD art is not loaded.
void hud_apply_palette();
// Exchanges the play clock's digits and boxes for the set of the present screen size (the screen
// size switch calls it); nothing while the HUD art is not loaded.
void hud_load_clock_art();
// The catalogue's team nicknames, one per team id 0-76 (null: none), handed over at start-up.
constexpr int32_t TEAM_NICKNAMES = 77;
extern const char* TeamNicknames[TEAM_NICKNAMES];
void hud_set_team_nicknames(const char* const* names, int32_t count);
// Overlay flags of the time-out screen and the confirmation box.
extern int32_t TimeoutTaken;         // a time-out was granted
extern int32_t TimeoutClosed;        // the time-out screen closed this frame
extern int32_t TimeoutArt;           // the time-out screen's pictures are loaded
extern int32_t ConfirmChoice;        // highlighted button of the confirmation box, 0 or 1
extern int32_t PenaltyDelayRunning;  // the first penalty notice's start delay is running
extern int32_t PenaltyDelayTime;     // 16.16 s of it gone
void hud_penalty_screen();
void hud_injury_screen();
void hud_timeout_screen();
void hud_draw_play_clock();
// 0 nothing chosen yet, 1 the first button, 2 the second; the picture is drawn centred and opaque.
int32_t hud_confirm_box(int32_t picture_slot, int32_t first_button_slot, int32_t second_button_slot);

// The kicking meter's picture (kick_draw.cpp).
void kick_draw_meter();
void kick_load_meter_art();
void kick_release_meter_art();  // only when the meter's pictures are loaded

// --- route scripts, play set-up, the snap and the animation manager ------------------------------
// ai_actions.cpp: the action interpreter. Chase points are whole units; BallTargetX and
// BallTargetY (16.16) enter a chase point as their whole parts (an arithmetic shift by 16).
constexpr int32_t AI_RERUN_LIMIT = 8;  // runs of one object in one tick beyond the first
int32_t ai_run_action(ChasePoint* chase, int32_t slot, int32_t object);
void ai_steer_to_point(ChasePoint* point, int32_t object);
extern int32_t PlayHasHandoff;  // an offensive route of the play holds a hand-off
extern int32_t FakeFieldGoal;   // the play is a fake field goal
// ai_setup.cpp: gathering, the play set-up and the snap.
extern int32_t PassReceiverCount;
extern int32_t SnapTimer;  // 16.16 s since Set, for the computer's snap
extern int32_t Returner;   // object of the kick returner chosen at the kick, -1 none
extern int32_t OnsideSide;
void ai_call_play(int32_t side);  // 0 offence, 1 defence
void ai_find_receivers(const Play* play);
void ai_clamp_chase_point();
void ai_setup_return_actions();
// anim_mgr.cpp: the animation manager.
constexpr int32_t ANIM_RECORDS = 72;
constexpr int32_t ANIM_VIEWS = 8;
constexpr int16_t ANIM_LOOP = -1;  // frame-list marker: back to position 0
constexpr int16_t ANIM_HOLD = -2;  // frame-list marker: the sequence is done, its last frame stays
struct AnimViewEntry {
    const int16_t* frames;  // frame numbers, ended by ANIM_LOOP or ANIM_HOLD
    uint8_t frame_time;     // d: a fixed-time frame shows while d x 65536 runs down
    uint8_t fixed_time;     // 0: the frame time comes from the running pace
    uint8_t mirror;         // the view is drawn mirrored
    uint8_t spare;
};
struct AnimRecordEntry {
    AnimViewEntry views[ANIM_VIEWS];
};
extern const AnimRecordEntry* const AnimSequences;  // ANIM_RECORDS records
extern const AnimRecordEntry* AnimRecord[OBJECT_COUNT];
extern int32_t AnimFrameCounter[OBJECT_COUNT];
extern int32_t AnimTimer[OBJECT_COUNT];
extern int32_t AnimFrameTime[OBJECT_COUNT];
extern int32_t AnimView[OBJECT_COUNT];
extern uint16_t AnimMirror[OBJECT_COUNT];
extern int32_t GroundTimer[OBJECT_COUNT];
extern int32_t RunUpSteps;
void anim_mgr_reset();  // every object at rest, no sequence running
void anim_mgr_reload();
void standin_run_down();  // the stand-in's step of the downs it called, before the scripts run
// Handlers of other areas that the scripts and the animation manager call (least forms in
// engine_forms.cpp until their areas are built).
int32_t ball_take_handoff(int32_t object);
int32_t ball_take_pitch(int32_t object, int16_t* pitch_flag);
void ball_throw();
void contact_run_block(int32_t object, int32_t action, int16_t* contact_flag);
void contact_pass_block(int32_t object, int32_t x, int32_t y, int16_t* pick_up, int16_t* set_flag);
void contact_pick_up_rusher(int32_t object, int16_t* target, int16_t* contact_flag);
void contact_players(int32_t object, int32_t other, int16_t* progress, int32_t push_sign);
void contact_block_nearest(int32_t object);
void contact_intercept_point(int32_t object, int32_t target, int32_t speed, int32_t* out_x, int32_t* out_y);
void motion_step_direction(int32_t object, int32_t direction, int32_t amount);
void motion_push_forward(int32_t object);
// engine_forms.cpp until their areas are built); the ball, contact and sensing steps they call
// are declared with their own area below.
extern int32_t CameraDirection;  // 0-7, the camera's heading
int32_t ai_passer_pressured();
int32_t ai_choose_pass_target();
void ai_run_with_ball(int32_t object);
void ai_cover_receiver(ChasePoint* point, int32_t object);
void ai_cover_back(ChasePoint* point, int32_t object);
int32_t ai_rush_passer(int32_t object, int32_t side);
void ai_find_open_spot(int32_t object);
void playcall_offense();
void playcall_defense();

// --- name labels, ground markers and the scoreboard (hud_labels.cpp) ----------------------------
// The fatigue meter's picture stays loaded for the screen size it was loaded at; hud_free_art
// frees it.
void hud_free_label_art();
// Byte offset in TextureBlock of the image of ground marker number m (1-8).
uint32_t hud_marker_image_offset(int32_t marker);

// --- weather: its control, snow and rain, and the field palette ---------------------------------
#include "platform/display.h"  // PaletteEntry
// Control (weather.cpp). Intensities are 1-16; SnowCover is 16.16, 0 to 40.0; timers are 16.16
// seconds. WeatherWindDrift is the painters' wind direction against the view (0: towards the
// left of the screen, 1: towards the right, 2 and 3: along the view); WeatherWindSpeed their
// wind speed.
extern int32_t SnowCurrent, SnowTarget, RainCurrent, RainTarget;
extern int32_t SnowCover;
extern int32_t SnowLevel;   // field palette level of the snow, 0-35
extern int32_t StormLevel;  // 36-59
extern int32_t WeatherAccumTimer, WeatherChangeTimer, WeatherStepTimer, WeatherStormTimer, WeatherFadeTimer;
extern int32_t WeatherWindDir;  // the match's wind direction, copied at the start
extern int32_t wind_view_dir;
extern int32_t wind_speed;
void weather_start();
void weather_update();  // once a drawn frame, after the scene and before the overlays
void weather_update_snow();
void weather_update_sleet();
void weather_update_storm();
void weather_wind_quadrant();
void weather_restart();  // after a screen size switch: the painters' tables for the new size
void weather_stop();
// Snow and rain (snowrain.cpp), drawn straight into the back buffer of ScreenWidth x
// ScreenHeight. Flakes 0-255 are small, 256-447 medium, 448-511 large.
struct Snowflake {
    int32_t y;      // 16.16 pixels
    int32_t x;      // whole pixels
    int32_t phase;  // 16.16 degrees of the sway
    uint16_t speed;
    uint16_t unused;
};
constexpr int32_t SNOW_FLAKES = 512;
constexpr int32_t SNOW_NOISE = 128;
constexpr int32_t RAIN_XS = 101;
constexpr int32_t RAIN_YS = 97;
extern const int16_t snow_sine[360];  // 256 sin d for whole degrees, 255 at 90
extern int32_t* snow_columns;
extern Snowflake* snow_flakes;
extern uint8_t* snow_noise;
extern uint32_t snow_noise_cursor;
extern int32_t snow_respawn_cursor;
extern int16_t* rain_xs;
extern int16_t* rain_ys;
extern int32_t rain_x_cursor, rain_y_cursor, rain_timer, rain_slant;
void snow_init();
void snow_free();
void snow_draw(uint16_t level);
void rain_init();
void rain_free();
void rain_draw(uint16_t level);
void snow_paint_dot(int32_t offset);
void snow_paint_2x2(int32_t offset);
void snow_paint_3x3(int32_t offset);
void snow_paint_5x5(int32_t offset);
void rain_paint_streak4(int32_t x, int32_t y);
void rain_paint_streak7(int32_t x, int32_t y);
void rain_paint_streak11(int32_t x, int32_t y);
void rain_paint_streak12(int32_t x, int32_t y);
void rain_paint_streak22(int32_t x, int32_t y);
// The field palette (fieldpal.cpp): entries 192-232 hold the current level's field colours,
// 233-254 whiten under snow, 144-175 are the shadow colours of the field colours.
struct FadeRecord {
    int32_t cur_r, cur_g, cur_b;     // 16.16, the colour as it fades
    int32_t step_r, step_g, step_b;  // 16.16 change per step
    int32_t steps_left;
};
extern PaletteEntry field_base[64];  // entries 192-255 as initialised
extern FadeRecord fade_records[64];  // one per entry from 192
extern int32_t fieldpal_fade_done;   // 1 when no fade runs
int32_t fieldpal_load();             // 1 read; 0 with zeros when the file is missing
void fieldpal_init();
void fieldpal_set_level(int32_t level);
void fieldpal_fade_to(int32_t level);
void fieldpal_fade_step();
void fieldpal_make_shadows();

// --- camera (camera.cpp) -----------------------------------------------------------------------
// The eye offset and limits of the present camera position, whole units.
struct CameraParams {
    int32_t offset_x, offset_y;
    int32_t target_limit_x, target_limit_y;
    int32_t eye_limit_x, eye_limit_y;
    int32_t min_distance;  // the eye's least horizontal distance from the target
};
extern int32_t CameraDirection;  // 0-7: where the eye stands around the target
extern int32_t CameraHeight;     // whole units above the target: 60, 95 or 125
extern int32_t CameraDistance;   // whole units from the target: 120, 200 or 260
extern CameraParams CameraModeParams;
extern int32_t CameraFollowGain;                  // 4 while the camera turns, else 2
extern int32_t CameraSettle;                      // ticks of the present turn, 0-18
extern int32_t CameraEyeWholeX, CameraEyeWholeY;  // the eye's whole-unit position of this frame
extern int32_t CameraEyeLastX, CameraEyeLastY;    // and of the last frame
extern int32_t CameraReplaySubject;               // object 0-22 the replay camera follows
extern int32_t CameraReplayTooClose, CameraReplayTooFar;
extern int32_t CoinTossSide;             // 0 or 1: which side the coin toss chose
extern int32_t OpeningDirection;         // the offence's direction at the opening kickoff
void camera_set_mode(int32_t position);  // preference position 0-7
void camera_apply_height();
void camera_apply_distance();
void camera_cycle_height();
void camera_cycle_distance();
void camera_mode_params();
// One step of the eye and the target towards their goals (16.16 scene coordinates); the gains
// pick the shifts of the target's and the eye's steps.
void camera_follow(int32_t target_gain, int32_t eye_gain, int32_t goal_x, int32_t goal_y, int32_t goal_z,
                   int32_t explicit_eye, int32_t eye_x, int32_t eye_y, int32_t eye_z);
// The octant 0-7 of the heading from (x0, y0) to (x1, y1), whole units; 0 for equal points.
int32_t camera_heading_octant(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
int32_t camera_heading_octant_back(int32_t octant);
void camera_set_replay_subject(int32_t subject);
void camera_replay_next_subject();
void camera_replay_place_eye(int32_t direction);
void camera_replay_update();
void camera_toggle_weather();

// --- engine 2D drawing (winddraw.cpp) ----------------------------------------------------------------
// A rectangle of the work buffer in one colour, cut to the screen.
void winddraw_fill_rect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour);
// Background mode of the frame clear: while set, the clear copies the cloud picture (built at the
// screen size with its colour 0 replaced by the clear colour) instead of filling.
extern int32_t WinddrawBackgroundOn;
extern const Picture* WinddrawCloud;  // the match's 320 x 240 cloud picture, null outside a match
void winddraw_free_background();
// Palette entries 192-239 from the first 48 entries of "palettes\ps_NNNN.pal": 1, or 0 when the
// file is missing or short.
int32_t render_load_select_palette(int32_t number);
// --- AI sensing, contact, ball flight and catches (sense.cpp, contact.cpp, ball.cpp, catch.cpp) ---

// The unit step (x, y) of each field direction code 0-7.
extern const int32_t DirectionUnits[8][2];

// Sensing. Searches run in object order; the first hit wins ties. Box tests are strict.
int32_t sense_three_nearest_defenders(int32_t object, int32_t* first, int32_t* second, int32_t* third);
int32_t sense_object_near_point(int32_t x, int32_t y, int32_t* out_half_width);  // x, y in 16.16
int32_t sense_opponent_near(int32_t object, int32_t x, int32_t y, int32_t across, int32_t along);
int32_t sense_anyone_near(int32_t object, int32_t n);       // 0 nobody, -1 an offence player, 1 another
int32_t sense_direction_to(int32_t object, int32_t other);  // 0-7, -1 on the same spot
int32_t sense_facing_toward(int32_t object, int32_t other);
int32_t sense_facing_away(int32_t object, int32_t other);
int32_t sense_zone_order(int32_t action, int32_t object, int32_t* out_place);
void ai_cover_zone(int32_t object, int32_t action);  // actions 102 (short) and 103 (long)

// Contact: tackles, blocks, collisions and the direct movement steps.
extern int32_t GruntTimer[PLAYER_OBJECTS];  // 16.16 s before the next contact grunt of a player
void contact_players(int32_t object, int32_t other, int16_t* flag, int32_t push_sign);
void contact_engage(int32_t object, int32_t other, int32_t push_sign);
int32_t contact_break_tackle(int32_t carrier, int32_t tackler);
void contact_intercept_point(int32_t object, int32_t target, int32_t speed, int32_t* out_x, int32_t* out_y);
void contact_push_apart();
void contact_assign_block_target(int32_t object);
void contact_run_block(int32_t object, int32_t action);
void contact_block_nearest(int32_t object);
void contact_pass_block(int32_t object, int32_t spot_x, int32_t spot_y, int16_t* pick, int16_t* set);
void contact_pick_up_rusher(int32_t object, int16_t* target, int16_t* flag);
void motion_step_direction(int32_t object, int32_t direction, int32_t amount);
void motion_push_forward(int32_t object);

// The free ball: flight, landing prediction, launch and the pass.
constexpr int32_t BallGravity = 2048;          // 1/32 unit per tick per tick
constexpr int32_t PASS_SPEED = 0x30000;        // 3 units per tick
constexpr int32_t PASS_SPEED_QUICK = 0x24000;  // a quick tap of the pass button: 2.25
extern int32_t BallPrevZ;                      // the ball's height before its last step
void ball_predict_landing();
void ball_launch(int32_t from_x, int32_t from_y, int32_t to_x, int32_t to_y, int32_t speed);
int32_t ball_gravity_lift(int32_t steps);
void ball_pass_target(int32_t speed);
void ball_throw();

// Who holds the ball: hand-offs, pitches, passes and kicks arriving, fumbles and loose balls.
int32_t ball_take_handoff(int32_t object);
int32_t ball_take_pitch(int32_t object, int16_t* pitched);
void ball_nearest_players(int32_t* offence, int32_t* defence, int32_t* offence_box, int32_t* defence_box);
void ball_target_distances(int32_t offence, int32_t defence, int32_t* out_offence, int32_t* out_defence);
void ball_deflect();
int32_t ball_check_fumble(int32_t carrier);
void ball_fumble_pop(int32_t factor);
void ball_pick_up_loose();

// Steps of others that the ball and contact code call, in their least form (engine_forms.cpp);
// the steering (ai_steer_to_point) is the scripts' own, declared with them above.
void ai_send_pass_target();
void gamesnd_play_hit();
void gamesnd_say_completion(int32_t object);
void gamesnd_say_interception(int32_t object, int32_t yard_line);
void gamesnd_say_fumble(int32_t yard_line);

// --- sprites, shadows, ground marks, labels and goalposts of a drawn frame (sprites.cpp) ----------
// Once a frame after render_decode_sprites decodes the sprite and shadow images: the ground marks
// and the name labels, then the goalposts and the far-to-near chain of sprites and goalposts.
void render_list_ground_marks();
void render_list_goalposts();
void render_link_sprites();
// --- the computer carrier and passer, coverage, rush and pursuit (ai_carrier.cpp, ai_coverage.cpp) ---
// The point a computer carrier runs at this tick, from the boxes he probes ahead of him.
void ai_carrier_aim(int32_t object, int32_t* out_x, int32_t* out_y);
// Pairs the man defenders (point 1 on action 100) with the receivers, outside in: each paired
// defender's point-1 ActState holds his receiver's offence slot, -1 when he has none.
void ai_assign_man_coverage();
// A player celebrating a score: his point is left alone when everybody stops at the play's end.
extern int32_t CelebrationMarked;
extern int32_t CelebrationObject;
// --- computer play calling, the coin toss and the simulated match's dispatch (i25) -------------
// (playcall.cpp, cointoss.cpp, overlay_dispatch.cpp)
struct PlayCallSnapshotRecord {
    int32_t QuarterLeft;    // whole seconds left in the quarter
    int32_t HalfLeft;       // in the half
    int32_t GameLeft;       // in regulation (overtime: in the period)
    int32_t PlayClockLeft;  // whole seconds on the play clock
    int32_t ScoreDiff;      // the offence's points less the other team's
    int32_t ToGoal;         // yards to the goal line the offence attacks
    int32_t ToGo;           // yards to the line to gain
    int32_t Roll;           // 0-99, drawn anew at every snapshot
};
extern PlayCallSnapshotRecord PlayCallSnapshot;
void playcall_snapshot();  // the special rows switched, then the snapshot filled
uint32_t playcall_offense_goal();
uint32_t playcall_defense_goal();
// A random play of the team's rows whose category carries a goal bit: row and play, or -1, -1.
void playcall_choose(uint32_t goal, int32_t team, int32_t* out_row, int32_t* out_play);
void playcall_rows_normal();
void playcall_rows_try();
void playcall_rows_kickoff();
void playcall_computer_timeouts();
int32_t playcall_offense_wants_timeout();
int32_t playcall_defense_wants_timeout();
extern int32_t TossKicker;                                         // the team (0 or 1) that kicks off
extern int32_t TossPlusEnd;                                        // the team that defends the +x end
int32_t cointoss_run(int32_t home_captain, int32_t away_captain);  // 1 while the toss goes on
int32_t cointoss_random_side();
int32_t cointoss_prefers_receive();
int32_t cointoss_takes_kick_choice();
extern int32_t PlayCallTimer;  // 16.16 s the computer has waited to call both plays
void hud_play_calling_screen();
// The stand-in's share: whether a source calls the downs, its own dispatch, and its down
// forgotten when the special rows change.
bool standin_has_source();
void standin_dispatch_overlays();
void standin_forget_down();
// --- the human controllers' buttons during a play (control_buttons.cpp) ----------------------------
extern int32_t OffAudibleOpen;  // the offence captain's audible mode is open
extern int32_t DefAudibleOpen;  // the defence captain's
extern int32_t AudibleCode;     // the last audible code chosen; cleared between plays
extern int32_t ThrowRequested;  // a receiver button asked for a throw in this play
extern int32_t PlayLive;        // a human snap has made the play live
void control_handle_controller(int32_t controller);
void control_offence_switch(int32_t controller);
void control_defence_switch(int32_t controller);
void control_offence_captain_presnap(int32_t controller);
void control_defence_captain_presnap(int32_t controller);
void control_passer_buttons(int32_t controller);
void control_carrier_buttons(int32_t controller);
void control_defender_buttons(int32_t controller);
// Replaces a side's play (1 offence, 0 defence) by play `code` of its formation; every player
// keeps his place, motion and animation. A kick or a play against a kick is not changed.
void control_apply_audible(int32_t side, int32_t code);
// The coin toss's human captain (cointoss_human.cpp). States and cursor values of the toss:
constexpr int32_t TOSS_STATE_CALL = 1;    // the visitors call heads or tails
constexpr int32_t TOSS_STATE_WINNER = 3;  // the winner chooses
constexpr int32_t TOSS_STATE_OTHER = 4;   // the other team takes what is left
constexpr int32_t TOSS_HEADS = 0;
constexpr int32_t TOSS_TAILS = 1;
constexpr int32_t TOSS_DEFEND_VISITOR = 2;
constexpr int32_t TOSS_DEFEND_HOME = 3;
constexpr int32_t TOSS_KICK = 4;
constexpr int32_t TOSS_RECEIVE = 5;
// One frame of a human captain's input in a toss state: moves *cursor and gives 1 when A
// confirms it (goal_left: in the other team's turn, the goals are what is left). 0 for a
// controller of -1 (a computer captain) or a state without a choice.
int32_t cointoss_human_input(int32_t controller, int32_t state, int32_t goal_left, int32_t* cursor);
// The coin toss of a displayed match (cointoss_displayed.cpp): 1 while it runs, 0 once it has been
// applied.
int32_t cointoss_run_displayed(int32_t home_captain, int32_t visiting_captain);
// While the stand-in calls the downs: 1 once a controller of the team (0 or 1) has pressed a
// button in this match. A team whose controllers stay untouched is played for.
int32_t standin_controllers_touched(int32_t team);
// --- the pause menu's screens: substitution, statistics, options and debug pages ---------------
// Substitution (subst.cpp). The screen state; subst_reset clears it.
extern uint8_t SubMode;  // 0 choose the position, 1 the player to replace, 2 the replacement
extern uint8_t SubGroup;
extern uint8_t SubPosition;
extern uint8_t SubStarterRow;
extern uint8_t SubCandidateRow;
extern uint8_t SubCandidateCount;
extern uint8_t SubCandidateTop;
extern uint8_t SubShowAll;
void subst_reset();
int32_t subst_draw_screen(InGameTeam* team);  // 4 while shown, 1 when B leaves
void subst_draw_player_row(const InGamePlayer* player, int32_t y);
void subst_draw_columns(int32_t position, int32_t y);
void subst_bar_select(int32_t y);
void subst_bar_mark(int32_t y);
void subst_draw_fatigue(const InGamePlayer* player, int32_t x, int32_t y);
int32_t subst_depth_length(const InGameTeam* team, int32_t position);
// Holders of SubPosition (every player when all is set) plus 1; the n-th of them, -1 none.
int32_t subst_count_candidates(const InGameTeam* team, int32_t position, int32_t all);
int32_t subst_candidate(const InGameTeam* team, int32_t n, int32_t all);
// Exchanges the unit place of starter s (-1: none) and replacement r; 1 done, 0 refused. The
// position counts are taken again from the players' slots afterwards.
int32_t subst_swap(InGameTeam* team, int32_t s, int32_t r, int32_t position);
// Statistics (ingame_stats.cpp).
constexpr int32_t STATS_ROWS = 10;
constexpr int32_t STATS_PLAYER_CATEGORIES = 9;
constexpr int32_t STATS_TEAM_CATEGORIES = 10;
extern InGamePlayer** StatsPlayers;
extern int32_t StatsPlayerCount;
extern int32_t StatsCategory;
extern int32_t StatsFirstCategory;
extern int32_t StatsColumnMode;
extern int32_t StatsColumn;
extern int32_t StatsFirstColumn;
extern int32_t StatsRowOrder[STATS_ROWS];
extern int32_t StatsRowValue[STATS_ROWS];
extern int32_t TeamStatsCategory;
extern int32_t TeamStatsFirstCategory;
extern int32_t TeamStatsRowMode;
extern int32_t TeamStatsScroll;
int32_t stats_open_player_list(const InGameTeam* team);  // 0 when the list could not be allocated
void stats_close_player_list();
int32_t stats_draw_play_stats();  // 6 while shown, 1 when B leaves
void stats_reset_team_stats();
int32_t stats_draw_team_stats();  // 5 while shown, 1 when B leaves
// A column of a category for a player: an integer, or a 16.16 fraction with *fraction set.
int32_t stats_player_value(int32_t category, const InGamePlayer* player, int32_t column, int32_t* fraction);
// Row `code` (category << 8 | row) of a team; 9999 for an unknown code. "TOP" is whole seconds.
int32_t stats_team_value(const InGameTeam* team, int32_t code);
void stats_rank_players(int32_t column);
int32_t stats_player_column_count(int32_t category);
int32_t stats_team_row_count(int32_t category);
// The texts the screens show for a value: a fraction with one decimal, "TOP" as m:ss.
void stats_format_value(char* out, size_t size, int32_t value, int32_t fraction);
void stats_format_team_value(char* out, size_t size, int32_t category, int32_t row, int32_t value);
// Options (hud_options.cpp): the working copy, by OPT_* index.
enum OptionsValue : int32_t {
    OPT_CURSOR,
    OPT_SIDE,
    OPT_FATIGUE,
    OPT_INJURIES,
    OPT_CATCH,
    OPT_PENALTIES,
    OPT_AUTOSUB,
    OPT_COACHMODE,
    OPT_CAMERA_POS,
    OPT_CAMERA_HEIGHT,
    OPT_CAMERA_DIST,
    OPT_PLAY_BY_PLAY,
    OPT_CROWD_LEVEL,
    OPT_EFFECTS_LEVEL,
    OPT_VALUE_COUNT
};
extern int8_t OptionsValues[OPT_VALUE_COUNT];
void hud_options_begin(int32_t team);
int32_t hud_options_menu();           // 7 while shown, 1 when left
int32_t gamesnd_announcer_running();  // the announcer of this match speaks when asked
// Debug pages (hud_debug.cpp).
extern FieldObject PrevFieldObjects[PLAYER_OBJECTS];
extern int32_t DebugObjectIndex;   // 0-21
extern int32_t DebugGlobalsPage;   // the globals page is up
extern int32_t DebugSettingsPage;  // the settings page is up
void hud_debug_player_page();
void hud_debug_globals_page();
void hud_debug_settings_page();
// --- the overlay dispatcher's menus, their screens and the drawn coin toss (i32a) ----------------
// (overlay_dispatch.cpp, hud_menus.cpp, cointoss_displayed.cpp)
// The menu's screen: 0 none, 1 pause menu, 2 time-out confirmation, 3 replay bar, 4 substitution,
// 5 team statistics, 6 player statistics, 7 options, 10 quit confirmation.
extern int32_t MenuState;
extern int32_t MenuResult;   // what the menu's screen returned in the last frame
extern uint8_t MenuClosing;  // the pause menu was left; it goes on the next frame
extern int32_t PauseItem;    // highlighted pause-menu item 0-7
void hud_overlays_reset();   // the dispatcher's state at match start
// 1 pause menu, 2 time-out confirmation, 10 quit confirmation: the menu's next state.
int32_t hud_pause_menu(int32_t mode);
int32_t hud_replay_menu();  // 3 while shown, 1 when left
// The screens the menu hands over to: their own state (4, 5, 6) while shown, 1 when left.
int32_t hud_substitution_menu();
int32_t hud_team_stats_menu();
int32_t hud_player_stats_menu();
void hud_low_fps_warning();
// The drawn coin toss's state, for the dispatcher's tests: 0 start, 1 the call, 2 the coin
// spins, 3 the winner chooses, 4 the other team chooses, 5 apply.
int32_t cointoss_state();

// --- engine sound and commentary (gamesnd.cpp), instant replay (replay.cpp) ----------------------
struct SoundBuffer;
struct Archive;
struct Announcer;
constexpr int32_t GAMESND_EFFECTS = 15;
constexpr int32_t GAMESND_WORD_BYTES = 64;      // a word buffer; its lookup appends ".raw"
constexpr int32_t GAMESND_POSITION_TYPES = 25;  // player types that have a position word
extern SoundBuffer* CrowdBuffer;
extern SoundBuffer* EffectBuffers[GAMESND_EFFECTS];  // null where the sample did not load
extern Archive* CommentArchive;
extern Announcer TheAnnouncer;
extern char SpeechWords[2][GAMESND_WORD_BYTES];  // word buffers 1 and 2
// Sets a buffer (null: nothing) to an option level 0-15.
void gamesnd_set_volume_level(SoundBuffer* buffer, int32_t level);
// An option level 0-15 as an attenuation in hundredths of a decibel (-9995 to -65).
int32_t gamesnd_level_attenuation(int32_t level);
int32_t gamesnd_open_commentary();  // 1 when the commentary archive is open
void gamesnd_close_commentary();
// The announcer's word reader: the recording's bytes copied, 0 when the archive lacks it.
uint32_t gamesnd_read_word(char* name, void* destination, uint32_t room);
// Fills word buffer 1 or 2 with the player's recorded name (letters only, lower case) or, when
// it has no recording, the position word of the player type; the buffer is returned.
const char* gamesnd_player_word(const InGamePlayer* player, int32_t type, int32_t buffer);

constexpr int32_t REPLAY_SAMPLES = 375;  // 25 seconds at 15 samples a second
struct ReplayPlayerSample {
    int32_t dx, dy;  // whole units moved since the previous sample
    int32_t facing;
    int32_t frame_counter;
    int32_t anim_number;
};
struct ReplayBallSample {
    int32_t dx, dy, dz;
    int32_t draw_ball;
    int32_t facing;
    int32_t frame_counter;
    int32_t anim_number;
};
struct ReplayRecording {
    int16_t first_x[PLAYER_OBJECTS], first_y[PLAYER_OBJECTS];  // whole units
    int16_t ball_x, ball_y, ball_z;
    int16_t count;     // samples recorded, 0-375
    int16_t first_dt;  // DT of the first sample
    ReplayPlayerSample players[PLAYER_OBJECTS][REPLAY_SAMPLES];
    ReplayBallSample ball[REPLAY_SAMPLES];
};
// The live state that the replay puts back when it is left.
struct ReplayLiveState {
    int32_t x[OBJECT_COUNT], y[OBJECT_COUNT], z[OBJECT_COUNT];  // 16.16
    uint16_t facing[OBJECT_COUNT];
    int32_t frame_counter[OBJECT_COUNT];
    int32_t anim_number[OBJECT_COUNT];
    const AnimRecordEntry* record[OBJECT_COUNT];
    int32_t draw_ball;
};
extern int32_t ReplayAvailable;  // a play has been recorded
extern int32_t ReplayRestart;    // start the replay from its first sample (set by the replay bar)
extern int32_t ReplaySampleTimer, ReplayAfterPlayTimer, ReplayStepTimer;  // 16.16 s
extern int32_t ReplayPosition;                                            // the sample shown
extern int32_t ReplaySaved;                                               // the live state is saved
extern int32_t ReplayCursor[OBJECT_COUNT][3];                             // shown whole-unit positions
extern ReplayRecording Replay;
extern ReplayLiveState ReplaySavedState;
void replay_reset();
// --- the play-calling screen and the play diagrams (playcall_screen.cpp, diagram.cpp) ------------
// The size of a diagram and of what is drawn into it, set for the screen size by diagram_init.
struct DiagramGeometry {
    int32_t box_w, box_h;        // a diagram bitmap: 120 x 84, or 60 x 42 at 320 x 240
    int32_t margin_x, margin_y;  // kept free inside the box on both sides
    int32_t mark_w, mark_h;      // a player's mark and a block symbol
    int32_t dash_on, dash_off;   // pixels drawn and skipped by a dashed line
};
extern DiagramGeometry Diagram;
// A diagram bitmap (box_w x box_h, rows box_w apart) and the play last drawn into it (null: none).
struct DiagramSlot {
    uint8_t* pixels;
    const Play* play;
};
constexpr int32_t DIAGRAM_SLOTS = 8;
extern DiagramSlot DiagramSlots[DIAGRAM_SLOTS];
enum DiagramPattern : int32_t {
    DIAGRAM_DISC,
    DIAGRAM_SQUARE,
    DIAGRAM_TRIANGLE,
    DIAGRAM_BLOCK_AHEAD,
    DIAGRAM_BLOCK_SIDE,
    DIAGRAM_PATTERNS
};
// Draws the play into the slot unless that very play is drawn there already, and returns the
// slot's bitmap (null for a slot outside 0-7). The controller (0-7) gives the receivers' button
// labels in the four-button scheme.
const uint8_t* diagram_draw_play(int32_t slot, const Play* play, int32_t controller);
// Maps a = 300 - y and b = x + 500 of a route point through the zone tables (rows by the type of
// the play drawn last); either output may be null. A value in no zone gives -1; 1 when every
// output asked for has a position.
int32_t diagram_map_point(int32_t a, int32_t b, int32_t* column, int32_t* row);
// A pattern with its top-left at (x, y) in colour family 0, 3, 6 or 12; clear pixels skipped.
void diagram_draw_mark(int32_t slot, int32_t family, int32_t x, int32_t y, int32_t pattern);
void diagram_draw_mark_flipped(int32_t slot, int32_t family, int32_t x, int32_t y, int32_t pattern);
void diagram_draw_mark_mirrored(int32_t slot, int32_t family, int32_t x, int32_t y, int32_t pattern);
// The end of a stroke of `length` pixels from (x0, y0), across towards (x1, y1) and up or down
// away from it; 0 (the end at the start) when both points are one.
int32_t diagram_stroke_end(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t length, int32_t* out_x,
                           int32_t* out_y);
// One line into a bitmap whose rows are `pitch` bytes apart and which is a diagram's height;
// pixels outside it are dropped.
void diagram_line(uint8_t* bitmap, int32_t pitch, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t colour,
                  int32_t dashed);
void diagram_apply_palette();  // entries 96-143 from the box picture's palette
void diagram_forget_plays();   // every slot draws its next play afresh
// The play-calling screen's working selection, kept between its frames: formation 0-6 (6 the
// special teams) and page 0-2 (plays 4 page to 4 page + 3) of each side; the between-plays step
// sets all four to 0. After a touchdown the next call starts both sides on the special teams.
extern int8_t PlayCallOffForm;
extern int8_t PlayCallOffPage;
extern int8_t PlayCallDefForm;
extern int8_t PlayCallDefPage;
extern int32_t PlayCallTouchdown;
// The situation panel's down and distance ("3rd and 7", "1st and inches", "2nd and goal").
void playcall_down_and_distance(char* out, uint32_t size);
