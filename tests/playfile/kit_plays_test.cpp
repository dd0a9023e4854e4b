// Every formation and play file of the data set passes the reader and the rules that the editor
// and the engine rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "playfile/playfile.h"
#include "playfile/playfile_model.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

struct KitFile {
    std::string name;
    PlayFileName parsed;
    std::vector<uint8_t> bytes;
};

std::vector<KitFile> kit_files() {
    std::vector<KitFile> v;
    fs::path dir = fs::path(GM_DATA_DIR) / "game" / "plays";
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (e.path().extension() != ".ply") continue;
        KitFile f{name, {}, read_all(e.path())};
        EXPECT_EQ(playfile_parse_name(name.c_str(), &f.parsed), 1) << name;
        v.push_back(std::move(f));
    }
    std::sort(v.begin(), v.end(), [](const KitFile& a, const KitFile& b) { return a.name < b.name; });
    return v;
}

bool has_action(const playfile::Player& p, int32_t action) {
    for (size_t j = 1; j + 1 < p.route.size(); ++j) {
        if (p.route[j].action == action) return true;
    }
    return false;
}

TEST(KitPlays, EveryFileFollowsTheRules) {
    std::vector<KitFile> files = kit_files();
    ASSERT_GT(files.size(), 100u);

    std::map<int32_t, playfile::FormationDoc> formations;
    std::map<int32_t, int32_t> formation_types;
    for (const KitFile& f : files) {
        if (f.parsed.play != 0) continue;
        playfile::FormationDoc doc;
        playfile::ReadResult r = playfile::decode_formation_file(f.bytes.data(), f.bytes.size(), doc);
        ASSERT_TRUE(r.ok) << f.name << ": " << r.error;
        EXPECT_EQ(f.bytes.size(), PLAYFILE_FORMATION_SIZE) << f.name;
        ASSERT_TRUE(f.parsed.type == FORM_OFFENSIVE || f.parsed.type == FORM_DEFENSIVE) << f.name;
        EXPECT_FALSE(doc.title.empty()) << f.name;
        formations[f.parsed.formation] = doc;
        formation_types[f.parsed.formation] = f.parsed.type;
    }
    EXPECT_GE(formations.size(), 20u);

    std::map<int32_t, std::set<int32_t>> play_numbers;
    for (const KitFile& f : files) {
        if (f.parsed.play == 0) continue;
        SCOPED_TRACE(f.name);
        PlayScan scan;
        PlayfileError err{};
        ASSERT_EQ(playfile_scan_play(f.bytes.data(), f.bytes.size(), &scan, &err), 1) << err.text;
        EXPECT_EQ(f.bytes.size(), scan.route_at[10] + 12u * uint32_t(scan.counts[10] + 1));
        playfile::PlayDoc doc;
        ASSERT_TRUE(playfile::decode_play_file(f.bytes.data(), f.bytes.size(), doc).ok);
        ASSERT_TRUE(formations.count(f.parsed.formation));
        const playfile::FormationDoc& form = formations[f.parsed.formation];
        EXPECT_EQ(playfile_formation_type_of_play(f.parsed.type), formation_types[f.parsed.formation]);
        EXPECT_TRUE(play_numbers[f.parsed.formation].insert(f.parsed.play).second);
        EXPECT_FALSE(doc.title.empty());

        // The play stands on its formation.
        for (size_t k = 0; k < 11; ++k) {
            EXPECT_EQ(doc.players[k].type, form.players[k].type);
            EXPECT_EQ(doc.players[k].tag, form.players[k].tag);
            EXPECT_EQ(doc.players[k].route[0].x, form.players[k].route[0].x);
            EXPECT_EQ(doc.players[k].route[0].y, form.players[k].route[0].y);
        }

        std::vector<int32_t> receivers;
        int32_t centres = 0;
        int32_t carriers = 0;
        for (const playfile::Player& p : doc.players) {
            if (p.receiver != RECV_NONE) receivers.push_back(p.receiver);
            if (p.type == PTYPE_C) ++centres;
            if (has_action(p, ACT_GET_HANDOFF)) ++carriers;
            for (size_t j = 1; j + 1 < p.route.size(); ++j) {
                int32_t a = p.route[j].action;
                if (f.parsed.type < PLAY_DEFENSE) {
                    EXPECT_TRUE(a >= 1 && a <= 13) << "offence action " << a;
                } else {
                    EXPECT_TRUE(a >= 100 && a <= 108) << "defence action " << a;
                }
                EXPECT_GE(p.route[j].y, -290);
                EXPECT_LE(p.route[j].y, 290);
            }
        }
        std::sort(receivers.begin(), receivers.end());
        switch (f.parsed.type) {
            case PLAY_RUN:
            case PLAY_PASS:
                ASSERT_GE(doc.hike_target, 0);
                EXPECT_EQ(doc.players[size_t(doc.hike_target)].type, PTYPE_QB);
                EXPECT_EQ(centres, 1);
                EXPECT_NE(doc.category, 0u);
                EXPECT_EQ(doc.category & ~0x1Fu, 0u) << "only the bits a play calls by";
                if (f.parsed.type == PLAY_RUN) {
                    EXPECT_EQ(carriers, 1);
                    EXPECT_FALSE(has_action(doc.players[size_t(doc.hike_target)], ACT_GET_HANDOFF));
                    EXPECT_TRUE(receivers.empty());
                } else {
                    EXPECT_EQ(carriers, 0);
                    ASSERT_FALSE(receivers.empty());
                    for (size_t k = 0; k < receivers.size(); ++k) EXPECT_EQ(receivers[k], int32_t(k));
                }
                break;
            case PLAY_DEFENSE:
                EXPECT_EQ(doc.hike_target, -1);
                EXPECT_TRUE(receivers.empty());
                EXPECT_NE(doc.category, 0u);
                EXPECT_EQ(doc.category & ~0x1Fu, 0u);
                break;
            default: ADD_FAILURE() << "play type " << f.parsed.type << " has no place in the data set";
        }
    }
    // Every formation has its twelve plays, numbered 1 to 12.
    for (const auto& [number, doc] : formations) {
        std::set<int32_t> expected;
        for (int32_t k = 1; k <= 12; ++k) expected.insert(k);
        EXPECT_EQ(play_numbers[number], expected) << doc.title;
    }
}

// Each defensive formation answers every goal the computer's play calling can ask of it.
TEST(KitPlays, DefencesCoverEveryCallingGoal) {
    std::map<int32_t, uint32_t> cover;
    std::map<int32_t, uint32_t> offence;
    for (const KitFile& f : kit_files()) {
        if (f.parsed.play == 0) continue;
        PlayScan scan;
        ASSERT_EQ(playfile_scan_play(f.bytes.data(), f.bytes.size(), &scan, nullptr), 1);
        (f.parsed.type == PLAY_DEFENSE ? cover : offence)[f.parsed.formation] |= scan.category;
    }
    for (const auto& [n, bits] : cover) {
        EXPECT_TRUE((bits & (DPG_RUN | DPG_SHORTPASS | DPG_MEDIUMPASS | DPG_GOALLINE)) ==
                    (DPG_RUN | DPG_SHORTPASS | DPG_MEDIUMPASS | DPG_GOALLINE))
            << "formation " << n;
    }
    for (const auto& [n, bits] : offence) {
        EXPECT_EQ(bits, OPG_NORMAL | OPG_SHORTYARDAGE | OPG_LONGYARDAGE | OPG_CONSERVETIME | OPG_WASTETIME)
            << "formation " << n;
    }
}

}  // namespace

namespace {

// No two players of a formation crowd one spot. Offence formations put seven men on the line
// (within a yard of the ball, x up to 10), the centre over the ball and every interior lineman
// among them, and four in the backfield.
TEST(KitPlays, FormationsLineUpLegally) {
    for (const KitFile& f : kit_files()) {
        if (f.parsed.play != 0) continue;
        playfile::FormationDoc doc;
        ASSERT_TRUE(playfile::decode_formation_file(f.bytes.data(), f.bytes.size(), doc).ok);
        SCOPED_TRACE(doc.title);
        for (size_t a = 0; a < doc.players.size(); ++a) {
            for (size_t b = a + 1; b < doc.players.size(); ++b) {
                const int32_t dx = doc.players[a].route[0].x - doc.players[b].route[0].x;
                const int32_t dy = doc.players[a].route[0].y - doc.players[b].route[0].y;
                EXPECT_GE(dx * dx + dy * dy, 10 * 10) << "players " << a << " and " << b;
            }
        }
        if (f.parsed.type != FORM_OFFENSIVE) continue;
        int32_t on_line = 0;
        int32_t quarterbacks = 0;
        for (const playfile::Player& p : doc.players) {
            const bool line = p.route[0].x >= 0 && p.route[0].x <= 10;
            on_line += line;
            quarterbacks += p.type == PTYPE_QB;
            if (p.type == PTYPE_C || p.type == PTYPE_OG || p.type == PTYPE_OT) {
                EXPECT_TRUE(line) << "interior lineman " << playfile_player_tag_text(p.type);
            }
            if (p.type == PTYPE_C) {
                EXPECT_EQ(p.route[0].y, 0);
            }
            if (!line) {
                EXPECT_GE(p.route[0].x, 14) << "a back stands clear of the line";
            }
        }
        EXPECT_EQ(on_line, 7);
        EXPECT_EQ(quarterbacks, 1);
    }
}

// Era 0's play calling takes the sideline sets by name when the ball lies more than 25 yards
// from the middle: "Left Sideline" and "Lt Sideline Def" with the ball toward +y of the play
// files' frame, "Right Sideline" and "Rt Sideline Def" toward -y. Their players line up and run
// inside the field there. Zone points are the exception: the editor lays them out in bands
// across the whole field with the ball in its middle, and re-lays them whenever it opens a play.
TEST(KitPlays, SidelineSetsFaceTheOpenField) {
    const std::map<std::string, int32_t> ball_y = {
        {"Right Sideline", -260}, {"Rt Sideline Def", -260}, {"Left Sideline", 260}, {"Lt Sideline Def", 260}};
    std::map<int32_t, int32_t> ball_of_formation;
    std::vector<KitFile> files = kit_files();
    for (const KitFile& f : files) {
        if (f.parsed.play != 0) continue;
        playfile::FormationDoc doc;
        ASSERT_TRUE(playfile::decode_formation_file(f.bytes.data(), f.bytes.size(), doc).ok);
        auto it = ball_y.find(doc.title);
        if (it != ball_y.end()) ball_of_formation[f.parsed.formation] = it->second;
    }
    ASSERT_EQ(ball_of_formation.size(), 4u);
    for (const KitFile& f : files) {
        auto it = ball_of_formation.find(f.parsed.formation);
        if (it == ball_of_formation.end()) continue;
        const int32_t by = it->second;
        std::vector<playfile::Player> players;
        if (f.parsed.play == 0) {
            playfile::FormationDoc doc;
            ASSERT_TRUE(playfile::decode_formation_file(f.bytes.data(), f.bytes.size(), doc).ok);
            players = doc.players;
        } else {
            playfile::PlayDoc doc;
            ASSERT_TRUE(playfile::decode_play_file(f.bytes.data(), f.bytes.size(), doc).ok);
            players = doc.players;
        }
        for (size_t k = 0; k < players.size(); ++k) {
            const std::vector<playfile::RouteEntry>& route = players[k].route;
            for (size_t j = 0; j + 1 < route.size(); ++j) {
                if (route[j].action == ACT_ZONE_SHORT || route[j].action == ACT_ZONE_LONG) continue;
                EXPECT_LE(std::abs(route[j].y + by), 290) << f.name << " player " << k << " point " << j;
            }
        }
    }
}

}  // namespace

namespace {

// The passer stops moving once he holds the ball while the runner heads for his hand-off point,
// and the exchange starts only within 25 units of him; the carrier who takes the ball within
// 1.5 yards of the line is at once taken for a runner in the open. So each hand-off point of a
// run lies within 20 units of every point of the passer's way, and more than 15 units behind
// the line.
TEST(KitPlays, HandOffsMeetThePasser) {
    int32_t runs = 0;
    for (const KitFile& f : kit_files()) {
        if (f.parsed.play == 0 || f.parsed.type != PLAY_RUN) continue;
        playfile::PlayDoc doc;
        ASSERT_TRUE(playfile::decode_play_file(f.bytes.data(), f.bytes.size(), doc).ok);
        ASSERT_GE(doc.hike_target, 0);
        const std::vector<playfile::RouteEntry>& passer = doc.players[size_t(doc.hike_target)].route;
        for (const playfile::Player& p : doc.players) {
            for (size_t j = 1; j + 1 < p.route.size(); ++j) {
                if (p.route[j].action != ACT_GET_HANDOFF) continue;
                ++runs;
                const playfile::RouteEntry& h = p.route[j];
                EXPECT_GT(h.x, 15) << f.name << " " << doc.title;
                for (size_t q = 0; q + 1 < passer.size(); ++q) {
                    const int32_t dx = h.x - passer[q].x;
                    const int32_t dy = h.y - passer[q].y;
                    EXPECT_LE(dx * dx + dy * dy, 20 * 20) << f.name << " " << doc.title << " passer point " << q;
                }
            }
        }
    }
    EXPECT_GT(runs, 100);
}

}  // namespace

namespace {

// The passer throws only to the marked receivers, so each of them runs a route that ends
// looking or waiting for the ball.
TEST(KitPlays, MarkedReceiversRunRoutes) {
    for (const KitFile& f : kit_files()) {
        if (f.parsed.play == 0 || f.parsed.type != PLAY_PASS) continue;
        playfile::PlayDoc doc;
        ASSERT_TRUE(playfile::decode_play_file(f.bytes.data(), f.bytes.size(), doc).ok);
        for (size_t k = 0; k < doc.players.size(); ++k) {
            const playfile::Player& p = doc.players[k];
            if (p.receiver == RECV_NONE) continue;
            EXPECT_TRUE(has_action(p, ACT_LOOK_FOR_BALL) || has_action(p, ACT_WAIT_FOR_BALL))
                << f.name << " " << doc.title << " player " << k << " receiver " << int(p.receiver);
        }
    }
}

}  // namespace
