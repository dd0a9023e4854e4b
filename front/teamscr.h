// The Team Screen: one team of the league with its turning logo, its schedule and results, its
// owner and a scrolling news line; buying and selling the team; and the team logo button that
// the roster, trade, depth chart, play book and championship screens draw.
#pragma once
#include <cstdint>

struct ScreenRecord;
struct TeamRecord;

constexpr int32_t INJURED_LIST_MAX = 30;
constexpr int32_t NEWS_TEXT = 160;
constexpr int32_t OWNERS_MAX = 6;

struct InjuredListEntry {
    uint16_t slot;
    uint16_t injury;
    uint16_t spare[2];
    uint16_t weeks_out;
};
static_assert(sizeof(InjuredListEntry) == 10);

struct NewsLine {
    int16_t x;
    int16_t first;     // the first shown character
    int16_t offset;    // its pixel offset from x
    int16_t shown;     // characters shown
    int16_t width;     // their width
    int32_t position;  // 16.16
    int16_t built;
    char text[NEWS_TEXT];
    int32_t item;           // items started so far
    int32_t injured_index;  // the next entry of the injured list
    int16_t playoffs_announced;
    int16_t row_offset;  // 0-4, drawn on entry
};

struct NewsWords {
    const char* verb;
    const char* game;
};
extern const NewsWords TEAM_NEWS_WORDS[15];
extern const char* const INJURY_PHRASES[30];

// The news line, the injured list and its size (kept for the screen and its tests).
extern NewsLine team_news;
extern InjuredListEntry team_injured[INJURED_LIST_MAX];
extern int32_t team_injured_count;
// Whether the selected team plays in the current playoff week.
extern int16_t team_playoff_game;

// One text of the schedule block.
struct ScheduleText {
    int16_t x, y;
    uint8_t colour;
    char text[40];
};
// The schedule block of a team as it is drawn; returns the number of texts (at most `max`).
int32_t teamscr_schedule_texts(int32_t team, int32_t shown_week, ScheduleText* out, int32_t max);

// Builds the injured list of a team: every occupied slot with an injury, at most 30.
int32_t teamscr_build_injured_list(const TeamRecord* team);
// Starts the news line afresh with a row offset 0-4.
void teamscr_reset_news(int32_t row_offset);
// Builds the text of the news line's current item for a league slot and its team record.
void teamscr_build_news_text(int32_t slot, const TeamRecord* team);

// Ownership of a league slot: buying under a name (false for an empty name or a seventh owner),
// selling, and the undo of a purchase made in the same pop-up.
bool teamscr_buy_team(int32_t slot, const char* name);
void teamscr_sell_team(int32_t slot);
void teamscr_undo_purchase(int32_t slot);

int16_t teamscr_team_screen(ScreenRecord* screen);
// The selected team's logo button pair: its pictures slide in from both sides and stay at y 424.
void teamscr_draw_team_button(int32_t team, int32_t leaving, int32_t depth_style, int32_t trade_style);
// The logo button's two picture names for a team, the era on show and the style.
void teamscr_button_names(int32_t team, int32_t era, int32_t depth_style, int32_t trade_style, char* first,
                          char* second, int32_t size);
// Drops the logo button's cached pictures (freed when they are still the current screen's).
void teamscr_invalidate_button();
// A picture slot was freed: the cached pictures above it moved down one slot.
void teamscr_picture_freed(int32_t slot);
void teamscr_buy_sell_panel(int32_t event, int32_t panel_picture, int32_t owned);
void teamscr_draw_schedule(int32_t team, int32_t shown_week);
void teamscr_draw_news();
