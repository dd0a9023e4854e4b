// Team source data: "teamdat\<id>.dat" for the 77 teams of the catalogue, each a u32 player
// count followed by that many 404-byte source records (the player record up to the overall
// rating, then his career statistics). Rosters are generated from the kit's seed: names from our
// own lists, sizes, ages and rosters fitting the era, attributes on the game's 25-100 scale from
// a profile per position, depth charts in the order of the game's own ratings, and a quality per
// team so that every era has strong and weak teams.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

#include "datakit/front_art.h"
#include "datakit/kit.h"
#include "datakit/team_roster.h"
#include "front/team_catalog.h"
#include "leaguedb/ingame.h"
#include "leaguedb/ratings.h"
#include "leaguedb/records.h"

namespace kit {

namespace {

// First names by the eras in which they were common; the 1968 teams draw from both lists.
const char* const CLASSIC_FIRST_NAMES[] = {
    "Walter", "Harold", "Earl",   "Clarence", "Ralph",   "Elmer", "Lester", "Herbert", "Cecil",   "Chester",
    "Milton", "Howard", "Arthur", "Albert",   "Eugene",  "Lloyd", "Floyd",  "Vernon",  "Wilbur",  "Homer",
    "Frank",  "George", "Joseph", "Charles",  "William", "John",  "James",  "Robert",  "Edward",  "Henry",
    "Roy",    "Carl",   "Leon",   "Marvin",   "Russell", "Clyde", "Glenn",  "Stanley", "Raymond", "Leonard",
};
const char* const MODERN_FIRST_NAMES[] = {
    "James", "Robert", "John",    "Michael", "David",  "Richard", "Thomas",  "Daniel",  "Matthew", "Anthony",
    "Mark",  "Steven", "Paul",    "Andrew",  "Kevin",  "Brian",   "Timothy", "Jason",   "Jeffrey", "Ryan",
    "Eric",  "Scott",  "Gregory", "Darrell", "Marcus", "Terrell", "Curtis",  "Derrick", "Keith",   "Troy",
    "Tony",  "Reggie", "Lamar",   "Darnell", "Corey",  "Travis",  "Shawn",   "Chris",   "Brett",   "Todd",
};

const char* const LAST_NAMES[] = {
    "Smith",    "Johnson",    "Williams", "Brown",    "Jones",   "Miller",    "Davis",   "Wilson",  "Anderson",
    "Taylor",   "Thomas",     "Moore",    "Martin",   "Jackson", "Thompson",  "White",   "Harris",  "Clark",
    "Lewis",    "Robinson",   "Walker",   "Young",    "Allen",   "King",      "Wright",  "Scott",   "Hill",
    "Green",    "Adams",      "Baker",    "Nelson",   "Carter",  "Mitchell",  "Roberts", "Turner",  "Phillips",
    "Campbell", "Parker",     "Evans",    "Edwards",  "Collins", "Stewart",   "Morris",  "Murphy",  "Cook",
    "Rogers",   "Morgan",     "Cooper",   "Peterson", "Bailey",  "Reed",      "Kelly",   "Howard",  "Cox",
    "Ward",     "Richardson", "Watson",   "Brooks",   "Wood",    "James",     "Bennett", "Gray",    "Hughes",
    "Price",    "Sanders",    "Myers",    "Long",     "Ross",    "Foster",    "Powell",  "Jenkins", "Perry",
    "Russell",  "Sullivan",   "Bell",     "Coleman",  "Butler",  "Henderson", "Barnes",  "Fisher",  "Vaughn",
    "Holland",  "Dawson",     "Fletcher", "Gibson",   "Hayes",   "Lambert",   "Lowe",    "Marsh",
};

// Players per position (QB..LB, P, K) in each era. Every roster stays within its era's limit
// (20, 33, 40 and 50 players). The 1932 teams carry twenty men who play both ways: each also
// holds a defensive position (see TWO_WAY), and kicking and returning fall to the backs.
constexpr int32_t ROSTER[ERA_COUNT][15] = {
    {2, 3, 3, 2, 2, 2, 3, 3, 0, 0, 0, 0, 0, 0, 0},  // 1932: 20 two-way players
    {2, 3, 2, 2, 3, 2, 3, 3, 2, 2, 2, 2, 3, 1, 1},  // 1950: 33
    {3, 3, 2, 2, 3, 2, 3, 3, 3, 3, 3, 3, 4, 1, 1},  // 1968: 39
    {3, 3, 2, 3, 5, 2, 4, 4, 4, 4, 4, 4, 5, 1, 1},  // 1997: 49
};

// The defensive position a 1932 player takes by his offensive one: ends play end, tackles
// tackle, the centre and guards back the line, the halfbacks cover and the others play safety.
constexpr int32_t TWO_WAY[8] = {POS_S, POS_CB, POS_S, POS_DE, POS_DE, POS_LB, POS_LB, POS_DT};

// A 1997 player by position: height in inches, weight in pounds, then his attributes SPD ACL
// AGI STR INT REA END PSS PSA HND FMB BTK TCK KIA KST PUA PST. Kicking columns of the others sit
// where the game's own new players have them.
struct Profile {
    int32_t height, weight;
    int32_t attr[ATTRIBUTE_COUNT];
};
constexpr Profile PROFILE[POSITION_COUNT] = {
    {75, 220, {64, 66, 66, 58, 80, 74, 76, 86, 84, 60, 70, 50, 35, 50, 45, 55, 50}},  // QB
    {71, 212, {86, 88, 84, 64, 60, 74, 80, 45, 35, 74, 76, 82, 38, 50, 45, 55, 50}},  // HB
    {72, 240, {76, 78, 66, 78, 60, 70, 80, 40, 30, 68, 78, 80, 45, 50, 45, 55, 50}},  // FB
    {76, 252, {72, 74, 68, 76, 62, 70, 78, 40, 30, 78, 72, 70, 45, 50, 45, 55, 50}},  // TE
    {72, 190, {90, 88, 84, 52, 62, 76, 78, 40, 30, 86, 72, 62, 35, 50, 45, 55, 50}},  // WR
    {75, 292, {50, 58, 54, 84, 76, 72, 74, 35, 30, 40, 60, 45, 50, 50, 45, 55, 50}},  // C
    {76, 305, {50, 58, 52, 88, 66, 68, 74, 35, 30, 35, 60, 45, 50, 50, 45, 55, 50}},  // OG
    {77, 310, {50, 58, 52, 88, 66, 70, 74, 35, 30, 35, 60, 45, 50, 50, 45, 55, 50}},  // OT
    {76, 295, {58, 66, 56, 88, 62, 72, 74, 35, 30, 38, 55, 45, 80, 50, 45, 55, 50}},  // DT
    {71, 190, {90, 90, 86, 52, 66, 82, 80, 40, 30, 70, 62, 50, 72, 50, 45, 55, 50}},  // CB
    {72, 205, {84, 84, 78, 64, 70, 80, 80, 40, 30, 66, 62, 55, 80, 50, 45, 55, 50}},  // S
    {76, 270, {72, 76, 66, 80, 62, 74, 76, 35, 30, 42, 55, 50, 80, 50, 45, 55, 50}},  // DE
    {74, 240, {76, 78, 70, 76, 72, 76, 78, 38, 30, 52, 60, 55, 86, 50, 45, 55, 50}},  // LB
    {74, 212, {58, 58, 56, 48, 62, 58, 70, 55, 45, 50, 55, 40, 35, 62, 66, 86, 86}},  // P
    {72, 195, {56, 58, 56, 48, 62, 58, 70, 50, 40, 50, 55, 40, 35, 86, 88, 60, 62}},  // K
    {70, 190, {90, 90, 86, 52, 62, 76, 78, 40, 30, 80, 74, 70, 35, 50, 45, 55, 50}},  // PR
    {70, 190, {90, 90, 86, 52, 62, 76, 78, 40, 30, 80, 74, 70, 35, 50, 45, 55, 50}},  // KR
};

// Earlier eras: shorter, lighter (the heavy positions most), a little slower and weaker, and
// passing less developed.
constexpr int32_t ERA_HEIGHT_DROP[ERA_COUNT] = {2, 1, 1, 0};
constexpr int32_t ERA_WEIGHT_SHARE[ERA_COUNT] = {40, 55, 75, 100};  // per cent of the weight above 170
constexpr int32_t ERA_ATTRIBUTE_DROP[ERA_COUNT] = {5, 3, 1, 0};
constexpr int32_t ERA_PASSING_DROP[ERA_COUNT] = {10, 5, 2, 0};
constexpr int32_t ERA_OLDEST[ERA_COUNT] = {31, 32, 33, 34};

constexpr int32_t JERSEY_START[POSITION_COUNT] = {
    10, 20, 30, 80, 84, 50, 60, 70, 90, 20, 40, 94, 50, 1, 3, 20, 20,
};

// A small generator of our own so that the data set is the same on every machine.
struct Rng {
    uint64_t state;
    explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    uint32_t next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return uint32_t((state * 0x2545F4914F6CDD1Dull) >> 32);
    }
    int32_t range(int32_t n) { return n <= 0 ? 0 : int32_t(next() % uint32_t(n)); }
    int32_t between(int32_t lo, int32_t hi) { return lo + range(hi - lo + 1); }
};

int32_t clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

int32_t pick_jersey(Rng& rng, std::vector<bool>& used, int32_t pos) {
    for (int32_t j = JERSEY_START[pos]; j < JERSEY_START[pos] + 10 && j < 100; ++j) {
        if (!used[size_t(j)]) {
            used[size_t(j)] = true;
            return j;
        }
    }
    for (int32_t tries = 0; tries < 200; ++tries) {
        int32_t j = rng.between(1, 99);
        if (!used[size_t(j)]) {
            used[size_t(j)] = true;
            return j;
        }
    }
    return 0;
}

const char* first_name(Rng& rng, int32_t era) {
    bool classic = era < 2 || (era == 2 && rng.range(2) == 0);
    return classic ? CLASSIC_FIRST_NAMES[rng.range(int32_t(std::size(CLASSIC_FIRST_NAMES)))]
                   : MODERN_FIRST_NAMES[rng.range(int32_t(std::size(MODERN_FIRST_NAMES)))];
}

// No two men of a team share a full name.
bool name_taken(const std::vector<PlayerRecord>& roster, const PlayerRecord& p) {
    for (const PlayerRecord& o : roster) {
        if (std::strcmp(o.first_name, p.first_name) == 0 && std::strcmp(o.last_name, p.last_name) == 0) return true;
    }
    return false;
}

// One player of a roster: the position's profile (for a two-way player the mean of his two
// positions' profiles), shifted by the era, the team's quality and his own talent.
PlayerRecord make_player(Rng& rng, int32_t era, int32_t team_id, int32_t quality, int32_t pos, int32_t second,
                         uint32_t id, const std::vector<PlayerRecord>& roster) {
    PlayerRecord p;
    std::memset(&p, 0, sizeof p);
    p.id = id;
    do {
        statdb_copy_name(p.last_name, LAST_NAMES[rng.range(int32_t(std::size(LAST_NAMES)))]);
        statdb_copy_name(p.first_name, first_name(rng, era));
    } while (name_taken(roster, p) || std::strcmp(p.first_name, p.last_name) == 0);
    p.team = team_id;
    for (PositionDepth& pd : p.pos) pd = {-1, 0};
    p.pos[position_unit(pos)] = {pos, 0};
    if (second >= 0) p.pos[position_unit(second)] = {second, 0};
    const Profile& a = PROFILE[pos];
    const Profile& b = PROFILE[second >= 0 ? second : pos];
    p.height = (a.height + b.height) / 2 - ERA_HEIGHT_DROP[era] + rng.between(-2, 2);
    const int32_t weight = (a.weight + b.weight) / 2;
    p.weight = 170 + (weight - 170) * ERA_WEIGHT_SHARE[era] / 100 + rng.between(-10, 10) * weight / 200;
    const bool kicker = pos == POS_P || pos == POS_K;
    p.age = rng.between(22, ERA_OLDEST[era] + (kicker ? 3 : 0));
    p.handedness = rng.range(5) == 0 ? 1 : 0;
    const int32_t talent = rng.between(-6, 8);
    for (int32_t k = 0; k < ATTRIBUTE_COUNT; ++k) {
        int32_t v = (a.attr[k] + b.attr[k]) / 2 + quality + talent + rng.between(-7, 7);
        v -= ERA_ATTRIBUTE_DROP[era];
        if (k == ATT_PSS || k == ATT_PSA) v -= ERA_PASSING_DROP[era];
        p.attr[k] = clamp(v, 25, 100);
    }
    p.agr = rng.between(25, 99);
    p.face = face_id_for(team_id, id);
    return p;
}

// Moves a player's four kicking attributes most of the way toward a specialist's, short of a
// specialist's own level: he kicks well enough to stand in.
void teach_kicking(Rng& rng, PlayerRecord& p, int32_t specialist) {
    for (int32_t k = ATT_KIA; k <= ATT_PST; ++k) {
        int32_t target = PROFILE[specialist].attr[k] - 12 + rng.between(-4, 4);
        p.attr[k] = clamp(p.attr[k] + (target - p.attr[k]) * 4 / 5, 25, 100);
    }
}

bool specialist(const PlayerRecord& p) {
    return p.pos[UNIT_OFFENCE].position == -1 && p.pos[UNIT_DEFENCE].position == -1;
}

// Depths 1..n at each position, best rated first; the kicking specialists start ahead of the
// position players who stand in for them.
void order_depths(std::vector<PlayerRecord>& roster) {
    for (int32_t pos = 0; pos < POSITION_COUNT; ++pos) {
        const int32_t unit = position_unit(pos);
        std::vector<PlayerRecord*> holders;
        for (PlayerRecord& p : roster) {
            if (p.pos[unit].position == pos) holders.push_back(&p);
        }
        std::stable_sort(holders.begin(), holders.end(), [pos](const PlayerRecord* x, const PlayerRecord* y) {
            if (specialist(*x) != specialist(*y)) return specialist(*x);
            return statdb_rate_player(x, pos) > statdb_rate_player(y, pos);
        });
        for (size_t i = 0; i < holders.size(); ++i) holders[i]->pos[unit].depth = int32_t(i) + 1;
    }
}

// Gives the special-teams position to the best rated of the players who hold none yet and whose
// offence or defence position is among the candidates (any, when the list is empty).
PlayerRecord* give_special(std::vector<PlayerRecord>& roster, int32_t special, std::initializer_list<int32_t> from) {
    PlayerRecord* best = nullptr;
    for (PlayerRecord& p : roster) {
        if (p.pos[UNIT_SPECIAL].position != -1) continue;
        bool eligible = from.size() == 0;
        for (int32_t f : from) eligible |= p.pos[position_unit(f)].position == f;
        if (eligible && (!best || statdb_rate_player(&p, special) > statdb_rate_player(best, special))) best = &p;
    }
    if (best) best->pos[UNIT_SPECIAL] = {special, 0};
    return best;
}

}  // namespace

std::vector<PlayerRecord> team_roster(uint32_t seed, int32_t team_id) {
    std::vector<PlayerRecord> roster;
    if (team_id < 0 || team_id >= CATALOG_REAL_TEAMS) return roster;
    int32_t era = team_catalog[team_id].era;
    int32_t first = EraTeamBounds[era];
    int32_t teams = EraTeamBounds[era + 1] - first;
    // Quality spreads the era's teams from -8 to +8 in an order drawn from the seed.
    Rng order_rng(seed * 131u + uint32_t(era));
    std::vector<int32_t> order(static_cast<size_t>(teams));
    for (int32_t i = 0; i < teams; ++i) order[size_t(i)] = i;
    for (int32_t i = teams - 1; i > 0; --i) std::swap(order[size_t(i)], order[size_t(order_rng.range(i + 1))]);
    int32_t rank = order[size_t(team_id - first)];
    int32_t quality = teams > 1 ? -8 + 16 * rank / (teams - 1) : 0;

    Rng rng(seed * 7919u + uint32_t(team_id) + 1u);
    uint32_t next_id = uint32_t(team_id) * 100u + 1u;
    const int32_t* counts = ROSTER[era];
    for (int32_t k = 0; k < 15; ++k) {
        int32_t pos = k < 13 ? k : k == 13 ? POS_P : POS_K;
        for (int32_t n = 0; n < counts[k]; ++n) {
            int32_t second = era == 0 && pos < 8 ? TWO_WAY[pos] : -1;
            roster.push_back(make_player(rng, era, team_id, quality, pos, second, next_id++, roster));
        }
    }
    // Kicking: each specialist has a stand-in among the others; the 1932 backs and ends do all
    // the kicking themselves.
    for (int32_t special : {POS_P, POS_K}) {
        int32_t wanted = 2;
        for (const PlayerRecord& p : roster) wanted -= p.pos[UNIT_SPECIAL].position == special;
        for (; wanted > 0; --wanted) {
            PlayerRecord* p = give_special(roster, special, {POS_QB, POS_FB, POS_TE});
            if (p) teach_kicking(rng, *p, special);
        }
    }
    // Returners: the backs and receivers return punts, the backs and corners kicks, two each.
    for (int32_t round = 0; round < 2; ++round) give_special(roster, POS_PR, {POS_WR, POS_HB, POS_CB});
    for (int32_t round = 0; round < 2; ++round) give_special(roster, POS_KR, {POS_HB, POS_CB, POS_WR});
    order_depths(roster);

    std::vector<bool> jerseys(100, false);
    for (PlayerRecord& p : roster) {
        // Numbers and the overall rating go by his first position: offence, defence, kicking.
        int32_t main = POS_QB;
        for (const PositionDepth& pd : p.pos) {
            if (pd.position != -1) {
                main = pd.position;
                break;
            }
        }
        p.jersey = pick_jersey(rng, jerseys, main);
        p.overall = statdb_rate_player(&p, main);
    }
    return roster;
}

std::vector<uint8_t> team_source_bytes(const std::vector<PlayerRecord>& roster) {
    std::vector<uint8_t> bytes(4 + roster.size() * sizeof(TeamSourceRecord), 0);
    uint32_t n = uint32_t(roster.size());
    for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(n >> (8 * i));
    for (size_t i = 0; i < roster.size(); ++i) {
        uint8_t* rec = bytes.data() + 4 + i * sizeof(TeamSourceRecord);
        std::memcpy(rec, &roster[i], SOURCE_IDENTITY_BYTES);
        std::memcpy(rec + SOURCE_IDENTITY_BYTES, &roster[i].career, sizeof(PlayerStats));
    }
    return bytes;
}

namespace {
bool write_team_sources(const Context& ctx) {
    for (int32_t id = 0; id < CATALOG_REAL_TEAMS; ++id) {
        char name[32];
        std::snprintf(name, sizeof name, "teamdat\\%d.dat", id);
        if (!ctx.write(name, team_source_bytes(team_roster(ctx.seed, id)))) return false;
    }
    return true;
}
}  // namespace

KIT_STEP("teams", write_team_sources);

}  // namespace kit
