/*
 * Tests how play, formation and playbook files become the tables a match uses. Most tests encode a
 * play in memory, patch single bytes where needed, write it to a temporary folder and load it
 * through the engine's loader, the front end's or both; the kit tests read the real data set. The
 * two loaders expect different data roots, so the right DataRoot must be in place before a load,
 * and a play goes back to the free function of its own loader. Both reorder the eleven players of
 * an offence, by different rules, so many checks ask which slot a player ends in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "playfile/playfile_model.h"
#include "leaguedb/playdb.h"
#include "leaguedb/season.h"
#include "platform/fileio.h"
#include "tests/common/temp_dir.h"

namespace fs = std::filesystem;
using playfile::PlayDoc;

namespace {

// The data root for the loaders: the engine names files below "game", the front end below the
// data folder itself.
class DataRoot {
public:
    // Resets before pushing, so the newest root replaces that of an object still alive in the same
    // test. Tests switch from the engine's root to the front end's this way; the earlier root does
    // not come back when the newer object ends.
    explicit DataRoot(const std::string& root) {
        datapath_reset();
        datapath_push_root(root.c_str());
    }
    ~DataRoot() { datapath_reset(); }
};

// Front-end names start with the game folder and engine names with the plays folder below it, so
// the two roots differ by that one step.
std::string kit_root() { return std::string(GM_DATA_DIR) + "/"; }
std::string kit_game() { return std::string(GM_DATA_DIR) + "/game/"; }

// A route ends in a closing entry that must stay last, so the new point goes just before it and
// repeated calls append in order. The route must not be empty, or end() - 1 is invalid.
void add_point(playfile::Player& p, int32_t x, int32_t y, int32_t action) {
    p.route.insert(p.route.end() - 1, playfile::RouteEntry{x, y, action, SPEED_RUN});
}

// The editor's default offence: 0 WR, 1 OT, 2 OG, 3 C, 4 OG, 5 OT, 6 TE, 7 WR, 8 QB, 9 HB, 10 HB.
PlayDoc default_play() {
    PlayDoc p;
    p.title = "Fixture";
    p.players = playfile::default_formation(FORM_OFFENSIVE).players;
    p.hike_target = 8;
    p.category = OPG_NORMAL;
    return p;
}

std::vector<uint8_t> bytes_of(PlayDoc doc, int32_t type) { return playfile::encode_play_file(doc, type, false); }

// The slot a player of the file (known by type and tag) ends in.
int32_t slot_of(const Play* play, int32_t type, int32_t tag) {
    // The type alone is ambiguous, as two wide receivers share it; the tag tells them apart. -1
    // means that the reordering lost the player.
    for (int32_t k = 0; k < 11; ++k) {
        if (play->file.players[k].type == type && play->file.players[k].tag == tag) return k;
    }
    return -1;
}

// Every route pointer of the original eleven appears exactly once.
void expect_permutation(const Play* play) {
    // Sorting brings equal pointers together, so unique finds a route used twice. Eleven different
    // non-null pointers mean that no player was duplicated or overwritten, whatever their order.
    std::vector<const RoutePoint*> routes(play->routes, play->routes + 11);
    std::sort(routes.begin(), routes.end());
    EXPECT_EQ(std::unique(routes.begin(), routes.end()), routes.end());
    for (const RoutePoint* r : routes) EXPECT_NE(r, nullptr);
}

TEST(PlayCodes, FormatLowDigits) {
    // Codes are base 36 with digits 0-9 and A-Z, and only the low three digits are kept: 36 is
    // 010, 46656 = 36 * 36 * 36 wraps to 000, and 46655 + 37 = 46656 + 36 gives 010 again. A
    // negative value gives zeros.
    struct Case {
        int32_t value;
        const char* text;
    } cases[] = {{0, "000"}, {36, "010"}, {35, "00Z"}, {46656, "000"}, {-7, "000"}, {46655 + 37, "010"}};
    for (const Case& c : cases) {
        char out[8];
        EXPECT_STREQ(playerdb_format_play_code(c.value, 3, out), c.text) << c.value;
    }
}

TEST(PlayLoaders, PassReordersOfEngineAndFrontEnd) {
    // Receivers 0 (halfback 1) and 1 (the wide receiver 0); halfback 0 only looks for the ball.
    PlayDoc p = default_play();
    add_point(p.players[9], 0, 120, ACT_LOOK_FOR_BALL);
    add_point(p.players[0], -100, 54, ACT_MOVE_TO_POINT);
    add_point(p.players[10], -50, -80, ACT_MOVE_TO_POINT);
    add_point(p.players[8], 60, 0, ACT_DROP);
    p.players[10].receiver = 0;
    p.players[0].receiver = 1;
    p.players[7].receiver = 2;  // the writer keeps the marks; the test takes index 2 away again
    std::vector<uint8_t> bytes = bytes_of(p, PLAY_PASS);
    // The players take three bytes each from offset 20 and the third is the receiver mark, so this
    // is the mark of player 7; 255 means none.
    bytes[20 + 3 * 7 + 2] = 255;
    gmtest::TempDir dir;
    dir.write("game/plays/F0002001.PLY", bytes);
    DataRoot root(dir.path().string() + "/game/");

    Play* e = fileio_load_play("plays\\f0002001.ply");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->play_type, PLAY_PASS);
    EXPECT_EQ(e->file.hike_target, 0);
    EXPECT_EQ(slot_of(e, PTYPE_QB, 0), 0);
    EXPECT_EQ(slot_of(e, PTYPE_C, 0), 1);
    EXPECT_EQ(slot_of(e, PTYPE_HB, 1), 2);
    EXPECT_EQ(slot_of(e, PTYPE_WR, 0), 3);
    // Receiver indices 0 and 1 took slots 2 and 3. Slot 4 would go to index 2, but nobody has that
    // mark now, so the halfback who looks for the ball gets it.
    EXPECT_EQ(slot_of(e, PTYPE_HB, 0), 4);
    // The players left over are 1, 2, 4, 5, 6 and 7 of the file. They fill slots 10 down to 5, so
    // player 1 gets 10, the tight end 6 and the second wide receiver 5.
    EXPECT_EQ(slot_of(e, PTYPE_TE, 0), 6);  // the others from the back, in file order
    EXPECT_EQ(slot_of(e, PTYPE_WR, 1), 5);
    EXPECT_EQ(slot_of(e, PTYPE_OT, 0), 10);
    EXPECT_EQ(e->routes[0][0].action, ACT_START);
    // The loader inserts this wait ahead of the written points. The count leaves out the start
    // point, so wait, drop and end make 3.
    EXPECT_EQ(e->routes[0][1].action, ACT_WAIT_FOR_BALL);
    EXPECT_EQ(e->routes[0][2].action, ACT_DROP);
    EXPECT_EQ(e->file.counts[0], 3);
    expect_permutation(e);
    fileio_free_play(e);

    DataRoot front(dir.path().string() + "/");
    Play* f = plays_load_play("game\\plays\\F0002001.PLY");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->file.hike_target, 8);  // the front end leaves the byte as it was
    EXPECT_EQ(slot_of(f, PTYPE_QB, 0), 0);
    // The swaps work on whatever stands at each position when it is visited: the centre, swapped
    // to position 0 by the first receiver, moves on to the hike target's old position 8.
    EXPECT_EQ(slot_of(f, PTYPE_C, 0), 8);
    // Marks 0 and 1 lead to positions 2 and 3 as in the engine, but halfback 0 lands in 5 where
    // the engine gives him 4.
    EXPECT_EQ(slot_of(f, PTYPE_HB, 1), 2);
    EXPECT_EQ(slot_of(f, PTYPE_WR, 0), 3);
    EXPECT_EQ(slot_of(f, PTYPE_HB, 0), 5);
    expect_permutation(f);
    plays_free_play(f);
}

TEST(PlayLoaders, RunAndDefenceOrders) {
    PlayDoc run = default_play();
    add_point(run.players[8], 28, 8, ACT_MOVE_TO_POINT);
    add_point(run.players[10], 28, 18, ACT_GET_HANDOFF);
    add_point(run.players[10], -60, 18, ACT_MOVE_TO_POINT);
    std::vector<uint8_t> run_bytes = bytes_of(run, PLAY_RUN);
    run_bytes[20 + 3 * 0 + 2] = 1;  // a mark left in a run file: the front end honours it

    PlayDoc def;
    def.title = "Zone";
    def.players = playfile::default_formation(FORM_DEFENSIVE).players;
    for (auto& p : def.players) add_point(p, -80, 0, ACT_ZONE_SHORT);
    def.category = DPG_SHORTPASS;

    gmtest::TempDir dir;
    // A name is one letter, three characters of formation, one of type and three of play: F0001001
    // is play 001 of formation 000 with type 1.
    dir.write("game/plays/F0001001.PLY", run_bytes);
    dir.write("game/plays/f001a002.ply", bytes_of(def, PLAY_DEFENSE));
    dir.write("game/plays/F001K003.PLY", bytes_of(def, PLAY_DEFENSE));
    DataRoot root(dir.path().string() + "/game/");

    Play* e = fileio_load_play("plays\\F0001001.PLY");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->play_type, PLAY_RUN);
    EXPECT_EQ(slot_of(e, PTYPE_HB, 1), 2);
    EXPECT_EQ(slot_of(e, PTYPE_WR, 0), 10);  // the mark is ignored: from the back, first
    fileio_free_play(e);

    // The type letter is read without regard to the file name's case; 'A' is 10, 'K' 20.
    for (const char* name : {"plays\\f001a002.ply", "plays\\F001K003.PLY"}) {
        Play* d = fileio_load_play(name);
        ASSERT_NE(d, nullptr) << name;
        // A defence stays in file order; nothing is sorted into slots as it is for an offence.
        for (int32_t k = 0; k < 11; ++k) EXPECT_EQ(d->file.players[k].type, def.players[size_t(k)].type) << name;
        EXPECT_EQ(d->file.hike_target, 255);
        uint32_t category = d->file.category;  // an unaligned field: read by value
        EXPECT_EQ(category, DPG_SHORTPASS);
        EXPECT_EQ(std::string(d->file.header.title), "Zone");
        fileio_free_play(d);
    }
    // These bytes were encoded as a defence, like those of the other file, yet they load as a
    // punt: the play type comes from the letter in the name, not from the contents.
    Play* k = fileio_load_play("plays\\F001K003.PLY");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->play_type, PLAY_PUNT);
    fileio_free_play(k);
    Play* a = fileio_load_play("plays\\f001a002.ply");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->play_type, PLAY_DEFENSE);
    fileio_free_play(a);

    DataRoot front(dir.path().string() + "/");
    Play* f = plays_load_play("game\\plays\\F0001001.PLY");
    ASSERT_NE(f, nullptr);
    // The front end reaches the same slot for the ball carrier, but it sends the marked receiver
    // to 3 where the engine put him in 10.
    EXPECT_EQ(slot_of(f, PTYPE_HB, 1), 2);
    EXPECT_EQ(slot_of(f, PTYPE_WR, 0), 3);
    plays_free_play(f);
}

// Plays that break the engine's assumptions still give every slot exactly one player.
TEST(PlayLoaders, CrowdedPlaysFillEachSlotOnce) {
    PlayDoc p = default_play();
    // Ten players look for the ball, more than there are places for such players.
    for (auto& pl : p.players) {
        if (&pl != &p.players[8]) add_point(pl, -40, 0, ACT_LOOK_FOR_BALL);
    }
    p.players[2].type = PTYPE_C;  // a second centre
    std::vector<uint8_t> pass = bytes_of(p, PLAY_PASS);
    // The old marks are cleared first, so the only claims left are the two that compete for the
    // same index.
    for (int k = 0; k < 11; ++k) pass[20 + 3 * k + 2] = 255;
    pass[20 + 3 * 0 + 2] = 2;
    pass[20 + 3 * 1 + 2] = 2;  // two players claim index 2

    PlayDoc none = default_play();
    none.hike_target = -1;
    gmtest::TempDir dir;
    dir.write("game/plays/F0002001.PLY", pass);
    dir.write("game/plays/F0001002.PLY", bytes_of(none, PLAY_RUN));
    DataRoot root(dir.path().string() + "/game/");
    for (const char* name : {"plays\\F0002001.PLY", "plays\\F0001002.PLY"}) {
        Play* e = fileio_load_play(name);
        ASSERT_NE(e, nullptr) << name;
        expect_permutation(e);
        fileio_free_play(e);
    }
    DataRoot front(dir.path().string() + "/");
    Play* f = plays_load_play("game\\plays\\F0002001.PLY");
    ASSERT_NE(f, nullptr);
    expect_permutation(f);
    plays_free_play(f);
}

TEST(PlayLoaders, RefuseBadFilesAndNames) {
    PlayDoc p = default_play();
    std::vector<uint8_t> good = bytes_of(p, PLAY_PASS);
    std::vector<uint8_t> cut(good.begin(), good.end() - 3);
    std::vector<uint8_t> hike = good;
    // Offset 53 follows the eleven three-byte players (20 + 33) and holds the hike target; 12 is
    // past the last player, 10.
    hike[53] = 12;
    gmtest::TempDir dir;
    dir.write("game/plays/F0002001.PLY", cut);
    dir.write("game/plays/F0002002.PLY", hike);
    dir.write("game/plays/F000!003.PLY", good);
    dir.write("game/plays/F0000000.PLY", std::vector<uint8_t>(good.begin(), good.begin() + 60));
    DataRoot root(dir.path().string() + "/game/");
    // Four separate reasons to refuse: a file cut short, a hike target out of range, a bad type
    // character in front of good contents, and a file that does not exist.
    for (const char* name :
         {"plays\\F0002001.PLY", "plays\\F0002002.PLY", "plays\\F000!003.PLY", "plays\\F0002009.PLY"}) {
        EXPECT_EQ(fileio_load_play(name), nullptr) << name;
    }
    EXPECT_EQ(fileio_load_play(std::string(300, 'A').c_str()), nullptr);
    DataRoot front(dir.path().string() + "/");
    EXPECT_EQ(plays_load_play("game\\plays\\F0002002.PLY"), nullptr);
    EXPECT_EQ(plays_load_formation("game\\plays\\F0000000.PLY"), nullptr);
    // The cast picks the overload, since plays_free_play takes formation records too. Both
    // loaders' free functions accept null.
    plays_free_play(static_cast<Play*>(nullptr));
    fileio_free_play(nullptr);
}

// The lookup is given formation and play but no type, so F00A1005 and F00A2005 both match 00A and
// 005 and the order of names has to decide.
TEST(PlayLookup, FindsAndFallsBackToPlayOne) {
    gmtest::TempDir dir;
    PlayDoc p = default_play();
    std::vector<uint8_t> bytes = bytes_of(p, PLAY_RUN);
    dir.write("game/plays/F00A1001.PLY", bytes);
    dir.write("game/plays/F00A2005.PLY", bytes);
    dir.write("game/plays/F00A1005.PLY", bytes);
    dir.write("game/plays/F00B2007.PLY", bytes);
    DataRoot root(dir.path().string() + "/game/");

    char path[64];
    EXPECT_EQ(playerdb_find_play_file("00A", "005", path, sizeof path), 1);
    EXPECT_STREQ(path, "plays\\F00A1005.PLY");  // the first name in sorted order
    // The code's case does not matter, and the missing play 009 is answered with play 001.
    EXPECT_EQ(playerdb_find_play_file("00a", "009", path, sizeof path), 1);
    EXPECT_STREQ(path, "plays\\F00A1001.PLY");
    EXPECT_EQ(playerdb_find_play_file("00B", "003", path, sizeof path), 0);  // no play 001 either
    // A failed lookup empties the path, so the previous call's result cannot be taken for the new
    // one.
    EXPECT_STREQ(path, "");
    EXPECT_EQ(playerdb_find_play_file("0*", "001", path, sizeof path), 0);  // no wildcards in codes
    // The path needs 18 characters and a terminator; with room for 12 the lookup fails rather than
    // handing back a cut name.
    EXPECT_EQ(playerdb_find_play_file("00A", "005", path, 12), 0);          // does not fit
    EXPECT_STREQ(path, "");
}

TEST(KitPlaybooks, TeamFilesLoadForEveryTeam) {
    DataRoot front(kit_root());
    // The slot is global, so its contents are copied here and put back at the end of the test.
    const Playbook kept = statdb_playbooks[3];
    Playbook& slot = statdb_playbooks[3];
    // Fields that the load skips would hold this junk instead of plausible zeros.
    std::memset(&slot, 0xAB, sizeof slot);
    for (int32_t team = 0; team < 77; ++team) {
        ASSERT_EQ(plays_load_team_playbook(team, 3), 1) << team;
        EXPECT_LE(slot.audible_color, 3);
    }
    // Every playbook names existing formations of the right side and existing plays of them
    // (no fallback needed).
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(GM_DATA_DIR) / "game" / "plays")) {
        std::string n = e.path().filename().string();
        // The names composed below are upper case, whatever the case on disk. The unsigned cast
        // matters because toupper is undefined for negative characters.
        std::transform(n.begin(), n.end(), n.begin(), [](char c) { return char(std::toupper(uint8_t(c))); });
        names.insert(n);
    }
    for (int32_t team = 0; team < 77; ++team) {
        ASSERT_EQ(plays_load_team_playbook(team, 3), 1);
        for (int f = 0; f < 12; ++f) {
            char code[8];
            playerdb_format_play_code(slot.formations[f], 3, code);
            // Play 000 is the formation itself. The first six entries are offences with type 0,
            // the last six defences with type 1.
            std::string form = std::string("F") + code + (f < 6 ? "0" : "1") + "000.PLY";
            EXPECT_TRUE(names.count(form)) << "team " << team << " slot " << f << " " << form;
            for (int k = 0; k < 12; ++k) {
                char play[8];
                playerdb_format_play_code(slot.plays[f][k], 3, play);
                bool found = false;
                // The book stores no type, so a play counts as found when a run, pass or defence
                // file has its number.
                for (const char* type : {"1", "2", "A"})
                    found |= names.count(std::string("F") + code + type + play + ".PLY") > 0;
                EXPECT_TRUE(found) << "team " << team << " formation " << code << " play " << play;
                EXPECT_NE(slot.plays[f][k], 0);
            }
        }
    }

    Playbook before = slot;
    EXPECT_EQ(plays_load_team_playbook(77, 3), 0);  // no such team: the slot stays
    EXPECT_EQ(std::memcmp(&before, &slot, sizeof slot), 0);
    EXPECT_EQ(plays_load_team_playbook(5, -1), 0);  // only the six users' slots
    EXPECT_EQ(plays_load_team_playbook(5, SAVED_USERS), 0);

    gmtest::TempDir dir;
    // One byte more than the 312 that satisfy the engine's loader, yet still too short for this
    // one, which must leave the slot untouched.
    dir.write("game/plays/5.plb", std::vector<uint8_t>(313, 1));
    DataRoot small(dir.path().string() + "/");
    EXPECT_EQ(plays_load_team_playbook(5, 3), 0);
    EXPECT_EQ(std::memcmp(&before, &slot, sizeof slot), 0);
    slot = kept;
}

// Each place owns its play, so each pointer is freed once; null afterwards, the same tables can be
// loaded again. Null entries pass through, so a partly filled table is accepted too.
void free_tables(PlaybookTables& t) {
    for (auto& row : t.offence)
        for (Play*& p : row) fileio_free_play(p), p = nullptr;
    for (auto& row : t.defence)
        for (Play*& p : row) fileio_free_play(p), p = nullptr;
}

// Each of the 77 playbooks loads completely; the plays come in the engine's slot order; each
// era's playbook holds formations of that era (the 1932 books their sideline sets in fixed rows).
TEST(KitPlaybooks, EnginePlaybooksLoadCompletely) {
    DataRoot root(kit_game());
    for (int32_t team = 0; team < 77; ++team) {
        SCOPED_TRACE(team);
        PlaybookTables t;
        std::memset(&t, 0, sizeof t);
        ASSERT_EQ(playerdb_load_playbook(&t, PLAYBOOK_OWNER_TEAM, team, nullptr), 1);
        for (int r = 0; r < 6; ++r) {
            EXPECT_NE(t.offence_names[r][0], 0);
            EXPECT_NE(t.defence_names[r][0], 0);
            for (int k = 0; k < 12; ++k) {
                const Play* o = t.offence[r][k];
                const Play* d = t.defence[r][k];
                ASSERT_NE(o, nullptr);
                ASSERT_NE(d, nullptr);
                ASSERT_TRUE(o->play_type == PLAY_RUN || o->play_type == PLAY_PASS);
                EXPECT_EQ(d->play_type, PLAY_DEFENSE);
                EXPECT_EQ(o->file.hike_target, 0);
                EXPECT_EQ(o->file.players[0].type, PTYPE_QB);
                EXPECT_EQ(o->file.players[1].type, PTYPE_C);
                EXPECT_EQ(o->routes[0][1].action, ACT_WAIT_FOR_BALL);
                if (o->play_type == PLAY_RUN) {
                    bool handoff = false;
                    // Point 0 is the start, which the count leaves out, so counts[2] is itself the
                    // last index.
                    for (int j = 1; j <= o->file.counts[2]; ++j) handoff |= o->routes[2][j].action == ACT_GET_HANDOFF;
                    EXPECT_TRUE(handoff) << o->file.header.title;
                } else {
                    // A pass keeps receivers 0, 1 and 2 in slots 2, 3 and 4; a run has its ball
                    // carrier in slot 2.
                    for (int s = 2; s < 5; ++s) EXPECT_EQ(o->file.players[s].receiver, s - 2) << o->file.header.title;
                }
            }
        }
        bool sideline = false;
        for (int r = 0; r < 6; ++r) {
            sideline |= std::strstr(t.offence_names[r], "Sideline") || std::strstr(t.defence_names[r], "Sideline");
        }
        // Teams 0 to 7 are the 1932 books, with their sideline sets in offence rows 3 and 4 and
        // defence rows 4 and 5.
        if (team < 8) {
            EXPECT_STREQ(t.offence_names[3], "Right Sideline");
            EXPECT_STREQ(t.offence_names[4], "Left Sideline");
            EXPECT_STREQ(t.defence_names[4], "Lt Sideline Def");
            EXPECT_STREQ(t.defence_names[5], "Rt Sideline Def");
            for (int r = 0; r < 3; ++r) EXPECT_EQ(std::strstr(t.offence_names[r], "Sideline"), nullptr);
        } else {
            EXPECT_FALSE(sideline);
        }
        if (team >= 47) {
            bool modern = false;
            for (int r = 0; r < 6; ++r) modern |= std::strcmp(t.offence_names[r], "Shotgun") == 0;
            EXPECT_TRUE(modern);
        }
        free_tables(t);
    }
}

// A playbook load answers its lookups from one listing of the folder: it must pick the same
// file as a lookup of its own, the first name without regard to case among those that match.
TEST(PlayLookup, PlaybookLoadPicksTheSameFilesAsSingleLookups) {
    gmtest::TempDir dir;
    playfile::FormationDoc form = playfile::default_formation(FORM_OFFENSIVE);
    form.title = "Pro Set";
    const auto titled = [](const char* title) {
        PlayDoc p = default_play();
        p.title = title;
        return bytes_of(p, PLAY_RUN);
    };
    dir.write("game/plays/F0010000.PLY", playfile::encode_formation_file(form));
    // The leading letter plays no part in the match, so this file and the next compete for play
    // 001 of formation 001.
    dir.write("game/plays/Z0011001.PLY", titled("Zed"));    // before "a..." in byte order only
    dir.write("game/plays/a0011001.ply", titled("Lower"));  // first without regard to case
    dir.write("game/plays/F0012004.PLY", titled("Four"));
    dir.write("game/plays/F0011004X.PLY", titled("Long"));  // not a play file name
    DataRoot root(dir.path().string() + "/game/");

    char path[64];
    ASSERT_EQ(playerdb_find_play_file("001", "001", path, sizeof path), 1);
    EXPECT_STREQ(path, "plays\\a0011001.ply");

    Playbook users[6];
    std::memset(users, 0, sizeof users);
    // Twelve rows of formation 001 ask for plays 1 to 12, of which only 1 and 4 have files.
    for (int f = 0; f < 12; ++f) {
        users[0].formations[f] = 1;
        for (int k = 0; k < 12; ++k) users[0].plays[f][k] = uint16_t(k + 1);
    }
    PlaybookTables t;
    std::memset(&t, 0, sizeof t);
    ASSERT_EQ(playerdb_load_playbook(&t, 0, 50, users), 1);
    EXPECT_STREQ(t.offence_names[0], "Pro Set");
    EXPECT_EQ(std::string(t.offence[0][0]->file.header.title, 5), "Lower");
    EXPECT_EQ(std::string(t.offence[0][3]->file.header.title, 4), "Four");
    EXPECT_EQ(std::string(t.offence[0][5]->file.header.title, 5), "Lower");  // play 6 falls back to 1
    free_tables(t);
}

TEST(Playbooks, UserSlotsMissingPlaysAndMissingFiles) {
    PlayDoc p = default_play();
    add_point(p.players[10], 28, 18, ACT_GET_HANDOFF);
    std::vector<uint8_t> run = bytes_of(p, PLAY_RUN);
    playfile::FormationDoc form = playfile::default_formation(FORM_OFFENSIVE);
    form.title = "Wishbone";
    gmtest::TempDir dir;
    dir.write("game/plays/F0010000.PLY", playfile::encode_formation_file(form));
    dir.write("game/plays/F0011001.PLY", run);
    dir.write("game/plays/F0011004.PLY", run);
    // Formation 2 has no play 1: its missing plays take copies of its play 3.
    dir.write("game/plays/F0020000.PLY", playfile::encode_formation_file(form));
    dir.write("game/plays/F0021003.PLY", run);
    DataRoot root(dir.path().string() + "/game/");

    Playbook users[6];
    std::memset(users, 0, sizeof users);
    for (int f = 0; f < 12; ++f) {
        users[2].formations[f] = 1;
        for (int k = 0; k < 12; ++k) users[2].plays[f][k] = uint16_t(k + 1);
    }
    PlaybookTables t;
    std::memset(&t, 0, sizeof t);
    // Plays 2, 3, 5, ... fall back to play 1; play 4 exists.
    ASSERT_EQ(playerdb_load_playbook(&t, 2, 50, users), 1);
    EXPECT_STREQ(t.offence_names[0], "Wishbone");
    // Defence row 5 is formation entry 11. It takes its name from F0010000 as well, though that
    // file has the offence type.
    EXPECT_STREQ(t.defence_names[5], "Wishbone");
    for (int k = 0; k < 12; ++k) ASSERT_NE(t.offence[0][k], nullptr);
    EXPECT_NE(t.offence[0][0], t.offence[0][1]);  // each place owns its own copy
    free_tables(t);

    // Entry 1 is offence row 1; entry 7 is defence row 1, since the defences start at 6.
    users[2].formations[1] = 2;
    users[2].formations[7] = 3;  // no files at all
    // One row without files makes the result 0, but the other rows are still filled, so the tables
    // need freeing after a failure too.
    EXPECT_EQ(playerdb_load_playbook(&t, 2, 50, users), 0);
    for (int k = 0; k < 12; ++k) EXPECT_NE(t.offence[1][k], nullptr);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(t.defence[1][k], nullptr);
    // The earlier load wrote Wishbone here, so the empty text shows that the name was cleared.
    EXPECT_STREQ(t.defence_names[1], "");
    free_tables(t);

    EXPECT_EQ(playerdb_load_playbook(&t, PLAYBOOK_OWNER_TEAM, 12, nullptr), 0);  // no "12.plb"
    EXPECT_EQ(playerdb_load_playbook(&t, 1, 12, nullptr), 0);
    EXPECT_EQ(playerdb_load_playbook(&t, -1, 12, users), 0);
    // One byte short: 12 formations and 12 * 12 plays at two bytes each make 312.
    dir.write("game/plays/12.plb", std::vector<uint8_t>(311, 0));
    EXPECT_EQ(playerdb_load_playbook(&t, PLAYBOOK_OWNER_TEAM, 12, nullptr), 0);
    // 312 bytes (words 0-155) are enough for the engine: every row names play 1 of formation 0.
    std::vector<uint8_t> short_book(312, 0);
    // Words 0 to 11 stay 0, which is formation 000. Setting the low byte of the later words to 1
    // makes them play 001, so both sides need only the two play files written next.
    for (size_t w = 12; w < 156; ++w) short_book[2 * w] = 1;
    dir.write("game/plays/12.plb", short_book);
    dir.write("game/plays/F0000000.PLY", playfile::encode_formation_file(form));
    dir.write("game/plays/F0001001.PLY", run);
    EXPECT_EQ(playerdb_load_playbook(&t, PLAYBOOK_OWNER_TEAM, 12, nullptr), 1);
    free_tables(t);
}

TEST(FormationLoader, KitFormationsLoadInOneBlock) {
    DataRoot front(kit_root());
    char name[16];
    ASSERT_EQ(playerdb_format_play_code(0, 3, name), name);
    FormationRecord* f = plays_load_formation("game\\plays\\f0000000.ply");
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->play.file.header.title, "Single Wing");
    for (int k = 0; k < 11; ++k) {
        // The start is not counted, so 1 stands for the closing entry alone.
        EXPECT_EQ(f->play.file.counts[k], 1);
        EXPECT_EQ(f->play.file.players[k].receiver, 255);
        const RoutePoint* r = f->play.routes[k];
        // The routes point into the record's own points array, so the one free below releases
        // everything. A plain copy of the record would still point into the original.
        ASSERT_EQ(r, f->points[k]);
        EXPECT_EQ(r[0].action, ACT_START);
        EXPECT_EQ(r[0].speed, SPEED_RUN);
        EXPECT_EQ(r[1].action, ACT_END);
        EXPECT_EQ(r[1].x, r[0].x);
        EXPECT_EQ(r[1].y, r[0].y);
    }
    plays_free_play(f);

    DataRoot root(kit_game());
    char title[16];
    EXPECT_EQ(playerdb_read_formation_name("000", title), 1);
    EXPECT_STREQ(title, "Single Wing");
    // The buffer still holds the title just read, so a failed read has to clear it.
    EXPECT_EQ(playerdb_read_formation_name("ZZZ", title), 0);
    EXPECT_STREQ(title, "");
}

}  // namespace
