/*
 * Checks the reading and writing of play and formation files down to single byte offsets. The
 * tests build a document from a default formation, encode it, compare or patch the bytes, and
 * decode them into a second document. A play holds 3-byte player records from offset 20, the hike
 * target at 53, the categories from 54, the route counts from 70 and 12-byte route records from
 * 92. The routes vary in length, so the offset of one player's records depends on the counts of
 * the players before him. Each test makes its own documents and none relies on another having run.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "playfile/playfile.h"
#include "playfile/playfile_model.h"

using namespace playfile;

namespace {

// A play of the default offence: every player stands on his start point; the quarterback
// (player 8) takes the snap.
PlayDoc simple_play() {
    // The formation supplies each player with a start entry and an end entry, which is the
    // shortest route a play can hold.
    FormationDoc f = default_formation(FORM_OFFENSIVE);
    PlayDoc p;
    p.title = "Test";
    p.players = f.players;
    p.hike_target = 8;
    p.category = OPG_NORMAL;
    return p;
}

// Inserts in front of the last entry, which is the end entry, so repeated calls add points in
// running order. The route must not be empty.
void add_point(Player& p, int32_t x, int32_t y, int32_t action, int32_t speed = SPEED_RUN) {
    p.route.insert(p.route.end() - 1, RouteEntry{x, y, action, speed});
}

// Words are little-endian and signed. Going through uint16_t keeps the sign: the bytes F4 FF give
// 0xFFF4, which is -12. The caller must keep at + 1 inside the vector.
int16_t i16_at(const std::vector<uint8_t>& b, size_t at) { return int16_t(uint16_t(b[at] | (b[at + 1] << 8))); }
void set_i16(std::vector<uint8_t>& b, size_t at, int16_t v) {
    b[at] = uint8_t(uint16_t(v) & 0xff);
    b[at + 1] = uint8_t(uint16_t(v) >> 8);
}

TEST(Base36, EncodesAndDecodes) {
    // The width fixes the number of digits and higher digits are lost: 46655 is 35 * 1296 + 35 *
    // 36 + 35, the largest value for three digits, so 46656 starts again at 000 and 46657 gives
    // 001. The number -1 is written as zero.
    struct Enc {
        int32_t number;
        int32_t width;
        const char* text;
    } enc[] = {
        {0, 3, "000"}, {-1, 3, "000"}, {36, 3, "010"}, {46655, 3, "ZZZ"}, {46656, 3, "000"},
        {35, 1, "Z"},  {10, 1, "A"},   {35, 3, "00Z"}, {1295, 3, "0ZZ"},  {46657, 3, "001"},
    };
    for (const Enc& e : enc) {
        // Room for the widest case, three digits, and the closing NUL that EXPECT_STREQ relies on.
        char out[8];
        NumberToBase36(e.number, e.width, out);
        EXPECT_STREQ(out, e.text) << e.number << " width " << e.width;
    }
    struct Dec {
        const char* text;
        int32_t value;
    } dec[] = {{"00A", 10}, {"010", 36}, {"", 0}, {"ZZZ", 46655}, {"K", 20}};
    for (const Dec& d : dec) EXPECT_EQ(Base36ToNumber(d.text), d.value) << d.text;
    // The digits 012 give 1 * 36 + 2 = 38; the 345 after them is left alone.
    EXPECT_EQ(Base36ToNumber("012345", 3), 38);  // counted form reads only the first three
}

TEST(PlayFileNames, BuildAndParse) {
    // A name is F, three base-36 digits of formation, one digit of type, three digits of play and
    // .PLY: 12 characters and a NUL.
    char name[13];
    // A formation's own file has its formation type in the type digit and 0 as the play number.
    playfile_make_name(0, FORM_OFFENSIVE, 0, name);
    EXPECT_STREQ(name, "F0000000.PLY");
    playfile_make_name(0, PLAY_PASS, 1, name);
    EXPECT_STREQ(name, "F0002001.PLY");
    playfile_make_name(1, PLAY_DEFENSE, 2, name);
    EXPECT_STREQ(name, "F001A002.PLY");

    PlayFileName n{};
    // The parser skips the directories and takes lower case as well as upper case.
    ASSERT_EQ(playfile_parse_name("game\\plays\\f001a002.ply", &n), 1);
    EXPECT_EQ(n.formation, 1);
    EXPECT_EQ(n.type, PLAY_DEFENSE);
    EXPECT_EQ(n.play, 2);
    ASSERT_EQ(playfile_parse_name("FZZZ0ZZZ.PLY", &n), 1);
    EXPECT_EQ(n.formation, 46655);
    EXPECT_EQ(n.play, 46655);
    // In turn: a digit short, another extension, a character outside base 36, the dot in the wrong
    // place, an empty name, and a path that ends at its directory.
    for (const char* bad : {"F001A02.PLY", "F001A002.PLX", "F00!A002.PLY", "F001A002PLY.", "", "plays\\"}) {
        EXPECT_EQ(playfile_parse_name(bad, &n), 0) << bad;
    }
    EXPECT_EQ(playfile_formation_type_of_play(PLAY_PASS), FORM_OFFENSIVE);
    EXPECT_EQ(playfile_formation_type_of_play(PLAY_DEFENSE), FORM_DEFENSIVE);
    EXPECT_EQ(playfile_formation_type_of_play(PLAY_FAKE_FG), FORM_OFFENSIVE_SPECIAL);
    EXPECT_EQ(playfile_formation_type_of_play(PLAY_KICK_RETURN), FORM_DEFENSIVE_SPECIAL);
}

TEST(PlayFileTexts, TablesCoverTheirRangesOnly) {
    EXPECT_STREQ(playfile_player_tag_text(PTYPE_QB), "QB");
    // Types 8 to 23 are not all in use: 8 is a hole in the table and 24 lies past its end. Both
    // give an empty string, so the caller of this function gets text even for a number that names
    // no player type.
    EXPECT_STREQ(playfile_player_tag_text(8), "");
    EXPECT_STREQ(playfile_player_tag_text(PTYPE_PR), "PR");
    EXPECT_STREQ(playfile_player_tag_text(24), "");
    EXPECT_STREQ(playfile_player_tag_text(-1), "");
    // Unlike the player tags, the dialog and action tables answer with a null pointer where they
    // have no text, so a caller must test the result before using it as a string.
    EXPECT_EQ(playfile_player_dialog_text(PTYPE_K), nullptr);
    EXPECT_STREQ(playfile_action_tag_text(ACT_DROP), "Drop");
    EXPECT_STREQ(playfile_action_tag_text(ACT_DEF_MOVE_TO_POINT), "Move to point");
    EXPECT_EQ(playfile_action_tag_text(14), nullptr);
    EXPECT_EQ(playfile_action_tag_text(ACT_START), nullptr);
    EXPECT_EQ(playfile_action_dialog_text(ACT_RESERVED), nullptr);
    EXPECT_STREQ(playfile_action_dialog_text(ACT_ZONE_SHORT), "Defend Zone: Short");
    EXPECT_STREQ(playfile_play_type_text(7), "Unknown play type");
    EXPECT_STREQ(playfile_play_type_text(PLAY_NONE), "Not a play");
    EXPECT_STREQ(playfile_formation_type_text(FORM_DEFENSIVE_SPECIAL), "Offensive Special Team");
    EXPECT_STREQ(playfile_formation_type_text(4), "Unknown formation type");
}

TEST(FormationWriter, DefaultOffenceGoldenBytes) {
    FormationDoc f = default_formation(FORM_OFFENSIVE);
    f.title = "Pro Set";
    // The whole file is 106 bytes: a 20-byte header, eleven 6-byte records of x, y, type and tag
    // up to 86, the ball spot at 86, the two spreads at 90 and 92, and 12 zero bytes.
    std::vector<uint8_t> bytes = encode_formation_file(f);
    const std::vector<uint8_t> golden = {
        'P', 'r', 'o',  ' ',  'S', 'e', 't', 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 3, 0,  // header
        12,  0,   54,   0,    3,   0,                                                // WR 0
        6,   0,   24,   0,    7,   0,                                                // OT 0
        6,   0,   12,   0,    6,   0,                                                // OG 0
        6,   0,   0,    0,    5,   0,                                                // C
        6,   0,   0xF4, 0xFF, 6,   1,                                                // OG 1 at y -12
        6,   0,   0xE8, 0xFF, 7,   1,                                                // OT 1 at y -24
        6,   0,   0xDC, 0xFF, 4,   0,                                                // TE 0 at y -36
        24,  0,   0xCA, 0xFF, 3,   1,                                                // WR 1 at y -54
        18,  0,   0,    0,    0,   0,                                                // QB
        42,  0,   24,   0,    1,   0,                                                // HB 0
        42,  0,   0xE8, 0xFF, 1,   1,                                                // HB 1
        0,   0,   0,    0,                                                           // ball spot
        54,  0,   54,   0,                                                           // spreads toward +y and -y
        0,   0,   0,    0,    0,   0,   0,   0, 0, 0, 0, 0,
    };
    EXPECT_EQ(bytes, golden);

    // Spreads are measured from the ball's y, and a side without players gives 0.
    f.ball_y = 60;
    bytes = encode_formation_file(f);
    // No player stands beyond y 60, so the side toward +y gives 0. The farthest on the other side
    // is at -54, and 60 - (-54) = 114.
    EXPECT_EQ(i16_at(bytes, 90), 0);
    EXPECT_EQ(i16_at(bytes, 92), 114);
}

TEST(FormationReader, ReadsEveryVersion) {
    FormationDoc f = default_formation(FORM_DEFENSIVE);
    f.title = "4-3";
    f.ball_x = -120;
    f.ball_y = 33;
    std::vector<uint8_t> bytes = encode_formation_file(f);

    FormationDoc back;
    // The result carries both the verdict and the warning: ok tells whether the file could be
    // read, and later_version is set beside it without making the read fail.
    ReadResult r = decode_formation_file(bytes.data(), bytes.size(), back);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(r.later_version);
    EXPECT_EQ(back.title, "4-3");
    EXPECT_EQ(back.ball_x, -120);
    EXPECT_EQ(back.ball_y, 33);
    ASSERT_EQ(back.players.size(), 11u);
    EXPECT_EQ(back.players[9].type, PTYPE_CB);
    EXPECT_EQ(back.players[9].route[0].x, -30);
    EXPECT_EQ(back.players[9].route[0].y, 54);
    // The formation file stores no end entry; the reader adds it, so a formation's players have
    // the same route shape as those of a play.
    EXPECT_EQ(back.players[9].route[1].action, ACT_END);

    // A version 1.2 file ends after the ball spot (90 bytes).
    std::vector<uint8_t> old(bytes.begin(), bytes.begin() + 90);
    // The word at 16 is the major version and the word at 18 the minor one.
    set_i16(old, 18, 2);
    r = decode_formation_file(old.data(), old.size(), back);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(back.ball_x, -120);
    EXPECT_EQ(back.ball_y, 33);
    // ... while a 1.3 file of 90 bytes is short.
    set_i16(old, 18, 3);
    // Version 1.3 expects the spreads from offset 90 on, exactly where these bytes stop.
    EXPECT_FALSE(decode_formation_file(old.data(), old.size(), back).ok);

    set_i16(bytes, 16, 2);  // version 2.3: warned, read as 1.3
    r = decode_formation_file(bytes.data(), bytes.size(), back);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.later_version);
}

TEST(PlayWriter, ReceiverIndexes) {
    // A halfback later in the order whose first action looks for the ball takes index 0 before
    // the wide receiver (player 0) without route points.
    PlayDoc p = simple_play();
    add_point(p.players[9], 20, 80, ACT_LOOK_FOR_BALL);
    // Encoding writes the indexes it gives out into p as well as into the bytes, so the caller's
    // document changes too.
    std::vector<uint8_t> bytes = encode_play_file(p, PLAY_PASS, false);
    EXPECT_EQ(p.players[9].receiver, 0);
    EXPECT_EQ(p.players[0].receiver, 1);
    EXPECT_EQ(p.players[6].receiver, 2);    // the tight end, next eligible in order
    EXPECT_EQ(p.players[7].receiver, 255);  // no index left
    // Byte 2 of a player's 3-byte record is his receiver index: 20 + 3 * 9 + 2 = 49 for player 9.
    // The value 255 stands for none, and 0 to 2 are the indexes to give out.
    EXPECT_EQ(bytes[20 + 3 * 9 + 2], 0);
    EXPECT_EQ(bytes[20 + 3 * 0 + 2], 1);

    // Indexes already held are kept; the others fill the gaps in player order.
    p = simple_play();
    // Player 10 holds 0 in advance, so 1 and 2 go to players 0 and 6. Player 9 has no route point
    // in this fresh play, so nothing puts him ahead of them.
    p.players[10].receiver = 0;
    encode_play_file(p, PLAY_PASS, false);
    EXPECT_EQ(p.players[10].receiver, 0);
    EXPECT_EQ(p.players[0].receiver, 1);
    EXPECT_EQ(p.players[6].receiver, 2);
    EXPECT_EQ(p.players[9].receiver, 255);

    // A run play clears every mark, in the file and in the play.
    p.players[3].receiver = 2;
    // The marks present are the three from the encoding above and one set by hand on the centre,
    // player 3.
    bytes = encode_play_file(p, PLAY_RUN, false);
    for (int k = 0; k < 11; ++k) {
        EXPECT_EQ(p.players[size_t(k)].receiver, 255);
        EXPECT_EQ(bytes[20 + 3 * k + 2], 255);
    }
}

TEST(PlayWriter, HikeTargetEndRecordAndGapRule) {
    PlayDoc p = simple_play();
    add_point(p.players[9], 30, 10, ACT_GET_HANDOFF);
    // The end entry gets a position unlike the hand-off point and a speed of 0, so the checks
    // below can tell what the writer replaces, the position, from what it keeps, the speed.
    p.players[9].route.back() = {0, 0, ACT_END, 0};
    std::vector<uint8_t> bytes = encode_play_file(p, PLAY_RUN, true);

    ASSERT_EQ(bytes[53], 8);
    EXPECT_EQ(i16_at(bytes, 54), OPG_NORMAL);
    // A count is one less than the number of records, which makes it the index of the end record:
    // 2 for start, extra and end, 1 for start and end.
    EXPECT_EQ(i16_at(bytes, 70 + 2 * 8), 2);  // the hike target: start, extra record, end
    EXPECT_EQ(i16_at(bytes, 70 + 2 * 9), 2);
    EXPECT_EQ(i16_at(bytes, 70 + 2 * 0), 1);
    // Nine players have 2 records each, the quarterback and the halfback 3 each: 24 records of 12
    // bytes after the 92-byte front, 380 bytes in all.
    EXPECT_EQ(bytes.size(), 92u + 12u * (9 * 2 + 3 + 3));

    // The eight players before the quarterback have two records each, which puts his start at 92 +
    // 192 = 284. Within a record x is at 0, y at 2, the speed at 4 and the action at 6.
    size_t qb = 92 + 12 * (8 * 2);
    // start at y 0 under the gap rule, then {x, y, speed 1, wait for ball}, then the end record
    // at the position of the record before it.
    EXPECT_EQ(i16_at(bytes, qb + 6), ACT_START_GAP);
    EXPECT_EQ(i16_at(bytes, qb + 12 + 0), 18);
    EXPECT_EQ(i16_at(bytes, qb + 12 + 4), SPEED_WALK);
    EXPECT_EQ(i16_at(bytes, qb + 12 + 6), ACT_WAIT_FOR_BALL);
    EXPECT_EQ(i16_at(bytes, qb + 24 + 0), 18);
    EXPECT_EQ(i16_at(bytes, qb + 24 + 6), ACT_END);
    // The quarterback's three records take 36 bytes, so the halfback starts at 320 and his end
    // record lies 24 bytes further.
    size_t hb = qb + 36;
    EXPECT_EQ(i16_at(bytes, hb + 6), ACT_START);  // y 24 lies outside the gap
    EXPECT_EQ(i16_at(bytes, hb + 24 + 0), 30);    // end record at the hand-off point
    EXPECT_EQ(i16_at(bytes, hb + 24 + 2), 10);
    EXPECT_EQ(i16_at(bytes, hb + 24 + 4), 0);                  // with the end entry's own speed
    // With two records for each player, record 6 is the start of player 3 and record 4 the start
    // of player 2.
    EXPECT_EQ(i16_at(bytes, 92 + 12 * 6 + 6), ACT_START_GAP);  // the centre at y 0
    EXPECT_EQ(i16_at(bytes, 92 + 12 * 4 + 6), ACT_START_GAP);  // the guard at y 12

    // Read back: the extra record is dropped and 201 becomes 200.
    PlayDoc back;
    ReadResult r = decode_play_file(bytes.data(), bytes.size(), back);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(back.hike_target, 8);
    // The file holds three records for him, but the document gets only start and end. Keeping the
    // extra one would make the next encoding write it twice.
    ASSERT_EQ(back.players[8].route.size(), 2u);
    EXPECT_EQ(back.players[8].route[0].action, ACT_START);
    EXPECT_EQ(back.players[3].route[0].action, ACT_START);
    ASSERT_EQ(back.players[9].route.size(), 3u);
    EXPECT_EQ(back.players[9].route[1].action, ACT_GET_HANDOFF);

    // Without the gap-wait flag every start stays 200.
    bytes = encode_play_file(p, PLAY_RUN, false);
    EXPECT_EQ(i16_at(bytes, 92 + 12 * 6 + 6), ACT_START);
}

// A version 1.0 play: counts at 53, records from 75, no hike target and no categories.
TEST(PlayReader, ReadsOldAndLaterVersions) {
    PlayDoc p = simple_play();
    // Without a hike target there is no extra record, so the routes suit version 1.0 too, which
    // has no field to name the target.
    p.hike_target = -1;
    p.category = 0x1f;
    add_point(p.players[0], -100, 54, ACT_LOOK_FOR_BALL);
    std::vector<uint8_t> v13 = encode_play_file(p, PLAY_PASS, false);

    // Dropping the 17 bytes from 53 to 69 moves the counts from 70 to 53 and the records from 92
    // to 75.
    std::vector<uint8_t> v10(v13.begin(), v13.begin() + 53);
    v10.insert(v10.end(), v13.begin() + 70, v13.end());
    set_i16(v10, 18, 0);
    PlayDoc back;
    ReadResult r = decode_play_file(v10.data(), v10.size(), back);
    ASSERT_TRUE(r.ok) << r.error;
    // The old file says nothing about a hike target, and the reader reports that as -1.
    EXPECT_EQ(back.hike_target, -1);
    EXPECT_EQ(back.category, 0u);
    ASSERT_EQ(back.players[0].route.size(), 3u);
    EXPECT_EQ(back.players[0].route[1].x, -100);
    EXPECT_EQ(back.players[0].receiver, 0);

    // Only the version word changes here, so the bytes from 53 on are laid out as in 1.3.
    std::vector<uint8_t> v12 = v13;
    set_i16(v12, 18, 2);
    r = decode_play_file(v12.data(), v12.size(), back);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(back.category, 0u);  // held in the file, but not read before 1.3

    r = decode_play_file(v13.data(), v13.size(), back);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(back.category, 0x1fu);
    EXPECT_FALSE(r.later_version);

    std::vector<uint8_t> v14 = v13;
    set_i16(v14, 18, 4);
    r = decode_play_file(v14.data(), v14.size(), back);
    ASSERT_TRUE(r.ok) << r.error;
    // A higher minor version is a warning, not a refusal: the file is read by the 1.3 rules,
    // categories included.
    EXPECT_TRUE(r.later_version);
    EXPECT_EQ(back.category, 0x1fu);
}

TEST(PlayReader, RefusesMalformedFiles) {
    PlayDoc p = simple_play();
    add_point(p.players[9], 30, 10, ACT_GET_HANDOFF);
    const std::vector<uint8_t> good = encode_play_file(p, PLAY_RUN, false);
    PlayScan scan;
    // The offsets come from a scan of the intact file, so the edits below need not work out the
    // route lengths. ASSERT stops the test here if that scan fails.
    ASSERT_EQ(playfile_scan_play(good.data(), good.size(), &scan, nullptr), 1);
    const size_t qb = scan.route_at[8];
    const size_t hb = scan.route_at[9];

    // Each edit breaks one rule. The count edits show how the rules differ: 10 is over the limit
    // for a route, while 9 for player 10 is allowed in itself but would need ten records where the
    // file has two left.
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas without captures, so the two offsets are
        // passed in.
        void (*edit)(std::vector<uint8_t>&, size_t qb, size_t hb);
    } cases[] = {
        {"title without NUL", [](auto& b, size_t, size_t) { std::memset(b.data(), 'A', 16); }},
        {"receiver index 3", [](auto& b, size_t, size_t) { b[20 + 2] = 3; }},
        {"player type 8", [](auto& b, size_t, size_t) { b[20 + 3 * 4] = 8; }},
        {"player type 24", [](auto& b, size_t, size_t) { b[20 + 3 * 4] = 24; }},
        {"hike target 11", [](auto& b, size_t, size_t) { b[53] = 11; }},
        {"negative count", [](auto& b, size_t, size_t) { set_i16(b, 70, -1); }},
        {"count 0, no end record", [](auto& b, size_t, size_t) { set_i16(b, 70, 0); }},
        {"hike target with count 1", [](auto& b, size_t, size_t) { set_i16(b, 70 + 16, 1); }},
        {"count above 9", [](auto& b, size_t, size_t) { set_i16(b, 70, 10); }},
        {"count larger than the file", [](auto& b, size_t, size_t) { set_i16(b, 70 + 20, 9); }},
        {"start action 315", [](auto& b, size_t, size_t h) { set_i16(b, h + 6, ACT_END); }},
        {"route action 200", [](auto& b, size_t, size_t h) { set_i16(b, h + 12 + 6, ACT_START); }},
        {"route action 14", [](auto& b, size_t, size_t h) { set_i16(b, h + 12 + 6, 14); }},
        {"route action 300", [](auto& b, size_t, size_t h) { set_i16(b, h + 12 + 6, 300); }},
        {"last action not 315", [](auto& b, size_t, size_t h) { set_i16(b, h + 24 + 6, ACT_MOVE_TO_POINT); }},
        {"extra record action 315", [](auto& b, size_t q, size_t) { set_i16(b, q + 12 + 6, ACT_END); }},
        {"cut inside a route", [](auto& b, size_t, size_t) { b.pop_back(); }},
        {"cut inside the counts", [](auto& b, size_t, size_t) { b.resize(80); }},
        {"cut inside the header", [](auto& b, size_t, size_t) { b.resize(19); }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one edit from hiding the effect of another.
        std::vector<uint8_t> bad = good;
        c.edit(bad, qb, hb);
        PlayfileError err{};
        // The scan may be asked for the verdict alone, with a null result; on refusal it must
        // still fill in an error text.
        EXPECT_EQ(playfile_scan_play(bad.data(), bad.size(), nullptr, &err), 0) << c.what;
        EXPECT_NE(err.text[0], 0) << c.what;
        PlayDoc doc;
        // The decoder must refuse the same bytes as the scan.
        EXPECT_FALSE(decode_play_file(bad.data(), bad.size(), doc).ok) << c.what;
    }

    // Bytes after the last record are ignored.
    std::vector<uint8_t> longer = good;
    longer.push_back(0x55);
    EXPECT_EQ(playfile_scan_play(longer.data(), longer.size(), nullptr, nullptr), 1);

    // A file that ends early leaves the players read completely so far.
    std::vector<uint8_t> cut(good.begin(), good.begin() + long(hb) + 12);
    PlayDoc partial;
    EXPECT_FALSE(decode_play_file(cut.data(), cut.size(), partial).ok);
    EXPECT_EQ(partial.players.size(), 9u);
}

TEST(FormationReader, RefusesMalformedFiles) {
    const std::vector<uint8_t> good = encode_formation_file(default_formation(FORM_OFFENSIVE));
    std::vector<uint8_t> b = good;
    // Offset 42 is the type byte of player 3, and 9 is not a player type.
    b[20 + 6 * 3 + 4] = 9;
    FormationDoc f;
    EXPECT_FALSE(decode_formation_file(b.data(), b.size(), f).ok);
    b = good;
    // Sixteen characters fill the title field and leave no room for its NUL.
    std::memset(b.data(), 'x', 16);
    EXPECT_FALSE(decode_formation_file(b.data(), b.size(), f).ok);
    b = good;
    // One byte short of the full 106, although only zero padding is missing.
    b.resize(105);
    EXPECT_FALSE(decode_formation_file(b.data(), b.size(), f).ok);
    // An empty file may come as a null pointer with size 0 and has to be refused without being
    // read.
    EXPECT_FALSE(decode_formation_file(nullptr, 0, f).ok);
}

TEST(PlayChanges, FormationChangesCarryIntoPlays) {
    PlayDoc p = simple_play();
    // The halfback (player 9, start y 24) moves to point y 290 and takes a hand-off at y -290;
    // player 10 (start y -24) has a move at y 280 and a block.
    add_point(p.players[9], 30, 290, ACT_MOVE_TO_POINT);
    add_point(p.players[9], 40, -290, ACT_GET_HANDOFF);
    add_point(p.players[10], 30, 280, ACT_FAKE_HANDOFF);
    add_point(p.players[10], 20, 250, ACT_BLOCK_AHEAD);
    p.players[9].receiver = 1;
    std::vector<uint8_t> bytes = encode_play_file(p, PLAY_RUN, false);

    FormationDoc f = default_formation(FORM_OFFENSIVE);
    f.players[9].route[0].y = 44;                   // +20
    f.players[10].route[0].y = -4;                  // +20
    f.players[8].route[0] = {40, 5, ACT_START, 2};  // the quarterback goes into the shotgun
    f.players[9].type = PTYPE_FB;
    f.players[9].tag = 0;
    // The play is changed in place, in its encoded bytes. Start records, player types and the
    // points that move with a player follow the new formation.
    ASSERT_TRUE(adjust_play_to_formation(bytes, f.players));

    PlayDoc back;
    ASSERT_TRUE(decode_play_file(bytes.data(), bytes.size(), back).ok);
    EXPECT_EQ(back.players[9].type, PTYPE_FB);
    EXPECT_EQ(back.players[9].route[0].y, 44);
    // The shift is the new start less the old one, 44 - 24 = 20. So 290 becomes 310, which is over
    // the limit and is set to 299, while -290 becomes -270.
    EXPECT_EQ(back.players[9].route[1].y, 299);  // 310 is clamped
    EXPECT_EQ(back.players[9].route[2].y, -270);
    // Here 280 + 20 gives 300, which is still allowed, so the clamp acts only above 300 although
    // it then sets 299.
    EXPECT_EQ(back.players[10].route[1].y, 300);  // exactly 300 stays
    EXPECT_EQ(back.players[10].route[2].y, 250);  // a block keeps its place
    EXPECT_EQ(back.players[8].route[0].x, 40);
    EXPECT_EQ(back.hike_target, 8);
    EXPECT_EQ(back.category, OPG_NORMAL);
    // The hike target's extra record moves with its start record, and every end record stands
    // on the last point of its route.
    PlayScan scan;
    ASSERT_EQ(playfile_scan_play(bytes.data(), bytes.size(), &scan, nullptr), 1);
    RoutePoint extra = playfile_decode_route_point(bytes.data() + scan.route_at[8] + 12);
    EXPECT_EQ(extra.x, 40);
    EXPECT_EQ(extra.y, 5);
    EXPECT_EQ(extra.action, ACT_WAIT_FOR_BALL);
    // The count is the index of the end record, so the record before it is the last point. For a
    // player without route points that is his start, and for the hike target it is the extra
    // record.
    for (int k = 0; k < PLAYFILE_PLAYERS; ++k) {
        const uint8_t* first = bytes.data() + scan.route_at[k];
        RoutePoint last = playfile_decode_route_point(first + 12 * (scan.counts[k] - 1));
        RoutePoint end = playfile_decode_route_point(first + 12 * scan.counts[k]);
        EXPECT_EQ(end.x, last.x) << k;
        EXPECT_EQ(end.y, last.y) << k;
    }

    // A formation move downward clamps at -299.
    f = default_formation(FORM_OFFENSIVE);
    f.players[9].route[0].y = 4;  // -20
    ASSERT_TRUE(adjust_play_to_formation(bytes, f.players));
    ASSERT_TRUE(decode_play_file(bytes.data(), bytes.size(), back).ok);
    // The shift is measured from the start now held in bytes, which the first change left at 44: 4
    // - 44 = -40. So -270 becomes -310 and is clamped to -299; a shift of -20 would give only
    // -290.
    EXPECT_EQ(back.players[9].route[2].y, -299);

    std::vector<uint8_t> broken = bytes;
    // At 100 bytes the header and counts are whole, but the first route record, 92 to 103, is cut.
    // The call must refuse and leave the size as it was.
    broken.resize(100);
    EXPECT_FALSE(adjust_play_to_formation(broken, f.players));
    EXPECT_EQ(broken.size(), 100u);
}

TEST(PlayChanges, RenameWritesTitleAndNul) {
    uint8_t t[16];
    // Fifteen characters are the longest title that fits, since the last of the 16 bytes belongs
    // to the NUL. The buffer starts uninitialized, so the zero at the end must come from
    // encode_title.
    encode_title("Fifteen chars!!", t);
    EXPECT_EQ(std::memcmp(t, "Fifteen chars!!", 15), 0);
    EXPECT_EQ(t[15], 0);
    // A longer title is accepted and cut, with the NUL still in the last byte.
    encode_title("A much longer title than allowed", t);
    EXPECT_EQ(t[15], 0);
}

}  // namespace
