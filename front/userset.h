// The six human users and their won-lost-tied records, the controllers of the next match, and
// the User Set Up screen with its pop-ups: Player Control, the user profiles with their name
// entry, and the comparison of the two teams.
#pragma once
#include <cstdint>

struct ScreenRecord;

constexpr int32_t USER_COUNT = 6;
constexpr int32_t USER_NAME = 20;
constexpr int32_t USER_TYPED_NAME = 6;
constexpr uint16_t SIDE_AWAY = 0;
constexpr uint16_t SIDE_HOME = 1;
constexpr uint16_t SIDE_NONE = 0xFFFF;

// One human user.
struct UserRecord {
    char name[USER_NAME];  // a first byte of 0 marks an empty record
    int16_t wins;
    int16_t losses;
    int16_t ties;
    int16_t percentage;  // 0-100
    uint16_t number;     // the record's own number 0-5; travels with it
    uint16_t side;       // SIDE_AWAY, SIDE_HOME or SIDE_NONE; never saved
};

constexpr uint16_t DEVICE_KEYBOARD = 22;
constexpr int32_t CONTROLLER_SLOTS = 8;
// Player Control shows at most seven joysticks and the keyboard.
constexpr int32_t PLAYER_CONTROL_STICKS = 7;
constexpr int32_t DEVICE_POSITIONS = 22;
constexpr uint16_t POSITION_AWAY = 60;
constexpr uint16_t POSITION_NONE = 180;
constexpr uint16_t POSITION_HOME = 300;

// One human controller of the next match. Note: team 0 is home here, whereas a user's side 1 is
// home.
struct ControllerSlot {
    uint16_t device;  // joystick 0-21, or DEVICE_KEYBOARD
    uint16_t team;    // 0 home, 1 away
};

extern UserRecord user_table[USER_COUNT];
extern ControllerSlot controller_slots[CONTROLLER_SLOTS];
extern uint16_t human_controller_count;
extern uint16_t device_positions[DEVICE_POSITIONS];
extern char away_user_name[24];
extern char home_user_name[20];
extern int16_t profile_chosen_user;
extern int16_t profile_side_highlight;
extern uint16_t profile_open;
extern int16_t helmet_slot;

// The screen's picture slots: the two bars, the eight number icons, then the preloaded panels.
constexpr int32_t USERSET_BAR_SLOT = 6;  // S15z00, S15z01
constexpr int32_t USERSET_ICON_SLOT = 8;
constexpr int32_t USERSET_CONTROL_SLOT = 16;  // s15n00, grav, keyb
constexpr int32_t USERSET_PROFILE_SLOT = 19;  // s15n01, s15z07, s15z08, s15z06, high2
constexpr int32_t USERSET_COMPARE_SLOT = 24;  // s15n02
constexpr int32_t USERSET_NAME_SLOT = 25;     // s15n03, s15z09, s15z10

// Back to the run's first state: empty users numbered 0-5, no controllers, every device idle.
void userset_reset();
// Books one result into every user on a side, then sorts the table.
void userset_record_result(int16_t home_score, int16_t away_score);
void userset_sort_users();
// The percentage of a record: (2 wins + ties) x 50 / games, 0 without games.
int16_t userset_percentage(int32_t wins, int32_t losses, int32_t ties);

int16_t userset_user_set_up_screen(ScreenRecord* screen);
int32_t userset_player_control(int32_t panel_picture, int32_t helmet);
int32_t userset_user_profiles(int32_t panel_picture, UserRecord* users, int32_t helmet);
int32_t userset_enter_user_name(int32_t panel_picture, UserRecord* users, int32_t row);
int32_t userset_compare_teams(int32_t panel_picture, int32_t helmet);
void userset_draw_user_table();
struct HotSpotList;
void userset_layout_user_rows(HotSpotList* list, int32_t highlight);
void userset_layout_side_boxes(HotSpotList* list, int32_t highlight);
void userset_fill_group_list();
void userset_frame_callback(int32_t layer, int32_t phase);

// Player Control's entries: the first joysticks (at most seven) and then the keyboard. Fills
// `devices` (at most PLAYER_CONTROL_STICKS + 1) and returns the entry count.
int32_t userset_control_entries(int32_t joysticks, uint16_t* devices);
// Rebuilds controller_slots from the entries' positions; returns how many stand on a side.
int32_t userset_rebuild_slots(const uint16_t* devices, int32_t entries);
// Sets the default controllers of User Set Up's entry for its back link and joystick count.
void userset_default_controllers(int32_t back_link, int32_t joysticks);
// The medium helmet picture of a team, "r" for the home side, "l" for the away side.
void userset_helmet_name(int32_t team, bool home, char out[48]);
