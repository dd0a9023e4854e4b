// The object view of play files for the editor and the data kit: players with growable routes,
// the writers (always version 1.3) and the readers (every version), and the in-place changes
// (renaming, carrying a changed formation into its plays). No Qt; errors come back as results.
//
// A route in memory: entry 0 is the start point (action ACT_START), the last entry is the end
// entry (ACT_END; its position carries no meaning, the file takes the one before it), the
// entries between are the route points in running order.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "playfile/playfile.h"

namespace playfile {

struct RouteEntry {
    int32_t x = 0;
    int32_t y = 0;
    int32_t action = 0;
    int32_t speed = 0;
};

struct Player {
    uint8_t receiver = RECV_NONE;
    uint8_t type = 255;
    uint8_t tag = 255;
    std::vector<RouteEntry> route;
};

struct FormationDoc {
    std::string title;
    std::vector<Player> players;  // 11 once built, in file order
    int32_t ball_x = 0;
    int32_t ball_y = 0;
};

struct PlayDoc {
    std::string title;
    std::vector<Player> players;  // 11 once built
    int32_t hike_target = -1;     // 0-10, -1 for none (255 in files)
    uint32_t category = 0;
};

// --- writing ------------------------------------------------------------------------------------
// The 20-byte header: title (cut to 15 characters, NUL-filled) and version 1.3.
void append_header(const std::string& title, std::vector<uint8_t>& out);
// The 16 title bytes that a rename writes over offset 0.
void encode_title(const std::string& title, uint8_t out[16]);

// The formation body (86 bytes from offset 20): the players' start points, types and tags, the
// ball spot, the two spreads, 12 zero bytes.
void append_formation_body(const std::vector<Player>& players, int32_t ball_x, int32_t ball_y,
                           std::vector<uint8_t>& out);

// Receiver indexes before a play is written. A pass play keeps the indexes its players hold,
// gives the lowest free ones first to players whose first route action looks for or waits for
// the ball, then to halfbacks, fullbacks, wide receivers and tight ends, in player order, until
// none is free. Every other play type clears them all to RECV_NONE.
void assign_receivers(std::vector<Player>& players, int32_t play_type);

// The play body (offset 20 on). Runs assign_receivers on the players first (so the edited play
// holds what the file holds). Writes the hike target's extra record after its start record,
// writes each end record at the position of the record before it, and writes start records as
// ACT_START_GAP under the gap-wait rule.
void append_play_body(std::vector<Player>& players, int32_t hike_target, uint32_t category, int32_t play_type,
                      bool gap_wait, std::vector<uint8_t>& out);

std::vector<uint8_t> encode_formation_file(const FormationDoc& formation);
std::vector<uint8_t> encode_play_file(PlayDoc& play, int32_t play_type, bool gap_wait);

// --- reading ------------------------------------------------------------------------------------
struct ReadResult {
    bool ok = false;
    bool later_version = false;  // the caller shows PLAYFILE_LATER_VERSION_TEXT
    std::string error;           // why the file was refused
};

// Reads a whole formation file of any version: each player gets receiver RECV_NONE and the
// route {start, ACT_START, speed 2}, {0, 0, ACT_END, speed 2}.
ReadResult decode_formation_file(const uint8_t* data, size_t size, FormationDoc& out);

// Reads a whole play file of any version through the checking scanner. The hike target's extra
// record is dropped, ACT_START_GAP becomes ACT_START. A file that ends early is refused and
// `out` keeps the players read completely so far; a file that breaks another rule is refused
// with `out` left empty.
ReadResult decode_play_file(const uint8_t* data, size_t size, PlayDoc& out);

// --- changes in place ---------------------------------------------------------------------------
// Carries a changed formation into one of its play files (the bytes of the whole file): each
// player's type and tag from the formation player of the same index; each start record moves to
// the formation player's start point, and the hand-off, move-to-point and fake hand-off records
// of that player follow its change in y (clamped to +-299 beyond +-300); the hike target's extra
// record goes to its new start point and every end record to the last point of its route, as a
// fresh save writes them. Receiver indexes, hike target, categories and titles stay. Returns
// false, changing nothing, when the file is not a valid play file or the formation has not 11 players.
bool adjust_play_to_formation(std::vector<uint8_t>& play_file, const std::vector<Player>& formation_players,
                              std::string* error = nullptr);

// --- built-in formations ------------------------------------------------------------------------
// The editor's New Formation layouts, ball at (0, 0): side FORM_OFFENSIVE or FORM_DEFENSIVE.
// Each player has receiver RECV_NONE and the route {start, ACT_START, 2}, {0, 0, ACT_END, 2}.
FormationDoc default_formation(int32_t side);

}  // namespace playfile
