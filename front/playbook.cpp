// The Play Book screen.
#include "front/playbook.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "front/flufflog.h"
#include "front/front_end.h"
#include "front/league_model.h"
#include "front/pcfluff.h"
#include "front/playdraw.h"
#include "front/season_play.h"
#include "front/season_save.h"
#include "front/teamscr.h"
#include "front/ui.h"
#include "leaguedb/season.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/menu_flags.h"

// Runs the screen where a user's playbook is viewed and edited: twelve formation slots with a row
// of plays each, browsed through four play boxes and a six-box list. The input hook turns key
// presses into pointer positions, the state handler judges pointer and buttons against box and
// zone limits, and the frame callback draws from the same shared globals. One list serves both
// formations and plays, so it has to be refilled before code that expects the other kind reads it.
// Edits go straight into the stored playbook, and the displayed plays are then loaded again from
// play files found by base 36 numbers in their names.
const UiBox PLAY_BOXES[4] = {{106, 75}, {39, 165}, {169, 165}, {105, 255}};
// Two columns by three rows, indexed as row * 2 + column, so row 2, column 1 is box 5. The key
// handling and the scrolling by two entries both depend on this order.
const UiBox CHOICE_BOXES[6] = {{345, 75}, {475, 75}, {345, 165}, {475, 165}, {345, 255}, {475, 255}};

int16_t playbook_slot = 0;
// Slots 0 to 5 take offense formations and 6 to 11 defense formations; crossing between 5 and 6
// means the formation list must be read again.
int16_t playbook_formation = 0;
// Loaded plays of the current formation slot, owned here. They are separate records from those in
// the list, so either set can be freed without touching the other.
Play* playbook_plays[PLAYBOOK_PLAYS] = {};
// Number of valid entries in the two parallel arrays below. It goes back to 0 as soon as the
// records are freed, which keeps the drawing code away from released entries.
int16_t playbook_list_count = 0;
uint16_t playbook_list_numbers[PLAYBOOK_LIST_MAX] = {};
// Owned records: free_list releases each entry, so the same pointer must not be stored twice.
Play* playbook_list_records[PLAYBOOK_LIST_MAX] = {};
char playbook_formation_name[16] = "XX";
int16_t playbook_state = PB_ZONES;
int16_t playbook_zone = 2;
// Box within the current page, or -1 for none. The play it stands for is playbook_play_page plus
// this value, so page 4 and box 2 mean play index 6.
int16_t playbook_play_box = -1;
int16_t playbook_choice = -1;
int16_t playbook_play_page = 0;
// List entry shown in the first choice box. It moves by 2 to keep whole rows together.
int16_t playbook_list_top = 0;
int16_t playbook_strip_active = 0;
int16_t playbook_no_plays = 0;

namespace {

constexpr const char* PLAY_FOLDER = "game\\plays\\";
constexpr int32_t BOX_W = PLAYDRAW_W, BOX_H = PLAYDRAW_H;
// Picture slots of the screen, in the order of its picture list.
constexpr int32_t TITLE_SLOT = 4;
constexpr int32_t LEFT_PANEL_SLOT = 5;
constexpr int32_t RIGHT_PANEL_SLOT = 6;
constexpr int32_t STRIP_ZONE_SLOT = 7;
constexpr int32_t PLAYS_ZONE_SLOT = 8;
constexpr int32_t BASE_SLOT = 9;
constexpr int32_t BOX_SLOT = 10;  // ten box pictures
constexpr int32_t MESSAGE_SLOT = 20;
constexpr int32_t AUDIBLE_PANEL_SLOT = 23;
constexpr int32_t NEWPAL_SLOT = 28;
constexpr int32_t OLDPAL_SLOT = 29;
constexpr int32_t TEMPLATES = 3;  // at rest, chosen, selected
// Top edges of the three zones, also used as the pointer position for each. playbook_run_state
// tests against the same 347 and 420, so a pointer placed at ZONE_Y[1] is read back as zone 1;
// change them together.
constexpr int32_t ZONE_Y[3] = {51, 347, 420};

struct ScreenState {
    // Distance still to slide in. At 80 a frame the panels need seven frames from 550, and the
    // title at 20 a frame needs four from 80.
    int32_t panel_offset = 550, title_offset = 80;
    bool leaving = false;
    int32_t leave_count = 0;
    int16_t result = 2;
    int32_t flash_step = 0;  // the strip arrow flashed this frame
    // The pointer the keyboard places; the mouse takes over when it moves.
    int32_t px = 29, py = 420;
    int32_t mouse_x = 0, mouse_y = 0;
    bool mouse_known = false;
    // Set when a key has thrown the pointer off the boxes to scroll; the next frame brings it back
    // to the current box.
    bool restore_pointer = false;
    uint32_t hook_previous = 0;
    // Stand-ins when the art's pictures cannot hold a diagram.
    uint8_t own_base[TEMPLATES * PLAYDRAW_BYTES] = {};
    uint8_t own_boxes[PLAYDRAW_SLOTS][PLAYDRAW_BYTES] = {};
};
ScreenState g;

// An out-of-range slot falls back to playbook 0, so callers can index the result without a check
// of their own.
Playbook& book() {
    const int32_t s = playbook_slot >= 0 && playbook_slot < SAVED_USERS ? playbook_slot : 0;
    return statdb_playbooks[s];
}

int32_t search(const char* pattern, FindContext* ctx) { return datapath_find_first(pattern, ctx); }

// The found name after the folder: "game\\plays\\" + name.
void take(const FindContext& ctx, char* out) { std::snprintf(out, PLAYBOOK_NAME, "%s%s", PLAY_FOLDER, ctx.name); }

// Characters 5 to 7 of a file name hold the play number, and 000 there marks a formation file. The
// length test keeps short names from being read past their end.
bool play_digits_zero(const char* name) {
    return std::strlen(name) >= 8 && name[5] == '0' && name[6] == '0' && name[7] == '0';
}

// The first found file, or the next one when the first is a formation file and `skip_formation`.
bool first_fitting(const char* pattern, bool skip_formation, char* out) {
    FindContext ctx{};
    if (!search(pattern, &ctx)) return false;
    char first[PLAYBOOK_NAME];
    take(ctx, first);
    std::snprintf(out, PLAYBOOK_NAME, "%s", first);
    // When no second file follows, the formation file stays in the output and the result is still
    // true.
    if (skip_formation && play_digits_zero(ctx.name) && datapath_find_next(&ctx)) take(ctx, out);
    datapath_find_close(&ctx);
    return true;
}

// Frees through the count, so it must run before the count is changed. Callers then reset the
// diagram cache, since new records may land at addresses that the cache still remembers.
void free_list() {
    for (int32_t i = 0; i < playbook_list_count && i < PLAYBOOK_LIST_MAX; ++i) {
        plays_free_play(playbook_list_records[i]);
        playbook_list_records[i] = nullptr;
    }
    playbook_list_count = 0;
}

void free_plays() {
    for (Play*& p : playbook_plays) {
        plays_free_play(p);
        p = nullptr;
    }
}

// Lists every formation file of a pattern; an odd count repeats the first file.
void list_formations(const char* pattern) {
    free_list();
    FindContext ctx{};
    char first[PLAYBOOK_NAME] = "";
    for (int32_t more = search(pattern, &ctx); more && playbook_list_count < PLAYBOOK_LIST_MAX;
         more = datapath_find_next(&ctx)) {
        char path[PLAYBOOK_NAME];
        take(ctx, path);
        FormationRecord* f = plays_load_formation(path);
        if (!f) continue;
        // Remembers the first file that loaded, not just the first one found, because the padding
        // below loads it again.
        if (!first[0]) std::snprintf(first, sizeof first, "%s", path);
        f->play.play_type = 1;
        f->play.number = int16_t(playbook_decode_base36(ctx.name + 1, 3));
        // Three base 36 digits reach 46655, which is beyond int16_t. The cast back to uint16_t
        // restores the value: 46655 is held as -18881 in the record and returns as 46655 here.
        playbook_list_numbers[playbook_list_count] = uint16_t(f->play.number);
        playbook_list_records[playbook_list_count++] = &f->play;
    }
    // The context starts zeroed, so a search that opened nothing leaves no handle to close.
    if (ctx.handle) datapath_find_close(&ctx);
    // Five formations become six, with entry 5 repeating entry 0, so the last row of the
    // two-column grid is full. The file is loaded a second time rather than sharing the pointer,
    // because free_list would otherwise free one record twice.
    if (playbook_list_count % 2 == 1 && playbook_list_count < PLAYBOOK_LIST_MAX) {
        FormationRecord* f = plays_load_formation(first);
        if (f) {
            f->play.play_type = 1;
            f->play.number = int16_t(playbook_list_numbers[0]);
            playbook_list_numbers[playbook_list_count] = playbook_list_numbers[0];
            playbook_list_records[playbook_list_count++] = &f->play;
        }
    }
    playdraw_reset_cache();
}

void list_side(int32_t formation_slot) {
    if (formation_slot < 6)
        playbook_list_offense_formations();
    else
        playbook_list_defense_formations();
}

void set_bar(bool active) { ui_set_buttons_active(active ? 1 : 0, active ? 0 : 1); }

void place_pointer(int32_t x, int32_t y) {
    g.px = x;
    g.py = y;
}

void to_choice_box(int32_t i) { place_pointer(CHOICE_BOXES[i].x, CHOICE_BOXES[i].y); }
void to_play_box(int32_t i) { place_pointer(PLAY_BOXES[i].x, PLAY_BOXES[i].y); }

// Returns the first box containing the point, or -1, which callers take as a sign to look at the
// scroll areas.
int32_t box_under(const UiBox* boxes, int32_t n, int32_t x, int32_t y) {
    for (int32_t i = 0; i < n; ++i)
        if (ui_point_in_rect(x, y, boxes[i].x, boxes[i].y, BOX_W, BOX_H)) return i;
    return -1;
}

// Zone, bar buttons and pointer have to change together: the next pass derives the zone from the
// pointer's height, and a pointer left higher up would move the user off the bar again.
void back_to_bar() {
    playbook_state = PB_ZONES;
    playbook_zone = 2;
    set_bar(true);
    place_pointer(29, ZONE_Y[2]);
}

void reset_choices() {
    playbook_choice = -1;
    playbook_play_box = -1;
    playbook_strip_active = 0;
    back_to_bar();
}

void message(const char* text) {
    pcfluff_set_font(4, 255);
    flufflog_message_box(MESSAGE_SLOT, text, 0);
}

// Writes the chosen list entry into the playbook and returns to the bar. With the list top at 2
// and box 3 chosen, entry 5 is taken. No choice, or a box past the end of the list, changes
// nothing.
void apply_choice() {
    const int32_t entry = playbook_list_top + playbook_choice;
    if (playbook_choice < 0 || entry >= playbook_list_count) return;
    Playbook& b = book();
    const int32_t f = playbook_formation;
    if (playbook_state == PB_PLAY_CHOICE) {
        const int32_t k = playbook_play_page + playbook_play_box;
        if (k >= 0 && k < PLAYBOOK_PLAYS) b.plays[f][k] = playbook_list_numbers[entry];
        // Loads the whole row again, so the box shows what the file search really finds for the
        // new number.
        playbook_load_formation_plays();
    } else {
        // Kept so the slot can be put back if the new formation turns out to have no plays.
        const uint16_t kept_formation = b.formations[f];
        uint16_t kept_plays[PLAYBOOK_PLAYS];
        std::memcpy(kept_plays, b.plays[f], sizeof kept_plays);
        b.formations[f] = playbook_list_numbers[entry];
        // A new formation starts with plays 1, 2, 3 and so on; for numbers without a file the
        // loader shows play 1 of that formation instead.
        for (int32_t k = 0; k < PLAYBOOK_PLAYS; ++k) b.plays[f][k] = uint16_t(k + 1);
        playbook_load_formation_plays();
        // In this case the loader returned before freeing anything, so the plays on screen still
        // belong to the old formation and restoring the numbers is enough.
        if (playbook_no_plays) {
            b.formations[f] = kept_formation;
            std::memcpy(b.plays[f], kept_plays, sizeof kept_plays);
            message("There are no plays\nin this formation");
        } else {
            playbook_set_formation_name();
        }
    }
    playbook_choice = -1;
    playbook_play_box = -1;
    playbook_list_top = 0;
    playbook_play_page = 0;
    back_to_bar();
}

void reset_playbook() {
    // An answer of 0 is the confirmation; other answers leave the playbook as it was.
    if (flufflog_message_box(MESSAGE_SLOT, "Reset this playbook with\ndefault plays for this team?", 1) == 0) {
        const int32_t s = league_selected_slot;
        const int32_t team = s >= 0 && s < LEAGUE_SLOT_COUNT ? league_slots[s].team : -1;
        if (!plays_load_team_playbook(team, playbook_slot)) {
            message("The default playbook\ncould not be read");
        } else {
            // The list may still hold single plays from an earlier visit to the play boxes.
            // Formations must be listed again first, because the name is looked up in that list by
            // number.
            list_side(playbook_formation);
            playbook_set_formation_name();
            playbook_load_formation_plays();
        }
    }
    ui_highlight_button(0);
}

// Draws a diagram slot's picture at (x, y): the play, or the empty board when there is none.
void draw_diagram(int32_t slot, const Play* play, int32_t mode, int32_t x, int32_t y) {
    PlaydrawState& s = playdraw_state;
    if (play) {
        playdraw_draw_play(slot, play, mode);
    } else if (s.buffers[slot] && s.template_base) {
        // The boards lie one after another in the template, so mode 2 starts two board sizes in.
        std::memcpy(s.buffers[slot], s.template_base + size_t(mode) * PLAYDRAW_BYTES, PLAYDRAW_BYTES);
        // The buffer no longer shows the remembered play. Without clearing this, the same play
        // could be taken as already drawn when it returns to the slot.
        s.cached_play[slot] = nullptr;
    }
    // Comparing addresses tells whether this slot's buffer belongs to a picture. If it does, the
    // diagram is already in that picture's pixels and drawing the picture shows it.
    if (s.buffers[slot] == g.own_boxes[slot]) {
        // Stand-in buffers are copied straight to the screen.
        uint8_t* work = display_state.work_buffer;
        for (int32_t j = 0; j < BOX_H && work; ++j)
            for (int32_t i = 0; i < BOX_W; ++i) {
                const int32_t sx = x + i, sy = y + j;
                if (sx >= 0 && sy >= 0 && sx < SCREEN_WIDTH && sy < SCREEN_HEIGHT)
                    work[sy * display_state.pitch + sx] = g.own_boxes[slot][j * BOX_W + i];
            }
    } else {
        pcfluff_draw_picture(x, y, BOX_SLOT + slot, 0, 1);
    }
}

void draw_name(const Play* p, int32_t x, int32_t y) {
    if (!p) return;
    char name[17];
    // The title is copied as 16 raw bytes and ended by hand, so it need not carry its own
    // terminator.
    std::memcpy(name, p->file.header.title, 16);
    name[16] = 0;
    pcfluff_draw_text(x + 1, y + 74, name);
}

// Gives the diagram code its pixel buffers: the template first, then one per slot. A picture is
// used only if its size fits, since diagrams are written directly into it; the template must be
// tall enough for all three boards.
void hand_pictures_to_diagrams() {
    uint8_t* pointers[1 + PLAYDRAW_SLOTS];
    int32_t w = 0, h = 0;
    uint8_t* base = pcfluff_picture_info(BASE_SLOT, &w, &h);
    pointers[0] = base && w == PLAYDRAW_W && h >= TEMPLATES * PLAYDRAW_H ? base : g.own_base;
    for (int32_t i = 0; i < PLAYDRAW_SLOTS; ++i) {
        uint8_t* box = pcfluff_picture_info(BOX_SLOT + i, &w, &h);
        pointers[i + 1] = box && w == PLAYDRAW_W && h == PLAYDRAW_H ? box : g.own_boxes[i];
    }
    playdraw_init(pointers, PLAYDRAW_SLOTS);
}

}  // namespace

// --- base 36 ---------------------------------------------------------------------------------------

int32_t playbook_decode_base36(const char* text, int32_t count) {
    int32_t v = 0;
    for (int32_t i = 0; i < count && text && text[i]; ++i) {
        const int32_t d = playfile_digit_value(text[i]);
        v = v * 36 + (d < 0 ? 0 : d);
    }
    return v;
}

void playbook_encode_base36(char* out, int32_t value, int32_t count) { NumberToBase36(value, count, out); }

// --- files -------------------------------------------------------------------------------------------

int32_t playbook_find_play_file(int32_t formation, int32_t play, char* out) {
    out[0] = 0;
    char fff[8], ppp[8], pattern[64];
    playbook_encode_base36(fff, formation, 3);
    playbook_encode_base36(ppp, play, 3);
    if (play >= 1) {
        std::snprintf(pattern, sizeof pattern, "GAME\\PLAYS\\?%s?%s.PLY", fff, ppp);
        if (first_fitting(pattern, false, out)) return 1;
    }
    // A missing play 2 or higher is replaced by play 1 of the same formation, still with result 1,
    // so the playbook keeps the number it had.
    if (play >= 2) {
        std::snprintf(pattern, sizeof pattern, "GAME\\PLAYS\\?%s?001.PLY", fff);
        first_fitting(pattern, false, out);
        return 1;  // nothing found leaves the name empty
    }
    std::snprintf(pattern, sizeof pattern, "%s?%s?000.PLY", PLAY_FOLDER, fff);
    FindContext ctx{};
    // This search only asks whether the formation file exists. It has to be closed before
    // first_fitting starts its own search.
    if (search(pattern, &ctx)) {
        datapath_find_close(&ctx);
        std::snprintf(pattern, sizeof pattern, "%s?%s????.PLY", PLAY_FOLDER, fff);
        first_fitting(pattern, true, out);
    } else {
        // The formation itself is unknown, so the first play file in the folder stands in for it.
        std::snprintf(pattern, sizeof pattern, "%s*.ply", PLAY_FOLDER);
        first_fitting(pattern, play != 0, out);
    }
    return 0;
}

// Loads every play of the current slot and corrects the playbook when its numbers lead to a
// substitute file. playbook_no_plays tells apply_choice that the formation exists but play 1 does
// not.
void playbook_load_formation_plays() {
    playbook_no_plays = 0;
    Playbook& b = book();
    const int32_t f = playbook_formation;
    if (f < 0 || f >= 12) return;
    for (int32_t k = 0; k < PLAYBOOK_PLAYS; ++k) {
        char name[PLAYBOOK_NAME];
        if (playbook_find_play_file(b.formations[f], b.plays[f][k], name) == 0 && name[0]) {
            // Skips the folder part, so digits 1 to 3 of the bare name give the formation and 5 to
            // 7 the play.
            const char* file = name + std::strlen(PLAY_FOLDER);
            const int32_t sf = playbook_decode_base36(file + 1, 3);
            const int32_t sp = playbook_decode_base36(file + 5, 3);
            // The search ended in the same formation, so there is no other formation to switch to.
            // When this happens on the first play, nothing has been freed yet and the old plays
            // stay displayed.
            if (sf == b.formations[f]) {
                playbook_no_plays = 1;
                return;
            }
            // A different formation was found: the slot takes its number and all its plays take
            // the found play, so later passes of this loop search with the corrected numbers.
            b.formations[f] = uint16_t(sf);
            for (uint16_t& p : b.plays[f]) p = uint16_t(sp);
        }
        // Freed only after the first search has succeeded, which is what lets the early return
        // above keep the old plays.
        if (k == 0) free_plays();
        playbook_plays[k] = name[0] ? plays_load_play(name) : nullptr;
    }
    playdraw_reset_cache();
}

void playbook_list_offense_formations() {
    char pattern[64];
    // The fifth character separates the sides: 0 here and 1 for defense, each followed by play
    // digits 000 so that only formation files match.
    std::snprintf(pattern, sizeof pattern, "%s????0000.PLY", PLAY_FOLDER);
    list_formations(pattern);
}

void playbook_list_defense_formations() {
    char pattern[64];
    std::snprintf(pattern, sizeof pattern, "%s????1000.PLY", PLAY_FOLDER);
    list_formations(pattern);
}

// Fills the shared list with the plays of the current formation. From then on
// playbook_set_formation_name would find no formations in it until one of the formation lists is
// read again.
void playbook_list_formation_plays() {
    free_list();
    char fff[8], pattern[64];
    playbook_encode_base36(fff, book().formations[playbook_formation < 0 ? 0 : playbook_formation % 12], 3);
    std::snprintf(pattern, sizeof pattern, "%s?%s????.ply", PLAY_FOLDER, fff);
    FindContext ctx{};
    for (int32_t more = search(pattern, &ctx); more && playbook_list_count < PLAYBOOK_LIST_MAX;
         more = datapath_find_next(&ctx)) {
        if (std::strlen(ctx.name) < 8) continue;
        const int32_t number = playbook_decode_base36(ctx.name + 5, 3);
        // Play number 0 is the formation file, which matches the same pattern but is not a play to
        // choose.
        if (number <= 0) continue;
        char path[PLAYBOOK_NAME];
        take(ctx, path);
        Play* p = plays_load_play(path);
        if (!p) continue;
        p->number = int16_t(number);
        playbook_list_numbers[playbook_list_count] = uint16_t(number);
        playbook_list_records[playbook_list_count++] = p;
    }
    if (ctx.handle) datapath_find_close(&ctx);
    playdraw_reset_cache();
}

// An unknown number gives 0, so the caller shows the first entry's name; an empty list also gives
// 0 and must be checked before indexing.
int32_t playbook_find_formation_index(int32_t number) {
    for (int32_t i = 0; i < playbook_list_count; ++i)
        if (playbook_list_numbers[i] == number) return i;
    return 0;
}

void playbook_set_formation_name() {
    if (playbook_list_count <= 0) return;
    const Play* p = playbook_list_records[playbook_find_formation_index(book().formations[playbook_formation])];
    if (!p) return;
    std::memcpy(playbook_formation_name, p->file.header.title, 15);
    playbook_formation_name[15] = 0;
}

// Moves by one slot and reads the other side's formations when passing between 5 and 6. That has
// to come before the name lookup, which would otherwise search the wrong side.
void playbook_step_formation(int32_t d) {
    const int32_t from = playbook_formation;
    playbook_formation = int16_t(playbook_formation + d);
    g.flash_step = d;
    if (from == 6 && playbook_formation == 5) playbook_list_offense_formations();
    if (from == 5 && playbook_formation == 6) playbook_list_defense_formations();
    playbook_set_formation_name();
    playbook_load_formation_plays();
}

// Returns -2 for cancel, -1 or 1 for a step taken, and 0 for nothing. The hook places the pointer
// at x 8 for left and 301 for right, just past the limits tested here.
int32_t playbook_strip_input(const ScreenEvent* e) {
    if (e->bits & UI_CANCEL) return -2;
    if (e->x < 9 && playbook_formation > 0) {
        playbook_step_formation(-1);
        return -1;
    }
    if (e->x > 300 && playbook_formation < 11 && playbook_formation < playbook_list_count) {
        playbook_step_formation(1);
        return 1;
    }
    return 0;
}

// A team without a valid owner uses playbook 0.
void playbook_slot_of_selected_team() {
    const int32_t s = league_selected_slot;
    const int32_t owner = s >= 0 && s < LEAGUE_SLOT_COUNT ? league_slots[s].owner : 0;
    playbook_slot = int16_t(owner >= 0 && owner < SAVED_USERS ? owner : 0);
}

// --- drawing -------------------------------------------------------------------------------------------

void playbook_draw_arrow(int32_t x, int32_t y, int32_t step, int32_t colour) {
    uint8_t* work = display_state.work_buffer;
    if (!work) return;
    for (int32_t i = 0; i < 10; ++i) {
        const int32_t lx = x + i * step;
        for (int32_t ly = y - i; ly <= y + i; ++ly)
            if (lx >= 0 && lx < SCREEN_WIDTH && ly >= 0 && ly < SCREEN_HEIGHT)
                work[ly * display_state.pitch + lx] = uint8_t(colour);
    }
}

// Draws three frames inside one another, 130 by 91, then 128 by 89, then 126 by 87, which gives a
// border three pixels thick.
void playbook_draw_audible_frames(int32_t colour) {
    for (const UiBox& b : PLAY_BOXES)
        for (int32_t k = 0; k < 3; ++k)
            ui_draw_frame_rect(b.x - 5 + k, b.y - 4 + k, 130 - 2 * k, 91 - 2 * k, uint8_t(colour));
}

void playbook_frame_callback(int32_t layer, int32_t phase) {
    // The edited club's logo button, every frame and over an open pop-up.
    if (phase == 1) teamscr_draw_team_button(int32_t(league_selected_team), g.leaving ? 1 : 0, 0, 0);
    if (layer != 0 || phase != 1) return;
    if (g.leaving) {
        g.panel_offset += 80;
        g.title_offset += 20;
    } else {
        g.panel_offset = g.panel_offset > 80 ? g.panel_offset - 80 : 0;
        g.title_offset = g.title_offset > 20 ? g.title_offset - 20 : 0;
    }
    pcfluff_draw_picture(170, 3 - g.title_offset, TITLE_SLOT, 0, 1);
    pcfluff_draw_picture(9 - g.panel_offset, 51, LEFT_PANEL_SLOT, 0, 1);
    pcfluff_draw_picture(319 + g.panel_offset, 51, RIGHT_PANEL_SLOT, 0, 1);
    // Diagrams and names sit at fixed positions, so they wait until the sliding panels have come
    // to rest.
    if (g.panel_offset != 0 || g.title_offset != 0) return;
    if (playbook_zone == 0) pcfluff_draw_picture(9, 51, PLAYS_ZONE_SLOT, 0, 1);
    if (playbook_zone == 1) pcfluff_draw_picture(9, 367, STRIP_ZONE_SLOT, 0, 1);
    pcfluff_set_font(3, 255);
    // Only the first page, with the first four plays, carries the audible colour; the mask keeps
    // the table index within 0 to 3.
    if (playbook_play_page == 0) {
        static const int32_t COLOURS[4] = {4, 7, 10, 5};
        playbook_draw_audible_frames(COLOURS[book().audible_color & 3]);
    }
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t k = playbook_play_page + i;
        const Play* p = k < PLAYBOOK_PLAYS ? playbook_plays[k] : nullptr;
        // The current play box is drawn as selected while the user is still picking it, and as
        // chosen once the choice list is in use.
        const int32_t mode = i == playbook_play_box ? (playbook_choice < 0 ? 2 : 1) : 0;
        draw_diagram(i, p, mode, PLAY_BOXES[i].x, PLAY_BOXES[i].y);
    }
    pcfluff_set_font(3, 255);
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t k = playbook_play_page + i;
        draw_name(k < PLAYBOOK_PLAYS ? playbook_plays[k] : nullptr, PLAY_BOXES[i].x, PLAY_BOXES[i].y);
    }
    pcfluff_draw_text(100, 380, playbook_formation_name);
    if (playbook_state == PB_FORMATION_CHOICE || playbook_state == PB_PLAY_CHOICE) {
        for (int32_t j = 0; j < 6; ++j) {
            const int32_t entry = playbook_list_top + j;
            if (entry >= playbook_list_count) break;
            draw_diagram(4 + j, playbook_list_records[entry], j == playbook_choice ? 1 : 0, CHOICE_BOXES[j].x,
                         CHOICE_BOXES[j].y);
            pcfluff_set_font(3, 255);
            draw_name(playbook_list_records[entry], CHOICE_BOXES[j].x, CHOICE_BOXES[j].y);
        }
    }
    if (playbook_strip_active) {
        if (playbook_formation > 0) playbook_draw_arrow(80, 385, 1, g.flash_step < 0 ? 255 : 10);
        if (playbook_formation < 11) playbook_draw_arrow(220, 385, -1, g.flash_step > 0 ? 255 : 10);
    }
    // Cleared after drawing, so an arrow flashes for one frame per step.
    g.flash_step = 0;
}

// --- input ---------------------------------------------------------------------------------------------

int16_t playbook_input_hook(int32_t* x, int32_t* y, uint32_t* bits) {
    int32_t mx = 0, my = 0;
    uint32_t b = 0;
    pcfluff_read_input(&mx, &my, &b);
    *bits = b;
    // Only buttons that were up in the previous frame count, so holding a direction moves once.
    const uint32_t edge = b & ~g.hook_previous;
    g.hook_previous = b;
    // The key handlers place the pointer they report; only the mouse's own position moving
    // takes the pointer over.
    if (!g.mouse_known || menu_mouse_x != g.mouse_x || menu_mouse_y != g.mouse_y) {
        // The first call just records the mouse position; otherwise entering the screen would
        // count as a movement and pull the pointer off its starting place.
        if (g.mouse_known) place_pointer(mx, my);
        g.mouse_known = true;
        g.mouse_x = menu_mouse_x;
        g.mouse_y = menu_mouse_y;
    }
    // Runs before the new keys are handled, so a further press starts from the box and not from
    // the scroll area.
    if (g.restore_pointer) {
        g.restore_pointer = false;
        if (playbook_state == PB_PLAY_BOX_CHOICE && playbook_play_box >= 0) to_play_box(playbook_play_box);
        if ((playbook_state == PB_FORMATION_CHOICE || playbook_state == PB_PLAY_CHOICE) && playbook_choice >= 0)
            to_choice_box(playbook_choice);
    }
    const bool up = edge & 0x01, down = edge & 0x02, left = edge & 0x04, right = edge & 0x08;
    switch (playbook_state) {
        case PB_ZONES:
            // On the bar only up leaves the zone; the other directions are left to the bar's own
            // buttons.
            if (playbook_zone == 2 && !up) break;
            if (up || down) {
                const int32_t was = playbook_zone;
                playbook_zone = int16_t(up ? (playbook_zone > 0 ? playbook_zone - 1 : 0)
                                           : (playbook_zone < 2 ? playbook_zone + 1 : 2));
                if (was == 2 && playbook_zone != 2) set_bar(false);
                if (was != 2 && playbook_zone == 2) set_bar(true);
            }
            if (up || down || left || right) place_pointer(right ? 301 : left ? 8 : 29, ZONE_Y[playbook_zone]);
            break;
        // The pointer returns to x 29 in each frame without a new press, so one press gives
        // exactly one formation step.
        case PB_FORMATION_STRIP: place_pointer(right ? 301 : left ? 8 : 29, ZONE_Y[1]); break;
        case PB_FORMATION_CHOICE:
        case PB_PLAY_CHOICE: {
            const int32_t cur = playbook_choice < 0 ? 0 : playbook_choice;
            int32_t col = cur % 2, row = cur / 2;
            if (left) col = 0;
            if (right) col = 1;
            if (up) {
                if (row == 0) {
                    // Height 0 lies above the panel, which the state handler reads as a request to
                    // scroll up. Going down from the last row uses 480 in the same way.
                    place_pointer(CHOICE_BOXES[col].x, 0);
                    g.restore_pointer = true;
                    break;
                }
                --row;
            }
            if (down) {
                if (row == 2) {
                    place_pointer(CHOICE_BOXES[4 + col].x, 480);
                    g.restore_pointer = true;
                    break;
                }
                ++row;
            }
            if (up || down || left || right) to_choice_box(row * 2 + col);
            break;
        }
        case PB_PLAY_BOX_CHOICE: {
            int32_t box = playbook_play_box < 0 ? 0 : playbook_play_box;
            if (up) {
                if (box == 0) {
                    place_pointer(PLAY_BOXES[0].x, 0);
                    g.restore_pointer = true;
                    break;
                }
                // The boxes form a diamond: 0 at the top, 1 left, 2 right, 3 at the bottom. Up
                // from 3 goes to 1, and down from 0 goes to 2.
                box = box == 3 ? 1 : 0;
            } else if (down) {
                if (box == 3) {
                    place_pointer(PLAY_BOXES[3].x, 480);
                    g.restore_pointer = true;
                    break;
                }
                box = box == 0 ? 2 : 3;
            } else if (left && box == 2) {
                box = 1;
            } else if (right && box == 1) {
                box = 2;
            }
            if (up || down || left || right) to_play_box(box);
            break;
        }
        default: break;
    }
    *x = g.px;
    *y = g.py;
    // On the bar the bar's own key handler places the pointer on its buttons.
    if (playbook_state == PB_ZONES && playbook_zone == 2) {
        *x = mx;
        *y = my;
    }
    return 1;
}

// Applies the pointer and then the buttons to the current state. The box under the pointer is
// taken first, so a select in the same frame acts on that box.
void playbook_run_state(int32_t x, int32_t y, uint32_t bits) {
    const bool a = bits & UI_SELECT, b = bits & UI_CANCEL;
    switch (playbook_state) {
        case PB_ZONES: {
            const int32_t was = playbook_zone;
            playbook_zone = int16_t(y < 347 ? 0 : y < 420 ? 1 : 2);
            if (was == 2 && playbook_zone != 2) set_bar(false);
            if (was != 2 && playbook_zone == 2) set_bar(true);
            if (a && playbook_zone == 0) {
                playbook_play_box = 0;
                playbook_list_formation_plays();
                playbook_load_formation_plays();
                playbook_state = PB_PLAY_BOX_CHOICE;
                to_play_box(0);
            } else if (a && playbook_zone == 1) {
                // Read again because the shared list may hold plays from the play boxes.
                list_side(playbook_formation);
                playbook_load_formation_plays();
                playbook_strip_active = 1;
                playbook_state = PB_FORMATION_STRIP;
                place_pointer(29, ZONE_Y[1]);
            }
            break;
        }
        case PB_FORMATION_STRIP: {
            ScreenEvent e{};
            e.x = int16_t(x);
            e.y = int16_t(y);
            e.bits = bits;
            if (playbook_strip_input(&e) == -2) {
                reset_choices();
            } else if (a) {
                playbook_choice = 0;
                playbook_strip_active = 0;
                playbook_state = PB_FORMATION_CHOICE;
                to_choice_box(0);
            }
            break;
        }
        case PB_PLAY_BOX_CHOICE: {
            const int32_t box = box_under(PLAY_BOXES, 4, x, y);
            if (box >= 0) {
                playbook_play_box = int16_t(box);
            } else if (y < 51) {
                // Pages move by four plays, giving starts of 0, 4 and 8. The box number is kept,
                // so box 1 goes from play index 1 to 5.
                if (playbook_play_page >= 4) playbook_play_page = int16_t(playbook_play_page - 4);
            } else if (y > 335) {
                if (playbook_play_page < 8) playbook_play_page = int16_t(playbook_play_page + 4);
            }
            if (a) {
                playbook_choice = 1;
                playbook_state = PB_PLAY_CHOICE;
                to_choice_box(1);
            } else if (b) {
                playbook_play_box = -1;
                playbook_state = PB_ZONES;
                playbook_zone = 0;
                place_pointer(29, ZONE_Y[0]);
            }
            break;
        }
        case PB_FORMATION_CHOICE:
        case PB_PLAY_CHOICE: {
            const int32_t box = box_under(CHOICE_BOXES, 6, x, y);
            if (box >= 0) {
                // Boxes past the end of a short list cannot become the choice; the earlier one
                // stays.
                if (playbook_list_top + box < playbook_list_count) playbook_choice = int16_t(box);
            } else if (y < 51) {
                if (playbook_list_top >= 2) playbook_list_top = int16_t(playbook_list_top - 2);
            } else if (y > 335) {
                // Scrolls only while entries remain below the six shown: with eight entries the
                // top moves from 0 to 2 and stops. The chosen box stays put, so box 4 then stands
                // for entry 6.
                if (playbook_list_top + 6 < playbook_list_count) playbook_list_top = int16_t(playbook_list_top + 2);
            }
            // Select counts only inside the right panel, so a press while the pointer is in a
            // scroll area does not change the playbook.
            if (a && x >= 319 && x <= 558 && y >= 51 && y <= 386) {
                apply_choice();
            } else if (b) {
                playbook_choice = -1;
                // Cancel goes back one step: to the play boxes with the same box, or to the
                // formation strip with its arrows shown again.
                if (playbook_state == PB_PLAY_CHOICE) {
                    playbook_state = PB_PLAY_BOX_CHOICE;
                    to_play_box(playbook_play_box < 0 ? 0 : playbook_play_box);
                } else {
                    playbook_state = PB_FORMATION_STRIP;
                    playbook_strip_active = 1;
                    place_pointer(29, ZONE_Y[1]);
                }
            }
            break;
        }
        default: break;
    }
}

// Opens a panel with four colour buttons, centred across 640 pixels, and returns 0 to 3, or 4 when
// it does not open or nothing is picked. The caller stores only values below 4.
int32_t playbook_choose_audible_color(int32_t panel_picture) {
    int32_t w = 0, h = 0;
    pcfluff_picture_info(panel_picture, &w, &h);
    const int32_t depth = panel_depth;
    ui_open_panel(panel_picture, (640 - w) / 2, (440 - h) / 2, w, h, 1);
    // The depth did not grow, so the panel was not opened and there is nothing to run.
    if (panel_depth <= depth) return 4;
    int32_t bw = 0, bh = 0;
    pcfluff_picture_info(panel_picture + 1, &bw, &bh);
    UiRect rects[4];
    // The buttons are 24 high and 26 apart, starting at 44, 70, 96 and 122.
    for (int32_t i = 0; i < 4; ++i) rects[i] = {int16_t((w - bw) / 2), int16_t(44 + 26 * i), int16_t(bw), 24};
    ui_add_panel_button(4, rects, panel_picture + 1, 0, book().audible_color & 3);
    const int32_t chosen = ui_run_panel(depth);
    return chosen >= 0 ? chosen : 4;
}

void playbook_free_all() {
    free_list();
    free_plays();
    playdraw_reset_cache();
}

int16_t playbook_play_book_screen(ScreenRecord*) {
    // Restarts the slide-in and forgets the pointer, mouse and buttons of an earlier visit.
    g = ScreenState{};
    playbook_state = PB_ZONES;
    playbook_zone = 2;
    playbook_play_box = playbook_choice = -1;
    playbook_play_page = playbook_list_top = 0;
    playbook_strip_active = 0;
    std::snprintf(playbook_formation_name, sizeof playbook_formation_name, "XX");
    // The owner's playbook must be known before anything below reads it, and the formations must
    // be listed before the name can be looked up.
    playbook_slot_of_selected_team();
    playbook_formation = 0;
    playbook_list_offense_formations();
    playbook_set_formation_name();
    playbook_load_formation_plays();

    ui_enter_screen();
    pcfluff_merge_palette(NEWPAL_SLOT, 1, 1, 15);
    pcfluff_merge_palette(BASE_SLOT, 16, 16, 32);
    ui_set_frame_callback(playbook_frame_callback);
    ui_set_input_hook(playbook_input_hook);
    hand_pictures_to_diagrams();
    set_bar(true);

    ScreenEvent e{};
    while (!menu_quit_flag) {
        const uint16_t code = ui_screen_frame(&e);
        if (g.leaving) {
            // Frames keep running while the panels slide out; saving, restoring the palette and
            // freeing wait until the count runs out.
            if (--g.leave_count <= 0) {
                league_save_season();
                pcfluff_merge_palette(OLDPAL_SLOT, 1, 1, 15);
                playbook_free_all();
                return g.result;
            }
            continue;
        }
        // Input is ignored until the panels have arrived, which is also when the boxes first
        // appear.
        if (g.panel_offset != 0) continue;
        if (code == EV_CHOSEN) {
            if (e.index == 0) {
                reset_playbook();
            } else if (e.index == 1) {
                const int32_t c = playbook_choose_audible_color(AUDIBLE_PANEL_SLOT);
                if (c < 4) book().audible_color = uint16_t(c);
                ui_highlight_button(1);
            } else {
                g.leaving = true;
                // Counted down once per frame, which leaves the panels 24 frames at 80 pixels each
                // to slide away.
                g.leave_count = 24;
                g.result = e.index;
                set_bar(false);
            }
            continue;
        }
        if (code == EV_NONE || code == EV_BAR_DIRECTION) playbook_run_state(e.x, e.y, e.bits);
    }
    // Reached when the quit flag ends the loop: the records are freed, but the season is not saved
    // on this path.
    playbook_free_all();
    return 0;
}
