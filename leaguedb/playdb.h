// The game's play files in memory: plays, formations and playbooks, their loaders and the
// lookup of a play file by formation and play code.
//
// Two sets of loaders read the same files. The front end's (`plays_*`) serve the playbook
// screens: formations and plays with the front end's slot order. The engine's (`fileio_*`,
// `playerdb_*`) serve the match: plays reordered into the fixed slots the engine relies on
// (slot 0 takes the snap, slot 1 the centre, slots 2 and up the ball carrier or receivers).
// Every block comes from the checking heap; the caller of a loader owns what it gets.
#pragma once
#include <cstdint>

#include "playfile/playfile.h"

// A play in memory.
struct Play {
    PlayFilePrefix file;     // header, player entries, hike target, categories, route counts
    RoutePoint* routes[11];  // player i: file.counts[i] + 1 records, the last one ACT_END
    int16_t play_type;       // from the file name; the front end marks formations with 1
    int16_t number;          // the front end's list number (formation or play number)
    int32_t routes_inline;   // 1: the routes lie inside this block (a FormationRecord)
};

// The front end's formation: a Play whose routes are each player's start point followed by an
// end record at the same spot ({x, y, SPEED_RUN, ACT_START}, {x, y, SPEED_RUN, ACT_END}), all
// stored inside the one block; player entries {type, tag, 255}, counts 1.
struct FormationRecord {
    Play play;
    RoutePoint points[11][2];
};

// A team's playbook: the same 314 bytes in memory, in "season.dat" and in "<team id>.plb".
struct Playbook {
    uint16_t formations[12];  // 0-5 offence, 6-11 defence
    uint16_t plays[12][12];   // the twelve plays of formation slot f
    uint16_t audible_color;   // 0-3
};
static_assert(sizeof(Playbook) == 314);

constexpr int32_t PLAYBOOK_OWNER_TEAM = 6;  // owners 0-5 are the users' playbook slots

// What a loaded playbook fills in a team (rows 0-5; row 6 is the special teams' and is left alone).
struct PlaybookTables {
    Play* offence[7][12];
    Play* defence[7][12];
    char offence_names[7][16];
    char defence_names[7][16];
};

// --- front end ----------------------------------------------------------------------------------
// Reads a play file ("game\\plays\\F...PLY") into a new Play with the front end's reorder;
// nullptr when the file is missing or not a valid play file.
Play* plays_load_play(const char* path);
// Reads a formation file into a new FormationRecord (one block); nullptr on failure.
FormationRecord* plays_load_formation(const char* path);
// Frees a play of plays_load_play (with its routes) or a formation (one block); null is allowed.
// Callers do not free the routes themselves.
void plays_free_play(Play* play);
inline void plays_free_play(FormationRecord* formation) { plays_free_play(formation ? &formation->play : nullptr); }
// Reads "game\\plays\\<team id>.plb" into the users' playbook slot 0-5 kept with the season
// (statdb_playbooks); 1 on success, 0 (the slot left as it was) when the slot is outside 0-5 or
// the file is missing or shorter than 314 bytes.
int32_t plays_load_team_playbook(int32_t team_id, int32_t slot);

// --- engine -------------------------------------------------------------------------------------
// Reads "plays\\F...PLY" into a new Play in the engine's slot order, hike target 0.
Play* fileio_load_play(const char* path);
// Frees the routes and the play; null is allowed.
void fileio_free_play(Play* play);
// Exchanges two players' entries, route counts and route pointers (indexes 0-10).
void fileio_swap_play_players(Play* play, int32_t a, int32_t b);
// The low `width` (1..7) base-36 digits of value into out (width + 1 bytes); returns out.
char* playerdb_format_play_code(int32_t value, int32_t width, char* out);
// Finds "plays\\?FFF?PPP.PLY" (first match in name order), else play "001" of the formation,
// and writes "plays\\" + the found name into out_path. 1 when found, 0 (out_path empty) when not.
int32_t playerdb_find_play_file(const char* formation_code, const char* play_code, char* out_path, uint32_t capacity);
// The title of formation FFF (its play "000" file) into out_name (16 bytes). 1 when read, else 0
// with an empty name.
int32_t playerdb_read_formation_name(const char* formation_code, char* out_name);
// Loads a playbook into a team's tables: owner 0-5 takes user_slots[owner], owner 6 or more the
// team's file "plays\\<team id>.plb". Fills rows 0-5 of both sides with the formation names and
// 12 plays each. A play that cannot be found or read is replaced by another play loaded for the
// same formation row, so the engine never meets an empty place while the row has any play.
// Returns 1 when every play was loaded as named (or by the "001" fallback), 0 otherwise (and
// places whose row has no play at all stay null). Earlier contents of the tables are not freed.
int32_t playerdb_load_playbook(PlaybookTables* tables, int32_t owner, int32_t team_id, const Playbook* user_slots);
