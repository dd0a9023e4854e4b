// Command numbers of the menus, the toolbar, the accelerators and the popup menus, and the texts
// that go with them.
#pragma once

enum CommandId : int {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_DIRECT = 57608,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_HELP_FINDER = 57667,
    ID_CONTEXT_HELP = 57669,
    ID_HELP = 57670,
    ID_DEFAULT_HELP = 57671,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
    ID_ADD_ROUTE_POINT = 32797,
    ID_DELETE_ROUTE_POINT = 32798,
    ID_CHANGE_ACTION = 32800,
    ID_NEW_FORMATION = 32801,
    ID_NEW_PLAY = 32802,
    ID_DELETE_ROUTE = 32807,
    ID_ACTION_TAGS = 32808,
    ID_GRID_SNAP = 32809,
    ID_PLAY_INFO = 32810,
    ID_ZOOM_100 = 32812,
    ID_ZOOM_50 = 32813,
    ID_ZOOM_200 = 32814,
    ID_ZOOM_400 = 32815,
    ID_SHOW_GRID = 32816,
    ID_GAP_WAIT = 32817,
    ID_RECEIVER_NUMBER = 32818,
    ID_PLAYER_TYPE = 32819,
    ID_ZOOM_150 = 32820,
    ID_POSITION_TAGS = 32821,
    ID_HIKE_BALL = 32823,
    ID_PLAY_CATEGORY = 32824,
    ID_PANE_X = 59142,
    ID_PANE_Y = 59143,
};

struct CommandInfo {
    int id;
    const char* text;    // the menu text with its mnemonic and, after a tab, its key
    const char* prompt;  // status-bar prompt, then after a newline the tool tip
};

// Every command the frame creates, in no particular order; null texts for commands without an
// item of their own.
const CommandInfo* CommandTable(int* count);
const CommandInfo* FindCommand(int id);
// The zoom percentage a zoom command sets; 0 for other commands.
int ZoomOfCommand(int id);
