/*
 * Checks how user records are booked, ranked and tied to controllers, and which file names the
 * medium helmets get. Most tests reset the global tables, fill user_table or device_positions
 * directly, run one call and compare the tables afterwards. For controllers the order matters: the
 * entries are listed first, each gets a position, and the slots are then rebuilt from both. The
 * season test goes through the default assignment instead, which starts from the owners of the two
 * league slots.
 */
#include "front/userset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "front/menu_game.h"
#include "tests/front/league_state.h"

namespace {

// Only the fields a test chooses; the percentage is left out because set_users derives it from the
// record.
struct User {
    const char* name;
    int16_t wins, losses, ties;
    uint16_t side;
};

// Fills rows from the top in the given order and leaves the rest as the reset made them. The list
// must not be longer than user_table. A name that is too long is cut to fit its field.
void set_users(const std::vector<User>& users) {
    userset_reset();
    for (size_t k = 0; k < users.size(); ++k) {
        UserRecord& u = user_table[k];
        std::snprintf(u.name, sizeof u.name, "%s", users[k].name);
        u.wins = users[k].wins;
        u.losses = users[k].losses;
        u.ties = users[k].ties;
        u.percentage = userset_percentage(u.wins, u.losses, u.ties);
        u.side = users[k].side;
    }
}

// Matches the exact bytes, case included, and returns null when no row fits. The pointer refers to
// a table row, not to a user, so sorting can put another record behind it.
const UserRecord* find(const char* name) {
    for (const UserRecord& u : user_table)
        if (std::strcmp(u.name, name) == 0) return &u;
    return nullptr;
}

// Lists every row from the top, empty ones too, so a comparison also fixes where the empty rows
// end up.
std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const UserRecord& u : user_table) out.push_back(u.name);
    return out;
}

class Userset : public ::testing::Test {
protected:
    void SetUp() override {
        userset_reset();
        menu_game_reset();
    }
};

TEST_F(Userset, BookingATableOfResults) {
    struct Case {
        const char* what;
        int16_t home, away;
        std::vector<User> users;
        // Expected wins, losses, ties and percentage of "HOM" and "AWY".
        int16_t home_wlt[4];
        int16_t away_wlt[4];
    };
    // The tie row fits a tie counted as half a win: 1-1-1 gives 1.5 / 3 = 50 and 0-0-1 gives 0.5 /
    // 1 = 50. Two wins in three games make 66.6, cut to 66. In the last row AWY is on no side, so
    // its 5-0-0 stays as it was.
    const Case cases[] = {
        {"home win 3-2",
         3,
         2,
         {{"HOM", 0, 0, 0, SIDE_HOME}, {"AWY", 0, 0, 0, SIDE_AWAY}},
         {1, 0, 0, 100},
         {0, 1, 0, 0}},
        {"away win", 7, 10, {{"HOM", 0, 0, 0, SIDE_HOME}, {"AWY", 0, 0, 0, SIDE_AWAY}}, {0, 1, 0, 0}, {1, 0, 0, 100}},
        {"tie books a tie to both",
         14,
         14,
         {{"HOM", 1, 1, 0, SIDE_HOME}, {"AWY", 0, 0, 0, SIDE_AWAY}},
         {1, 1, 1, 50},
         {0, 0, 1, 50}},
        {"two wins and a loss give 66, not 67",
         21,
         0,
         {{"HOM", 1, 1, 0, SIDE_HOME}, {"AWY", 5, 0, 0, SIDE_NONE}},
         {2, 1, 0, 66},
         {5, 0, 0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_users(c.users);
        userset_record_result(c.home, c.away);
        const UserRecord* h = find("HOM");
        const UserRecord* a = find("AWY");
        // Stops the test here if a name was lost, since the checks below read through both
        // pointers.
        ASSERT_TRUE(h && a);
        EXPECT_EQ((std::vector<int16_t>{h->wins, h->losses, h->ties, h->percentage}),
                  std::vector<int16_t>(c.home_wlt, c.home_wlt + 4));
        EXPECT_EQ((std::vector<int16_t>{a->wins, a->losses, a->ties, a->percentage}),
                  std::vector<int16_t>(c.away_wlt, c.away_wlt + 4));
        // A booking takes both users off their sides.
        EXPECT_EQ(h->side, SIDE_NONE);
        EXPECT_EQ(a->side, SIDE_NONE);
    }
}

TEST_F(Userset, UsersOffTheSidesAreNotBooked) {
    set_users({{"ONE", 2, 0, 0, SIDE_NONE}, {"TWO", 0, 3, 0, SIDE_HOME}});
    // The home side loses 0-3, so TWO goes from three losses to four. ONE sits on no side and
    // keeps its record although no user holds the away side.
    userset_record_result(0, 3);
    EXPECT_EQ(find("ONE")->wins, 2);
    EXPECT_EQ(find("ONE")->losses, 0);
    EXPECT_EQ(find("TWO")->losses, 4);
}

TEST_F(Userset, SortingOrdersByPercentageThenNameBytesWithEmptyRowsLast) {
    set_users({{"", 0, 0, 0, SIDE_NONE},
               {"bob", 1, 1, 0, SIDE_NONE},
               {"Zed", 1, 0, 0, SIDE_NONE},
               {"Amy", 1, 1, 0, SIDE_NONE},
               {"BOB", 1, 1, 0, SIDE_NONE},
               {"", 0, 0, 0, SIDE_NONE}});
    // Give the empty rows numbers to see them travel with their records.
    user_table[0].number = 40;
    user_table[5].number = 45;
    userset_sort_users();
    // 100 before 50 whatever the names; upper case before lower case in byte order.
    EXPECT_EQ(names(), (std::vector<std::string>{"Zed", "Amy", "BOB", "bob", "", ""}));
    // Only the sum is checked, 40 + 45, because the order of the two empty rows between themselves
    // doesn't matter here.
    EXPECT_EQ(user_table[4].number + user_table[5].number, 85);
}

TEST_F(Userset, UnnamedUsersWithEqualPercentageGoBehindNamedOnes) {
    // Both rows have a percentage of 0, and plain byte order would put the empty name first, so
    // this needs a rule of its own.
    set_users({{"", 0, 0, 0, SIDE_NONE}, {"KIM", 0, 0, 0, SIDE_NONE}});
    userset_sort_users();
    EXPECT_STREQ(user_table[0].name, "KIM");
}

TEST_F(Userset, PlayerControlEntriesAndSlots) {
    struct Case {
        const char* what;
        int32_t joysticks;
        std::vector<uint16_t> positions;  // per entry
        std::vector<std::pair<uint16_t, uint16_t>> slots;
    };
    // Slots are pairs of device and team, with 22 for the keyboard, 0 for home and 1 for away.
    // Twelve joysticks give eight entries: devices 0 to 6, then the keyboard.
    const Case cases[] = {
        {"no joystick: the keyboard alone, moved home", 0, {POSITION_HOME}, {{22, 0}}},
        {"two joysticks and the keyboard keep entry order",
         2,
         {POSITION_AWAY, POSITION_HOME, POSITION_AWAY},
         {{0, 1}, {1, 0}, {22, 1}}},
        {"an idle entry takes no slot", 2, {POSITION_NONE, POSITION_HOME, POSITION_NONE}, {{1, 0}}},
        {"more than seven joysticks: the first seven and the keyboard",
         12,
         {POSITION_NONE, POSITION_NONE, POSITION_NONE, POSITION_NONE, POSITION_NONE, POSITION_NONE, POSITION_AWAY,
          POSITION_HOME},
         {{6, 1}, {22, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        userset_reset();
        // Sized for the largest result, the joystick limit plus the keyboard, which takes the last
        // entry.
        uint16_t devices[PLAYER_CONTROL_STICKS + 1];
        const int32_t entries = userset_control_entries(c.joysticks, devices);
        ASSERT_EQ(size_t(entries), c.positions.size());
        EXPECT_EQ(devices[entries - 1], DEVICE_KEYBOARD);
        // Positions go by entry, not by device number, and must be in place before the rebuild
        // reads them.
        for (size_t k = 0; k < c.positions.size(); ++k) device_positions[k] = c.positions[k];
        // Slots are packed: with only entry 1 in use, its device lands in slot 0, so a slot's
        // index says nothing about its entry.
        const int32_t n = userset_rebuild_slots(devices, entries);
        ASSERT_EQ(size_t(n), c.slots.size());
        for (int32_t k = 0; k < n; ++k) {
            EXPECT_EQ(controller_slots[k].device, c.slots[size_t(k)].first) << k;
            EXPECT_EQ(controller_slots[k].team, c.slots[size_t(k)].second) << k;
        }
    }
}

TEST_F(Userset, DefaultControllersFollowTheOwnersOfASeasonGame) {
    gmtest::fresh_league(3);
    const int32_t s_home = 0, s_away = 1;
    match_home_team = uint16_t(league_slots[s_home].team);
    match_away_team = uint16_t(league_slots[s_away].team);
    league_slots[s_home].owner = 0;
    league_slots[s_away].owner = 1;
    userset_default_controllers(CONTINUE_SEASON_SCREEN, 1);
    EXPECT_EQ(device_positions[0], POSITION_HOME);
    EXPECT_EQ(device_positions[1], POSITION_AWAY);
    EXPECT_EQ(controller_slots[0].device, 0);
    EXPECT_EQ(controller_slots[0].team, 0);
    // One joystick only: the away side gets the keyboard.
    EXPECT_EQ(controller_slots[1].device, DEVICE_KEYBOARD);
    EXPECT_EQ(controller_slots[1].team, 1);

    // Clears the positions and slots of the first part. With no owner on the home side and no
    // joystick, the away owner alone remains and gets the keyboard.
    userset_reset();
    league_slots[s_home].owner = -1;
    userset_default_controllers(CONTINUE_SEASON_SCREEN, 0);
    EXPECT_EQ(device_positions[0], POSITION_AWAY);
    EXPECT_EQ(controller_slots[0].device, DEVICE_KEYBOARD);
    EXPECT_EQ(controller_slots[0].team, 1);

    userset_reset();
    // The home league slot still has no owner, yet the first entry goes home: on this screen the
    // owners don't decide.
    userset_default_controllers(PRE_SEASON_SCREEN, 0);
    EXPECT_EQ(device_positions[0], POSITION_HOME);
    EXPECT_EQ(controller_slots[0].device, DEVICE_KEYBOARD);
    EXPECT_EQ(controller_slots[0].team, 0);
}

TEST_F(Userset, MediumHelmetNames) {
    // The longest name here takes 27 characters of path, up to 4 of team code, 8 of ending and the
    // terminator, 40 in all.
    char name[48];
    userset_helmet_name(3, true, name);  // a 1932 team: the generic set
    EXPECT_STREQ(name, "front\\helm\\helmet\\med\\1932\\gn32hmtr.pcx");
    char code[5];
    // The expected code comes from the catalog itself, so this checks the folder, the ending and
    // the l that false selects in place of r, not the code's spelling.
    team_catalog_art_code(60, code);
    userset_helmet_name(60, false, name);
    EXPECT_EQ(std::string(name), std::string("front\\helm\\helmet\\med\\1997\\") + code + "hmtl.pcx");
}

}  // namespace
