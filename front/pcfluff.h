// The front end's picture, palette, text, sound-effect and input layer: the table of 70 picture
// slots in which every screen's pictures live, drawing into the work buffer, palette merges,
// the present that restores the work buffer from the background, the music keep-alive, text in
// the front-end fonts, the input poll, the effects, and each screen's art set-up.
#pragma once
#include <cstdint>

#include "platform/pcx.h"

struct SoundBuffer;

constexpr int32_t PICTURE_SLOTS = 70;
constexpr uint16_t PICTURE_PLAIN = 0;
constexpr uint16_t PICTURE_PACKED = 3;
constexpr int32_t EFFECT_COUNT = 11;  // the front end's own effects, 0-10
constexpr int32_t EFFECT_SLOTS = 40;  // and behind them the current screen's sounds
constexpr int32_t TEXT_MAX = 279;     // characters of one drawn text
constexpr int32_t CREDITS_SCREEN = -11;

struct PictureSlot {
    Picture picture;     // pixels null = empty
    uint32_t data_size;  // of the packed data it came from
    uint16_t type;       // PICTURE_PACKED or PICTURE_PLAIN
    int16_t block;       // registry slot of its block file, -1 none
};

extern PictureSlot picture_slots[PICTURE_SLOTS];
extern int16_t picture_count;
extern uint8_t saved_palette[768];
extern uint16_t art_kept_mark;
extern uint16_t art_reload_mark;
extern int16_t sound_count;
// The screen machine's current and previous screen (-1 unless entered by a back move).
extern int16_t current_screen;
extern int16_t previous_screen;

// --- pictures ----------------------------------------------------------------------------------
int32_t pcfluff_load_picture(const char* name, uint16_t type);
// Decodes a packed picture into a slot; 1 when it has pixels. The caller keeps the data.
int32_t pcfluff_decode_packed_pcx(const uint8_t* data, int32_t slot, uint32_t size);
void pcfluff_free_picture(int32_t slot);
void pcfluff_free_all_pictures();
uint8_t* pcfluff_picture_info(int32_t slot, int32_t* width, int32_t* height);
// Loads every entry of a block file as a picture (packed, or per `types`); returns the first
// picture slot, -1 when nothing was loaded; *block_out the registry slot or -1.
int32_t pcfluff_load_block_pictures(const char* path, int32_t* block_out);
int32_t pcfluff_load_block_pictures_typed(const char* path, int32_t* block_out, const uint16_t* types);
void pcfluff_free_block_pictures(int32_t block);
int32_t pcfluff_load_face(int32_t face_id);
void* pcfluff_load_file(const char* name, int32_t unused, uint32_t* size_out);

// --- drawing -----------------------------------------------------------------------------------
void pcfluff_set_origin(int32_t x, int32_t y);
void pcfluff_draw_picture(int32_t x, int32_t y, int32_t slot, int32_t frame, int32_t frames);
void pcfluff_draw_picture_rows(int32_t x, int32_t y, int32_t rows, int32_t slot, int32_t frame, int32_t frames);
// Draws slot 0 opaque over the whole work buffer.
void pcfluff_draw_background(int32_t slot);

// --- palette -----------------------------------------------------------------------------------
void pcfluff_copy_palette(uint8_t* destination, const uint8_t* source, int32_t entries);
void pcfluff_merge_palette(int32_t slot, int32_t first, int32_t target, int32_t entries);
void pcfluff_copy_palette_block(int32_t slot);

// --- present and sound -------------------------------------------------------------------------
void pcfluff_present();
// Presents the work buffer as it is (no restore, no music) and tells the frame observer.
void pcfluff_show();
// A routine called after every front-end present (for headless captures); null for none.
using FrameObserver = void (*)();
void pcfluff_set_frame_observer(FrameObserver observer);
void pcfluff_keep_music();
void pcfluff_stop_music();
void pcfluff_fade_music();
void pcfluff_set_music_volume(int32_t level);
void pcfluff_set_effects_volume(int32_t level);
void pcfluff_play_sound(int32_t n);
// A canonical 44-byte WAV header and its data, image_size bytes in all, into effect slot n.
void pcfluff_load_screen_sound(const uint8_t* image, uint32_t image_size, int32_t n);
// The buffer volume (hundredths of a decibel) of a volume level 0-15.
int32_t pcfluff_volume_of_level(int32_t level);

// --- text --------------------------------------------------------------------------------------
void pcfluff_set_font(int32_t font, int32_t colour);
void pcfluff_get_font(int32_t* font, int32_t* colour);
int32_t pcfluff_line_height();
void pcfluff_draw_text(int32_t x, int32_t y, const char* text);
int32_t pcfluff_text_width(const char* text);
void pcfluff_draw_text_in_box(int32_t x, int32_t y, int32_t w, int32_t h, const char* text);
// The text as drawn on the current screen: capitals unless `keep_case`, " empty " as given;
// at most TEXT_MAX characters.
void pcfluff_shown_text(const char* text, bool keep_case, char out[TEXT_MAX + 1]);

// --- input -------------------------------------------------------------------------------------
int32_t pcfluff_read_input(int32_t* x, int32_t* y, uint32_t* bits);
void pcfluff_set_input_device(int32_t device);
int32_t pcfluff_count_joysticks();
extern uint32_t pcfluff_last_key;

// --- movie -------------------------------------------------------------------------------------
// Plays a movie at (x, y), at double size when asked, setting its palette when asked.
void pcfluff_play_movie(const char* file, int32_t x, int32_t y, int32_t set_palette, int32_t double_size);

// --- screen art --------------------------------------------------------------------------------
struct ArtListEntry {
    const char* name;
    uint16_t type;
};
// What the screen table tells the art loader about a screen.
struct ScreenArtInfo {
    const char* block_name;       // below "front\bkfile\"
    const char* background_name;  // empty: the screen has no background of its own
    int32_t back_link;
    const char* const* sounds;
    int32_t sound_names;
};
using ScreenArtLookup = const ScreenArtInfo* (*)(int32_t screen);
// The screen machine registers its table; without one no screen is known.
void pcfluff_set_screen_table(ScreenArtLookup lookup);

// The loader's choices for one set-up.
struct ArtSituation {
    int32_t screen;            // S
    int32_t previous;          // P
    int32_t week;              // W
    int32_t game_index;        // G
    bool reload;               // the reload mark
    bool first_is_background;  // the list's first entry has type 0
    bool previous_has_background;
    int32_t screen3_back_link;
};
struct ArtChoice {
    bool keep;             // keep the previous background (else fade it out)
    bool skip_first;       // the list's first entry is not loaded
    bool load_background;  // the background is loaded and faded in
};
ArtChoice pcfluff_art_choice(const ArtSituation& s);
void pcfluff_load_screen_art(int32_t screen, int32_t n, const ArtListEntry* list);
// Stops and frees the current screen's own sounds (the last screen's, at the end).
void pcfluff_free_screen_sounds();
