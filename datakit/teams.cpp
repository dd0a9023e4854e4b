// Team source data: "teamdat\<id>.dat" for the 77 teams of the catalogue, each a u32 player
// count followed by that many 404-byte source records (the player record up to the overall
// rating, then his career statistics). Rosters are generated from the kit's seed: names from our
// own lists, sizes and ages fitting the era, ratings on the game's 25-100 scale shaped by the
// weights of each position, and a quality per team so that every era has strong and weak teams.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

#include "datakit/kit.h"
#include "datakit/team_roster.h"
#include "front/team_catalog.h"
#include "leaguedb/ratings.h"
#include "leaguedb/records.h"

namespace kit {

namespace {

const char* const FIRST_NAMES[] = {
    "James", "Robert", "John", "Michael", "William", "David", "Richard", "Joseph", "Thomas", "Charles",
    "Daniel", "Matthew", "Anthony", "Mark", "Donald", "Steven", "Paul", "Andrew", "Joshua", "Kenneth",
    "Kevin", "Brian", "George", "Timothy", "Ronald", "Edward", "Jason", "Jeffrey", "Ryan", "Jacob",
    "Gary", "Nicholas", "Eric", "Jonathan", "Stephen", "Larry", "Justin", "Scott", "Brandon", "Frank",
    "Benjamin", "Gregory", "Samuel", "Raymond", "Patrick", "Alexander", "Jack", "Dennis", "Jerry",
    "Tyler", "Aaron", "Henry", "Douglas", "Peter", "Walter", "Harold", "Carl", "Arthur", "Roger",
    "Lawrence", "Albert", "Wayne", "Ralph", "Eugene", "Howard", "Earl", "Clarence", "Leon", "Marvin",
};

const char* const LAST_NAMES[] = {
    "Smith", "Johnson", "Williams", "Brown", "Jones", "Miller", "Davis", "Wilson", "Anderson", "Taylor",
    "Thomas", "Moore", "Martin", "Jackson", "Thompson", "White", "Harris", "Clark", "Lewis", "Robinson",
    "Walker", "Young", "Allen", "King", "Wright", "Scott", "Hill", "Green", "Adams", "Baker",
    "Nelson", "Carter", "Mitchell", "Roberts", "Turner", "Phillips", "Campbell", "Parker", "Evans",
    "Edwards", "Collins", "Stewart", "Morris", "Murphy", "Cook", "Rogers", "Morgan", "Cooper", "Peterson",
    "Bailey", "Reed", "Kelly", "Howard", "Cox", "Ward", "Richardson", "Watson", "Brooks", "Wood",
    "James", "Bennett", "Gray", "Hughes", "Price", "Sanders", "Myers", "Long", "Ross", "Foster",
    "Powell", "Jenkins", "Perry", "Russell", "Sullivan", "Bell", "Coleman", "Butler", "Henderson", "Barnes",
    "Fisher", "Vaughn", "Holland", "Dawson", "Fletcher", "Gibson", "Hayes", "Lambert", "Lowe", "Marsh",
};

// Players per position in each era, in position order QB..LB, then P and K. Punt and kick
// returners are taken from the backs and receivers.
constexpr int32_t ROSTER[ERA_COUNT][15] = {
    {2, 3, 2, 2, 3, 2, 3, 3, 3, 3, 2, 2, 3, 2, 2},  // 1932: small squads
    {3, 3, 2, 2, 4, 2, 4, 3, 3, 3, 2, 3, 4, 2, 2},
    {3, 3, 2, 3, 4, 2, 4, 4, 4, 4, 3, 4, 5, 2, 2},
    {3, 4, 2, 3, 5, 2, 4, 4, 4, 4, 4, 4, 6, 2, 2},  // 1997: full squads
};

// Height in inches and weight in pounds of a 1997 player by position; earlier eras are lighter.
constexpr int32_t BUILD[POSITION_COUNT][2] = {
    {75, 220}, {71, 210}, {73, 240}, {76, 250}, {72, 195}, {75, 290}, {75, 300}, {77, 310},
    {75, 295}, {71, 190}, {72, 205}, {76, 270}, {74, 240}, {73, 210}, {72, 195}, {70, 190}, {70, 190},
};
constexpr int32_t ERA_WEIGHT_DROP[ERA_COUNT] = {45, 30, 15, 0};
constexpr int32_t ERA_HEIGHT_DROP[ERA_COUNT] = {3, 2, 1, 0};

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

// One player of a roster: attributes follow the position's weights, the team's quality and the
// player's place on the depth chart.
PlayerRecord make_player(Rng& rng, int32_t era, int32_t team_id, int32_t quality, int32_t pos, int32_t depth,
                         uint32_t id, std::vector<bool>& jerseys) {
    PlayerRecord p;
    std::memset(&p, 0, sizeof p);
    p.id = id;
    statdb_copy_name(p.last_name, LAST_NAMES[rng.range(int32_t(std::size(LAST_NAMES)))]);
    statdb_copy_name(p.first_name, FIRST_NAMES[rng.range(int32_t(std::size(FIRST_NAMES)))]);
    p.team = team_id;
    for (PositionDepth& pd : p.pos) pd = {-1, 0};
    p.pos[position_unit(pos)] = {pos, depth};
    p.height = BUILD[pos][0] - ERA_HEIGHT_DROP[era] + rng.between(-2, 2);
    p.weight = BUILD[pos][1] - ERA_WEIGHT_DROP[era] * BUILD[pos][1] / 300 + rng.between(-12, 12);
    p.age = rng.between(21, era < 2 ? 31 : 34);
    p.jersey = pick_jersey(rng, jerseys, pos);
    p.handedness = rng.range(5) == 0 ? 1 : 0;
    int32_t standing = depth == 1 ? 6 : depth == 2 ? 0 : -6;
    for (int32_t a = 0; a < ATTRIBUTE_COUNT; ++a) {
        int32_t weight = rating_weight(pos, a + 1);
        int32_t v = 42 + 4 * weight + quality + standing + rng.between(-8, 8);
        p.attr[a] = clamp(v, 25, 100);
    }
    p.agr = rng.between(25, 99);
    p.face = 0;
    p.overall = statdb_rate_player(&p, pos);
    return p;
}

}  // namespace

std::vector<PlayerRecord> team_roster(uint32_t seed, int32_t team_id) {
    std::vector<PlayerRecord> roster;
    if (team_id < 0 || team_id >= CATALOG_REAL_TEAMS) return roster;
    int32_t era = team_catalog[team_id].era;
    int32_t first = team_catalog_era_bounds[era];
    int32_t teams = team_catalog_era_bounds[era + 1] - first;
    // Quality spreads the era's teams from -10 to +10 in an order drawn from the seed.
    Rng order_rng(seed * 131u + uint32_t(era));
    std::vector<int32_t> order(static_cast<size_t>(teams));
    for (int32_t i = 0; i < teams; ++i) order[size_t(i)] = i;
    for (int32_t i = teams - 1; i > 0; --i) std::swap(order[size_t(i)], order[size_t(order_rng.range(i + 1))]);
    int32_t rank = order[size_t(team_id - first)];
    int32_t quality = teams > 1 ? -10 + 20 * rank / (teams - 1) : 0;

    Rng rng(seed * 7919u + uint32_t(team_id) + 1u);
    std::vector<bool> jerseys(100, false);
    uint32_t next_id = uint32_t(team_id) * 100u + 1u;
    const int32_t* counts = ROSTER[era];
    for (int32_t k = 0; k < 15; ++k) {
        int32_t pos = k < 13 ? k : k == 13 ? POS_P : POS_K;
        for (int32_t d = 1; d <= counts[k]; ++d) {
            roster.push_back(make_player(rng, era, team_id, quality, pos, d, next_id++, jerseys));
        }
    }
    // Returners: the two fastest backs and receivers return punts, the two fastest backs and
    // corners return kicks, each at depths 1 and 2.
    auto give_return = [&](int32_t ret_pos, std::initializer_list<int32_t> from) {
        int32_t depth = 1;
        for (int32_t round = 0; round < 2; ++round) {
            PlayerRecord* best = nullptr;
            for (PlayerRecord& p : roster) {
                bool eligible = false;
                for (int32_t f : from) eligible |= p.pos[position_unit(f)].position == f;
                if (!eligible || p.pos[UNIT_SPECIAL].position != -1) continue;
                if (!best || p.attr[ATT_SPD] > best->attr[ATT_SPD]) best = &p;
            }
            if (best) best->pos[UNIT_SPECIAL] = {ret_pos, depth++};
        }
    };
    give_return(POS_PR, {POS_WR, POS_HB});
    give_return(POS_KR, {POS_HB, POS_CB});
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
