// Play files: code tables, base 36, names, layouts and the checking scanners.
#include "playfile/playfile.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/bytes.h"

namespace {

// Checks the bytes of play and formation files and converts their codes, names and route records
// to and from usable values. Both scanners start with scan_header; the play scanner then lets the
// version choose a layout and follows its offsets through players, counts and routes, while the
// formation scanner reads fixed positions and only its required size depends on the version. Each
// fills a local result and copies it out late, so a caller must look at the return value first.
// The text lookups index constant tables, and nothing here keeps state between calls.
const char* const k_player_tags[PTYPE_TABLE_SIZE] = {
    "QB", "HB", "FB", "WR", "TE", "C", "OG", "OT", "", "",  //
    "S",  "LB", "DE", "DT", "CB", "",  "",   "",   "", "",  //
    "K",  "P",  "KR", "PR",
};

// Indexed by player type. Entries 8 and 9 are gaps in the type numbers, and types 20 to 23 lie
// beyond the table, so neither group has a dialog text.
const char* const k_player_dialog[15] = {
    "Quarterback",     "Halfback",         "Fullback",   "Wide Receiver", "Tight End", "Center",
    "Offensive Guard", "Offensive Tackle", nullptr,      nullptr,         "Safety",    "Linebacker",
    "Defensive End",   "Defensive Tackle", "Cornerback",
};

// Indexed by action - 1, so the order must follow the ACT_ values 1 to 13.
const char* const k_offence_action_tags[13] = {
    "Look for ball", "Wait for ball", "Get hand-off", "Reserved",      "In motion", "Block ahead", "Block left",
    "Block right",   "Move to point", "Pass Block",   "Fake hand-off", "Get Pitch", "Drop",
};
// Same order as the tag table; the nullptr at index 3 is action 4, ACT_RESERVED, which has no
// dialog text.
const char* const k_offence_action_dialog[13] = {
    "Look for Ball", "Wait for Ball", "Get Hand Off", nullptr,         "In Motion", "Block Ahead", "Block Left",
    "Block Right",   "Move To Point", "Pass Block",   "Fake Hand Off", "Get Pitch", "Drop",
};
// Indexed by action - 100, in the order of ACT_DEFEND_WR to ACT_DEF_MOVE_TO_POINT.
const char* const k_defence_action_tags[9] = {
    "Defend wide receiver", "Defend running back", "Defend zone short", "Defend zone long",
    "Attack line left",     "Attack line right",   "Attack line ahead", "Blitz",
    "Move to point",
};
const char* const k_defence_action_dialog[9] = {
    "Defend Wide Receiver", "Defend Running Back", "Defend Zone: Short", "Defend Zone: Long",
    "Attack Line: Left",    "Attack Line: Right",  "Attack Line: Ahead", "Blitz",
    "Move To Point",
};

// Indexed by bit number, not by mask: index 3 belongs to OPG_CONSERVETIME, which is 1u << 3.
const char* const k_offence_categories[CATEGORY_DIALOG_BITS] = {
    "Normal", "Short Yardage", "Long Yardage", "Conserve Time", "Waste Time",
};
const char* const k_defence_categories[CATEGORY_DIALOG_BITS] = {
    "Run", "Short Pass", "Medium Pass", "Long Pass", "Goal Line",
};

// The attribute lets the compiler check the arguments against the format: parameter 2 is the
// format and the values start at parameter 3.
void fail(PlayfileError* error, const char* format, ...) __attribute__((format(printf, 2, 3)));
void fail(PlayfileError* error, const char* format, ...) {
    // Callers that want no reason pass a null error. Otherwise a long message is cut to 127
    // characters and a NUL.
    if (!error) return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(error->text, sizeof error->text, format, args);
    va_end(args);
}

// Reads and checks the header; 0 with the reason when it is short or its title has no NUL.
int32_t scan_header(const uint8_t* d, size_t size, PlayFileHeader* out, int32_t* later, PlayfileError* error) {
    ByteCursor c(d, size);
    if (!c.has(sizeof(PlayFileHeader))) {
        fail(error, "file of %zu bytes is shorter than its 20-byte header", size);
        return 0;
    }
    c.copy(out->title, sizeof out->title);
    // Later code can treat the title as a C string only because of this test: 15 characters and a
    // NUL pass, 16 characters without one are rejected.
    if (!std::memchr(out->title, 0, sizeof out->title)) {
        fail(error, "title has no terminating NUL within 16 bytes");
        return 0;
    }
    out->version_major = c.i16();
    out->version_minor = c.i16();
    *later = playfile_version_is_later(out->version_major, out->version_minor);
    return 1;
}

}  // namespace

// --- code tables --------------------------------------------------------------------------------

int32_t playfile_is_player_type(int32_t type) {
    // The gaps 8, 9 and 15 to 19 are rejected although they lie within the tag table's index
    // range.
    return (type >= 0 && type <= 7) || (type >= 10 && type <= 14) || (type >= 20 && type <= 23);
}

int32_t playfile_is_route_action(int32_t action) {
    // ACT_START, ACT_START_GAP and ACT_END are left out, which is how the play scanner keeps them
    // from standing in the middle of a route.
    return (action >= 1 && action <= 13) || (action >= 100 && action <= 108);
}

const char* playfile_player_tag_text(int32_t type) {
    // Type 8 passes the bound and finds an empty entry, while -1 and 24 fail it; all three give
    // the same empty text, never a null pointer.
    return type >= 0 && type < PTYPE_TABLE_SIZE ? k_player_tags[type] : "";
}

const char* playfile_player_dialog_text(int32_t type) {
    return type >= 0 && type < 15 ? k_player_dialog[type] : nullptr;
}

const char* playfile_play_type_text(int32_t play_type) {
    switch (play_type) {
        case PLAY_NONE: return "Not a play";
        case PLAY_RUN: return "Running";
        case PLAY_PASS: return "Passing";
        case PLAY_DEFENSE: return "Defense";
        case PLAY_PUNT: return "Punting";
        case PLAY_KICKOFF: return "Kick-off";
        case PLAY_FG: return "Field Goal";
        case PLAY_FAKE_PUNT: return "Fake Punt";
        case PLAY_FAKE_FG: return "Fake Field Goal";
        case PLAY_BLOCK_FG: return "Block Field Goal";
        case PLAY_BLOCK_PUNT: return "Block Punt";
        case PLAY_PUNT_RETURN: return "Punt Return";
        case PLAY_KICK_RETURN: return "Kick Return";
        default: return "Unknown play type";
    }
}

const char* playfile_formation_type_text(int32_t formation_type) {
    switch (formation_type) {
        case FORM_OFFENSIVE: return "Offensive";
        case FORM_DEFENSIVE: return "Defensive";
        // NOLINTNEXTLINE(bugprone-branch-clone): both special teams read the same, as the editor shows them
        case FORM_OFFENSIVE_SPECIAL: return "Offensive Special Team";
        case FORM_DEFENSIVE_SPECIAL: return "Offensive Special Team";  // the editor shows 2's text for 3
        default: return "Unknown formation type";
    }
}

const char* playfile_action_tag_text(int32_t action) {
    // Action 13 reads entry 12 here, and action 100 reads entry 0 of the defence table below.
    if (action >= 1 && action <= 13) return k_offence_action_tags[action - 1];
    if (action >= 100 && action <= 108) return k_defence_action_tags[action - 100];
    return nullptr;
}

const char* playfile_action_dialog_text(int32_t action) {
    if (action >= 1 && action <= 13) return k_offence_action_dialog[action - 1];
    if (action >= 100 && action <= 108) return k_defence_action_dialog[action - 100];
    return nullptr;
}

const char* playfile_speed_text(int32_t speed) {
    switch (speed) {
        case SPEED_WALK: return "Walk";
        case SPEED_JOG: return "Jog";
        case SPEED_RUN: return "Run";
        default: return nullptr;
    }
}

const char* playfile_receiver_text(int32_t receiver) {
    switch (receiver) {
        case RECV_PRIMARY: return "Primary";
        case RECV_SECONDARY: return "Secondary";
        case RECV_TERTIARY: return "Tertiary";
        default: return nullptr;
    }
}

const char* playfile_offence_category_text(int32_t bit) {
    return bit >= 0 && bit < CATEGORY_DIALOG_BITS ? k_offence_categories[bit] : nullptr;
}

const char* playfile_defence_category_text(int32_t bit) {
    return bit >= 0 && bit < CATEGORY_DIALOG_BITS ? k_defence_categories[bit] : nullptr;
}

int32_t playfile_formation_type_of_play(int32_t play_type) {
    // Only the tens matter and nothing is validated: 2 gives offensive, 10 defensive, 23 offensive
    // special and 31 defensive special. PLAY_NONE, being -1, also comes out as offensive.
    if (play_type < 10) return FORM_OFFENSIVE;
    if (play_type < 20) return FORM_DEFENSIVE;
    if (play_type < 30) return FORM_OFFENSIVE_SPECIAL;
    return FORM_DEFENSIVE_SPECIAL;
}

// --- base 36 ------------------------------------------------------------------------------------

void NumberToBase36(int32_t number, int32_t width, char* out) {
    // 36 to the sixth power is 2,176,782,336, above the largest int32_t, so at most six entries
    // get filled and the remaining zeros serve as padding.
    uint8_t digits[7] = {0, 0, 0, 0, 0, 0, 0};  // values, least significant first
    int i = 0;
    while (number > 0 && i < 7) {
        digits[i++] = uint8_t(number % 36);
        number /= 36;
    }
    // The clamp keeps the index below inside digits. The caller's buffer must hold the clamped
    // width plus one byte for the NUL.
    if (width < 0) width = 0;
    if (width > 7) width = 7;
    for (int k = 0; k < width; ++k) {
        // Reads the digits back to front. For 49 with width 3, digits holds 13, 1, 0 and the text
        // becomes "01D"; with width 1 only "D" is left.
        int v = digits[width - 1 - k];
        out[k] = char(v < 10 ? '0' + v : 'A' + (v - 10));
    }
    out[width] = 0;
}

int32_t Base36ToNumber(const char* text, size_t count) {
    uint32_t value = 0;  // wraps like the 32-bit original instead of overflowing
    // The count is tested before the character is read, so a text without a NUL is fine when count
    // does not exceed its length.
    for (size_t i = 0; i < count && text[i]; ++i) {
        uint32_t c = uint8_t(text[i]);
        // "1D" gives 1, then 1 x 36 + (68 - 55) = 49. Lower-case letters are not folded: 'a'
        // counts as 42 here, whereas playfile_digit_value gives 10.
        value = value * 36u + (c < 'A' ? c - 48u : c - 55u);
    }
    return int32_t(value);
}

int32_t Base36ToNumber(const char* text) { return Base36ToNumber(text, SIZE_MAX); }

int32_t playfile_digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return -1;
}

// --- names --------------------------------------------------------------------------------------

void playfile_make_name(int32_t formation, int32_t type_value, int32_t play, char* out) {
    out[0] = 'F';
    // Each call also writes a NUL just past its digits, which the next piece overwrites, so the
    // pieces must be written from left to right. Formation 1, type 20 and play 5 give
    // "F001K005.PLY".
    NumberToBase36(formation, 3, out + 1);
    NumberToBase36(type_value, 1, out + 4);
    NumberToBase36(play, 3, out + 5);
    // Five bytes, so the NUL is copied too and ends up at out[12].
    std::memcpy(out + 8, ".PLY", 5);
}

int32_t playfile_parse_name(const char* path, PlayFileName* out) {
    if (!path) return 0;
    const char* name = path;
    for (const char* p = path; *p; ++p) {
        // Moves on after each separator, so a path that ends in one leaves an empty name, which
        // the length test rejects.
        if (*p == '\\' || *p == '/') name = p + 1;
    }
    // The exact length keeps the fixed positions read below inside the name.
    if (std::strlen(name) != size_t(PLAYFILE_NAME_LENGTH)) return 0;
    int32_t v[7];
    for (int i = 0; i < 7; ++i) {
        // Starts at the second character; the first is never checked, so a name beginning with "?"
        // parses as well.
        v[i] = playfile_digit_value(name[1 + i]);
        if (v[i] < 0) return 0;
    }
    const char* ext = name + 8;
    // Setting bit 0x20 turns an ASCII capital into its small letter, so ".PLY" and ".ply" both
    // match.
    if (ext[0] != '.' || (ext[1] | 0x20) != 'p' || (ext[2] | 0x20) != 'l' || (ext[3] | 0x20) != 'y') return 0;
    // A null out makes this a plain test of the name. On failure out is left untouched.
    if (out) {
        // Three digits combine most significant first: "010" gives 36 and "00A" gives 10.
        out->formation = (v[0] * 36 + v[1]) * 36 + v[2];
        out->type = v[3];
        out->play = (v[4] * 36 + v[5]) * 36 + v[6];
    }
    return 1;
}

// --- versions -----------------------------------------------------------------------------------

int32_t playfile_version_is_later(int32_t major, int32_t minor) {
    // 1.3 itself is not later; 1.4 and 2.0 are.
    return major > PLAYFILE_VERSION_MAJOR || (major == PLAYFILE_VERSION_MAJOR && minor > PLAYFILE_VERSION_MINOR);
}

PlayFileLayout playfile_play_layout(int32_t major, int32_t minor) {
    // Players take 11 x 3 bytes after the 20-byte header and end at 53. This layout puts the
    // counts there at once, and their 22 bytes end at 75, where the records begin.
    if (major < 1 || (major == 1 && minor <= 0)) return {-1, -1, 53, 75};
    // Versions 1.1 and 1.2 have the hike target at 53 but report no category. Counts move to 70,
    // so records start at 92.
    if (major == 1 && minor < 3) return {53, -1, 70, 92};
    // Also serves versions later than 1.3.
    return {53, 54, 70, 92};
}

// --- records ------------------------------------------------------------------------------------

RoutePoint playfile_decode_route_point(const void* p) {
    // Reads field by field in file order, so p needs no alignment but must have 12 readable bytes.
    ByteCursor c(static_cast<const uint8_t*>(p), sizeof(RoutePoint));
    RoutePoint point;
    point.x = c.i16();
    point.y = c.i16();
    point.speed = c.i16();
    point.action = c.i16();
    point.param = c.i16();
    point.state = c.i16();
    return point;
}

void playfile_encode_route_point(const RoutePoint& point, void* p) {
    uint8_t* b = static_cast<uint8_t*>(p);
    // The offsets must stay in step with the field order in RoutePoint and with the reads in
    // playfile_decode_route_point.
    le_set_16(b, point.x);
    le_set_16(b + 2, point.y);
    le_set_16(b + 4, point.speed);
    le_set_16(b + 6, point.action);
    le_set_16(b + 8, point.param);
    le_set_16(b + 10, point.state);
}

// --- scanners -----------------------------------------------------------------------------------

int32_t playfile_scan_play(const void* data, size_t size, PlayScan* out, PlayfileError* error) {
    PlayScan scan{};
    const uint8_t* d = static_cast<const uint8_t*>(data);
    // A null pointer is treated as an empty file, so the header check rejects it with a reason
    // before anything is read.
    if (!d) size = 0;
    // Cleared before the first check, so after an early failure the caller reads 0 players and not
    // an old value.
    if (out) out->complete_players = 0;
    if (!scan_header(d, size, &scan.header, &scan.later_version, error)) return 0;
    scan.layout = playfile_play_layout(scan.header.version_major, scan.header.version_minor);
    const PlayFileLayout& L = scan.layout;
    if (size < size_t(L.records_at)) {
        fail(error, "file of %zu bytes ends before its route counts (%d bytes needed)", size, L.records_at);
        return 0;
    }
    // The size holds everything up to the route records, so no read below runs past the end.
    ByteCursor c(d, size);
    c.seek(sizeof(PlayFileHeader));
    for (int k = 0; k < PLAYFILE_PLAYERS; ++k) {
        const uint8_t type = c.u8();
        const uint8_t second = c.u8();
        const uint8_t receiver = c.u8();
        scan.players[k] = {type, second, receiver};
        if (!playfile_is_player_type(type)) {
            fail(error, "player %d: player type %d is not in the type table", k, type);
            return 0;
        }
        // Values 3 to 254 are rejected; 255 means no receiver.
        if (receiver > RECV_TERTIARY && receiver != RECV_NONE) {
            fail(error, "player %d: receiver index %d is not 0-2 or 255", k, receiver);
            return 0;
        }
    }
    // Stands for versions without the field, and passes the range check below as "none".
    scan.hike_target = uint8_t(RECV_NONE);
    if (L.hike_at >= 0) {
        c.seek(size_t(L.hike_at));
        scan.hike_target = c.u8();
    }
    if (scan.hike_target > 10 && scan.hike_target != 255) {
        fail(error, "hike target %d is not 0-10 or 255", scan.hike_target);
        return 0;
    }
    scan.category = 0;
    if (L.category_at >= 0) {
        c.seek(size_t(L.category_at));
        scan.category = c.u32();
    }
    c.seek(size_t(L.counts_at));
    for (int k = 0; k < PLAYFILE_PLAYERS; ++k) {
        const int16_t count = c.i16();
        scan.counts[k] = count;
        // The hike target's extra record means start, extra and end, thus a count of 2. A target
        // of 255 matches no k, so every player then has a minimum of 1.
        int lowest = k == scan.hike_target ? 2 : 1;
        // The count is signed, so negative values fail here too. What passes gives 2 to 10
        // records, which keeps the size computed from it between 24 and 120 bytes.
        if (count < lowest || count > PLAYFILE_MAX_ROUTE_RECORDS - 1) {
            fail(error, "player %d: route count %d is outside %d..%d", k, count, lowest,
                 PLAYFILE_MAX_ROUTE_RECORDS - 1);
            return 0;
        }
    }
    // Records: present, and start / route / end actions where they belong.
    c.seek(size_t(L.records_at));
    for (int k = 0; k < PLAYFILE_PLAYERS; ++k) {
        // Routes lie end to end. In a 1.3 file player 0 starts at 92; with a count of 3 it has 4
        // records, or 48 bytes, so player 1 starts at 140.
        scan.route_at[k] = uint32_t(c.pos());
        size_t records = size_t(scan.counts[k]) + 1;
        if (!c.has(records * sizeof(RoutePoint))) {
            // The one failure that hands over the partial scan: complete_players equals k here, so
            // a file cut inside the route of player 4 reports 4. The other failures leave
            // complete_players at 0.
            if (out) *out = scan;
            fail(error, "file of %zu bytes ends inside the route of player %d", size, k);
            return 0;
        }
        ByteCursor route = c.sub(records * sizeof(RoutePoint));
        for (size_t j = 0; j < records; ++j) {
            const int16_t action = playfile_decode_route_point(route.take(sizeof(RoutePoint))).action;
            bool ok;
            // There are at least two records, so the first is never also the last and each test
            // below applies to one position.
            if (j == 0) {
                ok = action == ACT_START || action == ACT_START_GAP;
            } else if (j + 1 == records) {
                ok = action == ACT_END;
            } else {
                ok = playfile_is_route_action(action);
            }
            if (!ok) {
                fail(error, "player %d: record %zu has action %d, which may not stand there", k, j, action);
                return 0;
            }
        }
        // Raised only after every action of this player has passed.
        scan.complete_players = k + 1;
    }
    if (out) *out = scan;
    return 1;
}

int32_t playfile_scan_formation(const void* data, size_t size, FormationScan* out, PlayfileError* error) {
    FormationScan scan{};
    const uint8_t* d = static_cast<const uint8_t*>(data);
    if (!d) size = 0;
    if (!scan_header(d, size, &scan.header, &scan.later_version, error)) return 0;
    bool spreads = scan.header.version_major > 1 || (scan.header.version_major == 1 && scan.header.version_minor >= 3);
    // The fields read below take 20 + 11 x 6 + 4 = 90 bytes in either version. From 1.3 on the
    // file must be 106 bytes long, but the last 16 are not decoded here.
    size_t need = spreads ? PLAYFILE_FORMATION_SIZE : PLAYFILE_FORMATION_SIZE_OLD;
    if (size < need) {
        fail(error, "formation file of %zu bytes is shorter than %zu bytes", size, need);
        return 0;
    }
    ByteCursor c(d, size);
    c.seek(sizeof(PlayFileHeader));
    for (int k = 0; k < PLAYFILE_PLAYERS; ++k) {
        const int16_t x = c.i16();
        const int16_t y = c.i16();
        const uint8_t type = c.u8();
        const uint8_t last = c.u8();
        scan.players[k] = {x, y, type, last};
        // Only the type is checked; positions and the last byte are taken as they are.
        if (!playfile_is_player_type(type)) {
            fail(error, "player %d: player type %d is not in the type table", k, type);
            return 0;
        }
    }
    // The ball spot follows the eleven entries, at offsets 86 and 88.
    scan.ball_x = c.i16();
    scan.ball_y = c.i16();
    // Unlike the play scanner, this one writes out on success only.
    if (out) *out = scan;
    return 1;
}
