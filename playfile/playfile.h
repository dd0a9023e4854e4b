// Play files (".PLY"): the one statement of their names, layouts and code tables, shared by the
// editor, the game's loaders and the data kit.
//
// This header is plain C++ with no allocation: the game uses it directly. The record-level view
// (packed records, base-36, names, the checking scanners) lives here; the editor's and the data
// kit's object view (players with growable routes, writers and readers) is in playfile_model.h.
//
// Units: every position is a signed count of tenths of a yard. The field spans x -600..600 and
// y -300..300; route and start positions are relative to the ball spot, the ball spot itself is
// a field position. The offence lines up at x >= 0 and attacks -x; the defence lines up at x <= 0.
// All multi-byte values in the files are little-endian; int16 values are signed.
//
// File names: "F" + formation number (3 base-36 digits) + type digit (1 base-36 digit: the
// formation type in a formation file, the play type in a play file) + play number (3 digits,
// "000" in a formation file) + ".PLY". Searches put "?" in place of the leading "F".
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

// --- player types ------------------------------------------------------------------------------
constexpr int32_t PTYPE_QB = 0;
constexpr int32_t PTYPE_HB = 1;
constexpr int32_t PTYPE_FB = 2;
constexpr int32_t PTYPE_WR = 3;
constexpr int32_t PTYPE_TE = 4;
constexpr int32_t PTYPE_C = 5;
constexpr int32_t PTYPE_OG = 6;
constexpr int32_t PTYPE_OT = 7;
constexpr int32_t PTYPE_S = 10;
constexpr int32_t PTYPE_LB = 11;
constexpr int32_t PTYPE_DE = 12;
constexpr int32_t PTYPE_DT = 13;
constexpr int32_t PTYPE_CB = 14;
constexpr int32_t PTYPE_K = 20;
constexpr int32_t PTYPE_P = 21;
constexpr int32_t PTYPE_KR = 22;
constexpr int32_t PTYPE_PR = 23;
constexpr int32_t PTYPE_TABLE_SIZE = 24;  // the tag-text table runs 0..23

// --- play types (only in the file name's type digit) --------------------------------------------
constexpr int32_t PLAY_NONE = -1;  // a formation document
constexpr int32_t PLAY_RUN = 1;
constexpr int32_t PLAY_PASS = 2;
constexpr int32_t PLAY_DEFENSE = 10;
constexpr int32_t PLAY_PUNT = 20;
constexpr int32_t PLAY_KICKOFF = 21;
constexpr int32_t PLAY_FG = 22;
constexpr int32_t PLAY_FAKE_PUNT = 23;
constexpr int32_t PLAY_FAKE_FG = 24;
constexpr int32_t PLAY_BLOCK_FG = 30;
constexpr int32_t PLAY_BLOCK_PUNT = 31;
constexpr int32_t PLAY_PUNT_RETURN = 32;
constexpr int32_t PLAY_KICK_RETURN = 33;

// --- formation types ----------------------------------------------------------------------------
constexpr int32_t FORM_OFFENSIVE = 0;
constexpr int32_t FORM_DEFENSIVE = 1;
constexpr int32_t FORM_OFFENSIVE_SPECIAL = 2;
constexpr int32_t FORM_DEFENSIVE_SPECIAL = 3;

// --- route actions ------------------------------------------------------------------------------
constexpr int32_t ACT_LOOK_FOR_BALL = 1;
constexpr int32_t ACT_WAIT_FOR_BALL = 2;
constexpr int32_t ACT_GET_HANDOFF = 3;
constexpr int32_t ACT_RESERVED = 4;
constexpr int32_t ACT_IN_MOTION = 5;
constexpr int32_t ACT_BLOCK_AHEAD = 6;
constexpr int32_t ACT_BLOCK_LEFT = 7;
constexpr int32_t ACT_BLOCK_RIGHT = 8;
constexpr int32_t ACT_MOVE_TO_POINT = 9;
constexpr int32_t ACT_PASS_BLOCK = 10;
constexpr int32_t ACT_FAKE_HANDOFF = 11;
constexpr int32_t ACT_GET_PITCH = 12;
constexpr int32_t ACT_DROP = 13;
constexpr int32_t ACT_DEFEND_WR = 100;
constexpr int32_t ACT_DEFEND_RB = 101;
constexpr int32_t ACT_ZONE_SHORT = 102;
constexpr int32_t ACT_ZONE_LONG = 103;
constexpr int32_t ACT_ATTACK_LEFT = 104;
constexpr int32_t ACT_ATTACK_RIGHT = 105;
constexpr int32_t ACT_ATTACK_AHEAD = 106;
constexpr int32_t ACT_BLITZ = 107;
constexpr int32_t ACT_DEF_MOVE_TO_POINT = 108;
constexpr int32_t ACT_START = 200;
constexpr int32_t ACT_START_GAP = 201;
constexpr int32_t ACT_END = 315;

// --- speeds, receiver indexes -------------------------------------------------------------------
constexpr int32_t SPEED_WALK = 1;
constexpr int32_t SPEED_JOG = 2;
constexpr int32_t SPEED_RUN = 3;

constexpr int32_t RECV_PRIMARY = 0;
constexpr int32_t RECV_SECONDARY = 1;
constexpr int32_t RECV_TERTIARY = 2;
constexpr int32_t RECV_NONE = 255;

// --- play-category bits -------------------------------------------------------------------------
// Offensive plays carry OPG_* bits, every other play DPG_* bits.
constexpr uint32_t OPG_NORMAL = 1u << 0;
constexpr uint32_t OPG_SHORTYARDAGE = 1u << 1;
constexpr uint32_t OPG_LONGYARDAGE = 1u << 2;
constexpr uint32_t OPG_CONSERVETIME = 1u << 3;
constexpr uint32_t OPG_WASTETIME = 1u << 4;
constexpr uint32_t OPG_FIELDGOAL = 1u << 5;
constexpr uint32_t OPG_FAKEFG = 1u << 6;
constexpr uint32_t OPG_KICKOFF = 1u << 7;
constexpr uint32_t OPG_ONSIDELEFT = 1u << 8;
constexpr uint32_t OPG_ONSIDERIGHT = 1u << 9;
constexpr uint32_t OPG_PUNT = 1u << 10;
constexpr uint32_t OPG_FAKEPUNT = 1u << 11;

constexpr uint32_t DPG_RUN = 1u << 0;
constexpr uint32_t DPG_SHORTPASS = 1u << 1;
constexpr uint32_t DPG_MEDIUMPASS = 1u << 2;
constexpr uint32_t DPG_LONGPASS = 1u << 3;
constexpr uint32_t DPG_GOALLINE = 1u << 4;
constexpr uint32_t DPG_KICKRETURN = 1u << 5;
constexpr uint32_t DPG_ONSIDELEFT = 1u << 6;
constexpr uint32_t DPG_ONSIDERIGHT = 1u << 7;
constexpr uint32_t DPG_PUNTRETURN = 1u << 8;
constexpr uint32_t DPG_FIELDGOAL = 1u << 9;

constexpr int32_t CATEGORY_DIALOG_BITS = 5;  // the category dialogs offer bits 0-4

// --- sizes and versions -------------------------------------------------------------------------
constexpr int32_t PLAYFILE_PLAYERS = 11;
constexpr int32_t PLAYFILE_TITLE_SIZE = 16;  // at most 15 characters and a NUL
constexpr int32_t PLAYFILE_VERSION_MAJOR = 1;
constexpr int32_t PLAYFILE_VERSION_MINOR = 3;
constexpr uint32_t PLAYFILE_FORMATION_SIZE = 106;     // version 1.3
constexpr uint32_t PLAYFILE_FORMATION_SIZE_OLD = 90;  // versions 1.0 to 1.2
constexpr uint32_t PLAYFILE_PLAY_PREFIX_SIZE = 92;    // version 1.1 and later: records start here
// A route holds at most 10 records, end record and the hike target's extra record included: the
// engine runs each player's script in 10 chase points. Counts (records - 1) are therefore 1..9.
constexpr int32_t PLAYFILE_MAX_ROUTE_RECORDS = 10;
// The editor's limit on route entries of one player, start and end entry included.
constexpr int32_t PLAYFILE_MAX_ROUTE_ENTRIES = 9;
// Start records within this distance of the ball's y are written as ACT_START_GAP when the
// document's gap-wait flag is set.
constexpr int32_t PLAYFILE_GAP_HALF_WIDTH = 15;

constexpr int32_t PLAYFILE_NAME_LENGTH = 12;  // "F0000000.PLY"

// --- records ------------------------------------------------------------------------------------
// The game copies these records straight out of file images, so they are packed, little-endian
// images of the file bytes.
static_assert(std::endian::native == std::endian::little, "play files are little-endian images");

#pragma pack(push, 1)
struct PlayFileHeader {
    char title[16];  // NUL-terminated; the bytes after the NUL carry no meaning
    int16_t version_major;
    int16_t version_minor;
};

struct FormationFileEntry {
    int16_t x;
    int16_t y;
    uint8_t type;
    uint8_t tag;
};

struct PlayFilePlayer {
    uint8_t type;
    uint8_t tag;
    uint8_t receiver;  // 0-2, or RECV_NONE
};

// One step of a player's route; the game keeps the same record in memory (its chase points).
struct RoutePoint {
    int16_t x;
    int16_t y;
    int16_t speed;
    int16_t action;
    int16_t param;  // 0 in files; a per-action parameter at run time
    int16_t state;  // 0 in files; per-action progress at run time
};

// The first 92 bytes of a version 1.3 play file: header, players, hike target, categories,
// reserved bytes and the eleven route counts (records - 1).
struct PlayFilePrefix {
    PlayFileHeader header;
    PlayFilePlayer players[11];
    uint8_t hike_target;  // 0-10, or 255 for none
    uint32_t category;    // unaligned (offset 54): copy it to a local, never bind a reference
    uint8_t reserved[12];
    int16_t counts[11];
};
#pragma pack(pop)

static_assert(sizeof(PlayFileHeader) == 20);
static_assert(sizeof(FormationFileEntry) == 6);
static_assert(sizeof(PlayFilePlayer) == 3);
static_assert(sizeof(RoutePoint) == 12);
static_assert(sizeof(PlayFilePrefix) == 92);
static_assert(offsetof(PlayFilePrefix, players) == 20);
static_assert(offsetof(PlayFilePrefix, hike_target) == 53);
static_assert(offsetof(PlayFilePrefix, category) == 54);
static_assert(offsetof(PlayFilePrefix, reserved) == 58);
static_assert(offsetof(PlayFilePrefix, counts) == 70);

// --- code tables --------------------------------------------------------------------------------
// 1 for the player types of the type table (0-7, 10-14, 20-23).
int32_t playfile_is_player_type(int32_t type);
// 1 for the route actions a route point may carry between start and end (1-13, 100-108).
int32_t playfile_is_route_action(int32_t action);
// The tag text of a player type ("QB"); "" for values without a text or outside 0..23.
const char* playfile_player_tag_text(int32_t type);
// The player-type dialogs' text ("Quarterback"); nullptr for types without one.
const char* playfile_player_dialog_text(int32_t type);
// "Running", ..., "Not a play" for -1, "Unknown play type" for any other value.
const char* playfile_play_type_text(int32_t play_type);
// "Offensive", ..., "Unknown formation type" for any other value.
const char* playfile_formation_type_text(int32_t formation_type);
// The tag text drawn beside a route point ("Look for ball"); nullptr outside 1-13 and 100-108.
const char* playfile_action_tag_text(int32_t action);
// The text of the action's dialog button ("Look for Ball"); nullptr for actions not offered.
const char* playfile_action_dialog_text(int32_t action);
// "Walk", "Jog", "Run"; nullptr for other values.
const char* playfile_speed_text(int32_t speed);
// "Primary", "Secondary", "Tertiary"; nullptr for other values (255 is no receiver).
const char* playfile_receiver_text(int32_t receiver);
// Check-box texts of the category dialogs, bits 0-4; nullptr for other bits.
const char* playfile_offence_category_text(int32_t bit);
const char* playfile_defence_category_text(int32_t bit);
// The formation type a play of this play type belongs to.
int32_t playfile_formation_type_of_play(int32_t play_type);

// --- base 36 ------------------------------------------------------------------------------------
// Writes exactly `width` (1..7) base-36 digits of number, most significant first, upper case,
// zero-padded, and a NUL. 0 or below gives zeros; upper digits beyond the width are lost.
void NumberToBase36(int32_t number, int32_t width, char* out);
// The number a text spells: value x 36 + (c - 48 below 'A', else c - 55) for each character.
// No character is rejected; an empty text gives 0.
int32_t Base36ToNumber(const char* text);
// The same over the first `count` characters (stops early at a NUL).
int32_t Base36ToNumber(const char* text, size_t count);
// The value of one file-name digit without regard to case (0-9, A-Z / a-z); -1 for others.
int32_t playfile_digit_value(char c);

// --- file names ---------------------------------------------------------------------------------
// "F" + formation + type digit + play + ".PLY" into out (at least 13 bytes).
void playfile_make_name(int32_t formation, int32_t type_value, int32_t play, char* out);

struct PlayFileName {
    int32_t formation;  // characters 2-4
    int32_t type;       // character 5: formation type or play type
    int32_t play;       // characters 6-8; 0 for a formation file
};
// Parses the last component of a path ("...\\F0012005.PLY", any case). 1 when it has the form
// of a play-file name (8 base-36 characters after any first character, then ".PLY"), else 0.
int32_t playfile_parse_name(const char* path, PlayFileName* out);

// --- versions and layouts -----------------------------------------------------------------------
// 1 for a version later than the one written (major above 1, or 1 with minor above 3); such a
// file is read with the 1.3 layout after the warning PLAYFILE_LATER_VERSION_TEXT.
int32_t playfile_version_is_later(int32_t major, int32_t minor);
constexpr const char* PLAYFILE_LATER_VERSION_TEXT = "This play was written with the wrong verison of the play editor";

struct PlayFileLayout {
    int32_t hike_at;      // -1: absent (taken as 255)
    int32_t category_at;  // -1: absent or skipped (taken as 0)
    int32_t counts_at;
    int32_t records_at;
};
PlayFileLayout playfile_play_layout(int32_t major, int32_t minor);

// --- checking readers ---------------------------------------------------------------------------
// A rejected file's reason, NUL-terminated ("player 3: receiver index 7").
struct PlayfileError {
    char text[128];
};

// Everything a play file holds besides the route records, checked against the file.
struct PlayScan {
    PlayFileHeader header;
    int32_t later_version;  // 1: the caller shows the version warning
    PlayFileLayout layout;
    PlayFilePlayer players[11];
    uint8_t hike_target;  // 255 when the version has none
    uint32_t category;    // 0 when the version has none
    int16_t counts[11];
    uint32_t route_at[11];     // byte offset of each player's first record
    int32_t complete_players;  // players whose records lie wholly inside the file (11 when valid)
};

// Checks a whole play file and describes it. 1 when every rule holds, else 0 with the reason:
// - a header of 20 bytes whose title holds its NUL within 16 bytes;
// - the players, hike target, categories and counts of the file's version inside the file;
// - player types of the type table, receiver indexes 0-2 or 255, hike target 0-10 or 255;
// - counts 1..9 (every route has its start and end record and fits 10 records), at least 2 for
//   the hike target (its extra record);
// - every record inside the file; record 0 has action 200 or 201, the last 315, every other one
//   an action of 1-13 or 100-108.
// Bytes after the last record are ignored. On a short file `complete_players` tells how many
// players' records were present.
int32_t playfile_scan_play(const void* data, size_t size, PlayScan* out, PlayfileError* error);

struct FormationScan {
    PlayFileHeader header;
    int32_t later_version;
    FormationFileEntry players[11];
    int16_t ball_x;
    int16_t ball_y;
};
// Checks a whole formation file: header as above, 90 bytes for versions up to 1.2 and 106 from
// 1.3 on, player types of the type table. 1 when valid, else 0 with the reason.
int32_t playfile_scan_formation(const void* data, size_t size, FormationScan* out, PlayfileError* error);

// Decodes the 12-byte record at p (little-endian).
RoutePoint playfile_decode_route_point(const void* p);
// Encodes a record into 12 bytes at p.
void playfile_encode_route_point(const RoutePoint& point, void* p);
