// Writers, readers and in-place changes of play files over the editor's object view.
#include "playfile/playfile_model.h"

#include <algorithm>
#include <cstring>

#include "platform/bytes.h"

namespace playfile {

namespace {

void put_u8(std::vector<uint8_t>& out, uint32_t v) { out.push_back(uint8_t(v & 0xff)); }
void put_zeros(std::vector<uint8_t>& out, size_t n) { out.insert(out.end(), n, 0); }

// A record is six 16-bit fields, 12 bytes, with the last two zero. The reader and the in-place
// change step by the same 12, so the two must stay equal.
void put_record(std::vector<uint8_t>& out, int32_t x, int32_t y, int32_t speed, int32_t action) {
    le_append_16(out, x);
    le_append_16(out, y);
    le_append_16(out, speed);
    le_append_16(out, action);
    le_append_16(out, 0);
    le_append_16(out, 0);
}

// This range test holds only while the receiving types are numbered together from PTYPE_HB to
// PTYPE_TE, with no other type between.
bool is_receiver_type(uint8_t type) { return type >= PTYPE_HB && type <= PTYPE_TE; }

Player formation_player(int32_t x, int32_t y, uint8_t type, uint8_t tag) {
    Player p;
    p.type = type;
    p.tag = tag;
    p.route = {{x, y, ACT_START, SPEED_JOG}, {0, 0, ACT_END, SPEED_JOG}};
    return p;
}

void set_error(std::string* error, const char* text) {
    if (error) *error = text;
}

}  // namespace

// --- writing ------------------------------------------------------------------------------------

void encode_title(const std::string& title, uint8_t out[16]) {
    std::memset(out, 0, 16);
    // At most 15 bytes go over 16 cleared ones, so the last byte stays zero and ends the text. A
    // title of 20 characters loses its last five.
    std::memcpy(out, title.data(), std::min<size_t>(title.size(), 15));
}

void append_header(const std::string& title, std::vector<uint8_t>& out) {
    uint8_t t[16];
    encode_title(title, t);
    out.insert(out.end(), t, t + 16);
    le_append_16(out, PLAYFILE_VERSION_MAJOR);
    le_append_16(out, PLAYFILE_VERSION_MINOR);
}

void append_formation_body(const std::vector<Player>& players, int32_t ball_x, int32_t ball_y,
                           std::vector<uint8_t>& out) {
    int32_t starts_y[PLAYFILE_PLAYERS] = {};
    for (int k = 0; k < PLAYFILE_PLAYERS; ++k) {
        // Eleven slots are written whatever the list holds. A slot without a player starts at (0,
        // 0), and that 0 also counts in the spreads below.
        const Player* p = k < int(players.size()) ? &players[size_t(k)] : nullptr;
        RouteEntry start = p && !p->route.empty() ? p->route[0] : RouteEntry{};
        le_append_16(out, start.x);
        le_append_16(out, start.y);
        put_u8(out, p ? p->type : 255);
        put_u8(out, p ? p->tag : 255);
        starts_y[k] = int16_t(start.y);  // the spreads are taken over the stored values
    }
    le_append_16(out, ball_x);
    le_append_16(out, ball_y);
    int32_t by = int16_t(ball_y);
    // The spreads are the farthest distances in y from the ball to a start on either side, 0 when
    // nobody stands there. With starts from -54 to 54 and the ball at y 10, plus is 44 and minus
    // is 64.
    int32_t plus = 0;
    int32_t minus = 0;
    for (int32_t y : starts_y) {
        if (y > by) plus = std::max(plus, y - by);
        if (y < by) minus = std::max(minus, by - y);
    }
    le_append_16(out, plus);
    le_append_16(out, minus);
    put_zeros(out, 12);
}

void assign_receivers(std::vector<Player>& players, int32_t play_type) {
    if (play_type != PLAY_PASS) {
        for (Player& p : players) p.receiver = RECV_NONE;
        return;
    }
    // Held indexes are marked before any is given out, so an earlier player cannot get one that a
    // later player holds. If two players hold the same index, both keep it.
    bool taken[3] = {false, false, false};
    for (const Player& p : players) {
        if (p.receiver <= RECV_TERTIARY) taken[p.receiver] = true;
    }
    auto lowest_free = [&]() -> int {
        for (int i = 0; i < 3; ++i) {
            if (!taken[i]) return i;
        }
        return -1;
    };
    // This pass runs before the one by type, so its players win when indexes are short. Say index
    // 0 is held, player 1 is a tight end who only blocks and player 7 waits for the ball first:
    // player 7 gets 1, then player 1 can get 2.
    for (Player& p : players) {
        if (p.receiver != RECV_NONE) continue;
        if (p.route.size() < 2) continue;
        int32_t a = p.route[1].action;
        if (a != ACT_LOOK_FOR_BALL && a != ACT_WAIT_FOR_BALL) continue;
        int free = lowest_free();
        if (free < 0) return;
        p.receiver = uint8_t(free);
        taken[free] = true;
    }
    for (Player& p : players) {
        if (p.receiver != RECV_NONE || !is_receiver_type(p.type)) continue;
        int free = lowest_free();
        if (free < 0) return;
        p.receiver = uint8_t(free);
        taken[free] = true;
    }
}

void append_play_body(std::vector<Player>& players, int32_t hike_target, uint32_t category, int32_t play_type,
                      bool gap_wait, std::vector<uint8_t>& out) {
    assign_receivers(players, play_type);
    for (int k = 0; k < PLAYFILE_PLAYERS; ++k) {
        const Player* p = k < int(players.size()) ? &players[size_t(k)] : nullptr;
        put_u8(out, p ? p->type : 255);
        put_u8(out, p ? p->tag : 255);
        put_u8(out, p ? p->receiver : RECV_NONE);
    }
    // The -1 for no hike target is outside the range and goes out as 255, which decode_play_file
    // turns back into -1.
    put_u8(out, hike_target >= 0 && hike_target <= 255 ? uint32_t(hike_target) : 255u);
    le_append_32(out, category);
    put_zeros(out, 12);
    for (int k = 0; k < PLAYFILE_PLAYERS; ++k) {
        int32_t n = k < int(players.size()) ? int32_t(players[size_t(k)].route.size()) : 0;
        // The stored count is the index of the last record, not the number of records. A route of
        // four entries stores 3, or 4 for the hike target, whose extra record makes five.
        le_append_16(out, k == hike_target ? n : n - 1);
    }
    for (int k = 0; k < PLAYFILE_PLAYERS && k < int(players.size()); ++k) {
        const std::vector<RouteEntry>& route = players[size_t(k)].route;
        for (size_t j = 0; j < route.size(); ++j) {
            const RouteEntry& e = route[j];
            int32_t x = e.x;
            int32_t y = e.y;
            int32_t action = e.action;
            // The end entry's own position is ignored: after a start at (18, 0) and a point at
            // (24, 0), the end record is written at (24, 0).
            if (j + 1 == route.size() && j > 0) {
                x = route[j - 1].x;
                y = route[j - 1].y;
            }
            // Only the local copy changes, so the route in memory keeps ACT_START and a later save
            // can decide afresh. Both limits count as inside.
            if (action == ACT_START && gap_wait && y >= -PLAYFILE_GAP_HALF_WIDTH && y <= PLAYFILE_GAP_HALF_WIDTH) {
                action = ACT_START_GAP;
            }
            put_record(out, x, y, e.speed, action);
            // The extra record must directly follow the start, because decode_play_file and
            // adjust_play_to_formation both expect it as record 1.
            if (j == 0 && k == hike_target) put_record(out, e.x, e.y, SPEED_WALK, ACT_WAIT_FOR_BALL);
        }
    }
}

std::vector<uint8_t> encode_formation_file(const FormationDoc& formation) {
    std::vector<uint8_t> out;
    out.reserve(PLAYFILE_FORMATION_SIZE);
    append_header(formation.title, out);
    append_formation_body(formation.players, formation.ball_x, formation.ball_y, out);
    return out;
}

std::vector<uint8_t> encode_play_file(PlayDoc& play, int32_t play_type, bool gap_wait) {
    std::vector<uint8_t> out;
    append_header(play.title, out);
    append_play_body(play.players, play.hike_target, play.category, play_type, gap_wait, out);
    return out;
}

// --- reading ------------------------------------------------------------------------------------

ReadResult decode_formation_file(const uint8_t* data, size_t size, FormationDoc& out) {
    ReadResult r;
    FormationScan scan;
    PlayfileError err{};
    // On a refusal out is left untouched, unlike in decode_play_file, which empties it first.
    if (!playfile_scan_formation(data, size, &scan, &err)) {
        r.error = err.text;
        return r;
    }
    out = FormationDoc{};
    out.title = scan.header.title;
    for (const FormationFileEntry& e : scan.players) out.players.push_back(formation_player(e.x, e.y, e.type, e.tag));
    out.ball_x = scan.ball_x;
    out.ball_y = scan.ball_y;
    r.ok = true;
    r.later_version = scan.later_version != 0;
    return r;
}

ReadResult decode_play_file(const uint8_t* data, size_t size, PlayDoc& out) {
    ReadResult r;
    PlayScan scan{};
    PlayfileError err{};
    int32_t ok = playfile_scan_play(data, size, &scan, &err);
    out = PlayDoc{};
    if (!ok) {
        r.error = err.text;
        // With at least one complete player the read goes on, but ok stays false, so a caller must
        // test ok and not whether out has players.
        if (scan.complete_players == 0) return r;
    }
    out.title = scan.header.title;
    out.hike_target = scan.hike_target == RECV_NONE ? -1 : scan.hike_target;
    out.category = scan.category;
    for (int k = 0; k < scan.complete_players; ++k) {
        Player p;
        p.type = scan.players[k].type;
        p.tag = scan.players[k].tag;
        p.receiver = scan.players[k].receiver;
        for (int j = 0; j <= scan.counts[k]; ++j) {
            // append_play_body makes this record again on saving, so it has no entry in memory. A
            // hike target with count 3 has records 0 to 3, becomes a route of three entries and is
            // saved with count 3 again.
            if (k == out.hike_target && j == 1) continue;  // the extra wait-for-ball record
            RoutePoint rp = playfile_decode_route_point(data + scan.route_at[k] + 12u * uint32_t(j));
            int32_t action = rp.action == ACT_START_GAP ? ACT_START : rp.action;
            p.route.push_back({rp.x, rp.y, action, rp.speed});
        }
        // Whatever action the file gave the hike target's start, the route in memory begins with
        // ACT_START, as the writer's gap test expects.
        if (k == out.hike_target) p.route[0].action = ACT_START;
        out.players.push_back(std::move(p));
    }
    r.ok = ok != 0;
    r.later_version = scan.later_version != 0;
    return r;
}

// --- changes in place ---------------------------------------------------------------------------

bool adjust_play_to_formation(std::vector<uint8_t>& play_file, const std::vector<Player>& formation_players,
                              std::string* error) {
    if (formation_players.size() != size_t(PLAYFILE_PLAYERS)) {
        set_error(error, "the formation has not 11 players");
        return false;
    }
    // The checks all come before the first write, so a refusal leaves the bytes as they were.
    // Below, route[0] is read without a further test.
    for (const Player& p : formation_players) {
        if (p.route.empty()) {
            set_error(error, "a formation player has no start point");
            return false;
        }
    }
    PlayScan scan{};
    PlayfileError err{};
    if (!playfile_scan_play(play_file.data(), play_file.size(), &scan, &err)) {
        set_error(error, err.text);
        return false;
    }
    uint8_t* d = play_file.data();
    for (int k = 0; k < PLAYFILE_PLAYERS; ++k) {
        const Player& f = formation_players[size_t(k)];
        // The player table follows the 20-byte header with type, tag and receiver for each player.
        // For player 2 these are bytes 26, 27 and 28, and the third is left alone.
        d[20 + 3 * k] = f.type;
        d[20 + 3 * k + 1] = f.tag;
        int32_t dy = 0;
        for (int j = 0; j <= scan.counts[k]; ++j) {
            uint8_t* rec = d + scan.route_at[k] + 12u * uint32_t(j);
            RoutePoint rp = playfile_decode_route_point(rec);
            if (j == 0) {
                // The shift must be taken before the old start is overwritten, and the later
                // records use it. An old y of 12 and a new one of 24 give 12, so a move-to-point
                // at y 30 goes to 42.
                dy = f.route[0].y - rp.y;
                rp.x = int16_t(f.route[0].x);
                rp.y = int16_t(f.route[0].y);
            } else if (rp.action == ACT_GET_HANDOFF || rp.action == ACT_MOVE_TO_POINT ||
                       rp.action == ACT_FAKE_HANDOFF) {
                // The hike target's extra record has action 2 and keeps its place.
                int32_t y = rp.y + dy;
                // Exactly 300 stays, but 301 becomes 299. Clamping loses the old place: 290 moved
                // by 20 becomes 299, and moving the formation back by 20 gives 279, not 290.
                if (y > 300) y = 299;
                if (y < -300) y = -299;
                rp.y = int16_t(y);
            }
            playfile_encode_route_point(rp, rec);
        }
        // The hike target's extra record stands on its start point, and every end record on the
        // last point of its route: both move with the start record.
        uint8_t* first = d + scan.route_at[k];
        const RoutePoint start = playfile_decode_route_point(first);
        if (k == scan.hike_target && scan.counts[k] >= 2) {
            RoutePoint extra = playfile_decode_route_point(first + 12);
            extra.x = start.x;
            extra.y = start.y;
            playfile_encode_route_point(extra, first + 12);
        }
        const int last = scan.counts[k];
        // This comes last because the record before the end may itself have just moved. In a route
        // of start, extra and end it is the extra record, which must already stand on the new
        // start.
        const RoutePoint before = playfile_decode_route_point(first + 12 * (last - 1));
        RoutePoint end = playfile_decode_route_point(first + 12 * last);
        end.x = before.x;
        end.y = before.y;
        playfile_encode_route_point(end, first + 12 * last);
    }
    return true;
}

// --- built-in formations ------------------------------------------------------------------------

FormationDoc default_formation(int32_t side) {
    struct Entry {
        uint8_t type, tag;
        int16_t x, y;
    };
    // The order of the rows becomes the players' file order, and the tag numbers players of one
    // type from 0. The offence stands at positive x, the defence at negative x.
    static const Entry offence[11] = {
        {PTYPE_WR, 0, 12, 54}, {PTYPE_OT, 0, 6, 24},  {PTYPE_OG, 0, 6, 12},   {PTYPE_C, 0, 6, 0},
        {PTYPE_OG, 1, 6, -12}, {PTYPE_OT, 1, 6, -24}, {PTYPE_TE, 0, 6, -36},  {PTYPE_WR, 1, 24, -54},
        {PTYPE_QB, 0, 18, 0},  {PTYPE_HB, 0, 42, 24}, {PTYPE_HB, 1, 42, -24},
    };
    static const Entry defence[11] = {
        {PTYPE_DE, 0, -6, 24},  {PTYPE_DT, 0, -6, 0},    {PTYPE_DE, 1, -6, -24},  {PTYPE_LB, 0, -18, 36},
        {PTYPE_LB, 1, -30, 12}, {PTYPE_LB, 2, -30, -12}, {PTYPE_LB, 3, -18, -36}, {PTYPE_S, 0, -72, 18},
        {PTYPE_S, 1, -72, -36}, {PTYPE_CB, 0, -30, 54},  {PTYPE_CB, 1, -30, -54},
    };
    // A side value other than FORM_DEFENSIVE gets the offence.
    const Entry* table = side == FORM_DEFENSIVE ? defence : offence;
    FormationDoc f;
    f.title = "new formation";
    for (int k = 0; k < PLAYFILE_PLAYERS; ++k) {
        f.players.push_back(formation_player(table[k].x, table[k].y, table[k].type, table[k].tag));
    }
    return f;
}

}  // namespace playfile
