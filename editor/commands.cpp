/*
 * Holds one fixed table that ties each menu, toolbar and popup command number to its menu text and
 * prompt, and answers lookups on it. Callers either walk the whole table through a pointer and a
 * count, or ask for a single row by number. The zoom percentages are kept apart from the table, in
 * a switch of their own. Nothing here changes at run time, so the calls may come in any order.
 */
#include "editor/commands.h"

namespace {

// Either text can be null, though no row lacks both: ID_FILE_NEW has no menu text and
// ID_CHANGE_ACTION has no prompt, so test each before use. A prompt without a newline, such as
// "Show the grid", carries no separate tool tip.
const CommandInfo kCommands[] = {
    {ID_NEW_FORMATION, "&Formation...", "Create a new formation\nNew Formation"},
    {ID_NEW_PLAY, "P&lay...", "Create a new play\nNew Play"},
    {ID_FILE_OPEN, "&Open...\tCtrl+O", "Open a formation or play\nOpen Formation or Play"},
    {ID_FILE_SAVE, "&Save\tCtrl+S", "Save the formation or play being edited\nSave"},
    {ID_FILE_SAVE_AS, "Save &As...", "Save the formation or play under a new name\nSave As"},
    {ID_FILE_PRINT, "&Print...\tCtrl+P", "Print the field\nPrint"},
    {ID_FILE_PRINT_DIRECT, nullptr, "Print the field on the default printer\nPrint"},
    {ID_FILE_PRINT_PREVIEW, "Print Pre&view", "Show the printed page\nPrint Preview"},
    {ID_FILE_PRINT_SETUP, "P&rint Setup...", "Choose the printer and its options\nPrint Setup"},
    {ID_APP_EXIT, "E&xit", "Leave the editor\nExit"},
    {ID_FILE_NEW, nullptr, "Clear the field\nNew"},
    {ID_VIEW_TOOLBAR, "&Toolbar", "Show or hide the toolbar\nToolbar"},
    {ID_VIEW_STATUS_BAR, "&Status Bar", "Show or hide the status bar\nStatus Bar"},
    {ID_POSITION_TAGS, "P&osition Tags", "Toggle display of position tags"},
    {ID_ACTION_TAGS, "&Action Tags", "Toggle displaying of Action tags"},
    {ID_PLAY_INFO, "&Play Information", "Displays information about the play"},
    {ID_GRID_SNAP, "&Grid Snap", "Change the grid snap"},
    {ID_SHOW_GRID, "&Show Grid", "Show the grid"},
    {ID_ZOOM_50, "&50 %", "Zoom 50%"},
    {ID_ZOOM_100, "&100 %", "Zoom 100%"},
    {ID_ZOOM_150, "150 %", "Zoom 150 %"},
    {ID_ZOOM_200, "&200 %", "Zoom 200%"},
    {ID_ZOOM_400, "&400 %", "Zoom 400 %"},
    {ID_PLAY_CATEGORY, "Play &Category", "Change the play category"},
    {ID_HELP_FINDER, "&Help Topics", "List the help topics\nHelp Topics"},
    {ID_HELP, nullptr, "Help on the editor\nHelp"},
    {ID_CONTEXT_HELP, nullptr, "Help on a button, menu item or window\nHelp"},
    {ID_DEFAULT_HELP, nullptr, "List the help topics\nHelp Topics"},
    {ID_APP_ABOUT, "&About Chalkwright2...", "Show the program's name and version\nAbout"},
    {ID_ADD_ROUTE_POINT, "&Add Route Point", "Add route point"},
    {ID_DELETE_ROUTE_POINT, "Delete Route Point", nullptr},
    {ID_CHANGE_ACTION, "Change Action", nullptr},
    {ID_DELETE_ROUTE, "&Delete Entire Route", "Delete all route points"},
    {ID_PLAYER_TYPE, "Change &Player Type", "Change the player position"},
    {ID_RECEIVER_NUMBER, "Check &Receiver Number", "Change receiver number"},
    {ID_HIKE_BALL, "Hike Ball to This Player", "Hike the ball to this player"},
    {ID_GAP_WAIT, nullptr, "Toggles whether the line waits for the snap in the gap or not"},
};

}  // namespace

// The count comes from the array size, so a new row needs no other change here. `count` is written
// unconditionally and must not be null.
const CommandInfo* CommandTable(int* count) {
    *count = int(sizeof kCommands / sizeof kCommands[0]);
    // The table has static storage: the caller may keep the pointer and must not free it.
    return kCommands;
}

// Linear search by number. The first matching row wins, so a second row with the same number would
// never be found here.
const CommandInfo* FindCommand(int id) {
    for (const CommandInfo& c : kCommands)
        if (c.id == id) return &c;
    // Numbers without a row, such as ID_PANE_X, end up here, so callers must be ready for null.
    return nullptr;
}

// The command numbers do not follow the percentages (100 % is 32812, 50 % is 32813, 150 % is
// 32820), so each is mapped by hand.
int ZoomOfCommand(int id) {
    switch (id) {
        case ID_ZOOM_50: return 50;
        case ID_ZOOM_100: return 100;
        case ID_ZOOM_150: return 150;
        case ID_ZOOM_200: return 200;
        case ID_ZOOM_400: return 400;
        default: return 0;
    }
}
