// The HUD images that the renderer draws inside the scene: the 22 name labels under the players
// (a name or a fatigue meter), the ground markers under controlled players and pass receivers,
// and the stadium's scoreboard texture with the score, quarter, down, distance, ball position
// and clock drawn into it.
#include <cstdlib>
#include <cstring>

#include "Game/engine.h"
#include "Game/scene.h"
#include "platform/pcx.h"

namespace {

// Paints one-byte pixels straight into images inside TextureBlock, so most of the work is finding
// the right offset and staying within the image. Labels are cleared and redrawn as text or as a
// meter, whose picture is loaded on first use and kept until the screen width changes or it is
// freed. Marker art is copied in once and released. The scoreboard is rebuilt from its background
// upwards on each call. Drawing is skipped while TextureBlock is not set.
constexpr int32_t LABEL_WIDTH = 256;
constexpr int32_t LABEL_HEIGHT = 20;
constexpr int32_t LABEL_FONT = 4;
constexpr int32_t LABEL_COLOUR = 255;
constexpr int32_t FATIGUE_BAR_COLOUR = 180;
// The bar starts here in a row of 256 pixels, which leaves room for 256 - 101 = 155.
constexpr int32_t FATIGUE_BAR_COLUMN = 101;
constexpr int32_t FATIGUE_BAR_ROW = 8;
constexpr int32_t MARKER_SIZE = 32;

// The fatigue meter's picture, kept for the screen width it was loaded at (0: none).
Picture g_fatigue_meter = {};
// Acts as the cache key: a width other than the present one makes fatigue_meter load again.
int32_t g_fatigue_meter_width = 0;

// Gives null when there is no texture memory or the label is out of range, which the callers treat
// as nothing to draw.
uint8_t* label_image(int32_t label) {
    if (!TextureBlock || label < 0 || label >= PLAYER_OBJECTS) return nullptr;
    return TextureBlock + LABEL_IMAGES_OFFSET + uint32_t(label) * LABEL_IMAGE_BYTES;
}

const Picture* fatigue_meter() {
    // The test on pixels means a failed load is tried again at the next call. The result is never
    // a null pointer, but its pixels can be null, so users must check them.
    if (g_fatigue_meter_width != ScreenWidth || !g_fatigue_meter.pixels) {
        pcx_free(&g_fatigue_meter);
        pcx_load(ScreenWidth == 320 ? "art\\fatmetel.pcx" : "art\\fatmeteh.pcx", &g_fatigue_meter);
        g_fatigue_meter_width = ScreenWidth;
    }
    return &g_fatigue_meter;
}

// Digit d of a picture of ten glyphs side by side, copied opaque into the board.
void draw_digit(const Picture* font, int32_t digit, uint8_t* board, int32_t board_width, int32_t board_height,
                int32_t x, int32_t y) {
    if (!font || !font->pixels) return;
    const int32_t w = pcx_width(font), h = pcx_height(font);
    // Each glyph is a tenth of the picture: in one 160 pixels wide a cell is 16, and digit 7
    // starts at column 112.
    const int32_t cell = w / 10;
    // A value of ten or more lies beyond the picture and the clipped copy draws nothing.
    winddraw_blit_clipped(font->pixels, w, h, board, board_width, board_height, digit * cell, 0, cell, h, x, y, 0);
}

void draw_two_digits(const Picture* font, int32_t value, uint8_t* board, int32_t board_width, int32_t board_height,
                     int32_t x_tens, int32_t x_units, int32_t y) {
    // Negative values show as 00. 37 gives 3 and 7, while 123 gives a tens value of 12, which
    // draws nothing, and a 3.
    if (value < 0) value = 0;
    draw_digit(font, value / 10, board, board_width, board_height, x_tens, y);
    draw_digit(font, value % 10, board, board_width, board_height, x_units, y);
}

void draw_picture(const Picture* picture, uint8_t* board, int32_t board_width, int32_t board_height, int32_t x,
                  int32_t y) {
    if (!picture || !picture->pixels) return;
    const int32_t w = pcx_width(picture), h = pcx_height(picture);
    winddraw_blit_clipped(picture->pixels, w, h, board, board_width, board_height, 0, 0, w, h, x, y, 0);
}

}  // namespace

void hud_init_labels() {
    // Goes through hud_label_text, so this has an effect only once TextureBlock exists.
    for (int32_t k = 0; k < PLAYER_OBJECTS; ++k) hud_label_text(k, "Uninitialized");
}

void hud_label_text(int32_t label, const char* text) {
    uint8_t* image = label_image(label);
    if (!image) return;
    // The image is reused, and without clearing it a short name would leave parts of a longer one
    // or of a meter around it.
    std::memset(image, 0, LABEL_IMAGE_BYTES);
    gamefont_draw_centred_into(image, LABEL_WIDTH, LABEL_HEIGHT, 0, 0, LABEL_WIDTH, LABEL_HEIGHT, LABEL_COLOUR, 1,
                               LABEL_FONT, "%s", text ? text : "");
}

void hud_label_fatigue(int32_t label, int32_t length) {
    uint8_t* image = label_image(label);
    if (!image) return;
    std::memset(image, 0, LABEL_IMAGE_BYTES);
    const Picture* meter = fatigue_meter();
    if (meter->pixels) {
        const int64_t size = int64_t(pcx_width(meter)) * pcx_height(meter);
        // At equal width the rows line up and the pixels can be copied in one piece, cut at the
        // image size. Any other width needs the row-by-row copy, or the picture would be sheared.
        if (pcx_width(meter) == LABEL_WIDTH) {
            std::memcpy(image, meter->pixels, size_t(size < LABEL_IMAGE_BYTES ? size : LABEL_IMAGE_BYTES));
        } else {
            winddraw_blit_clipped(meter->pixels, pcx_width(meter), pcx_height(meter), image, LABEL_WIDTH, LABEL_HEIGHT,
                                  0, 0, LABEL_WIDTH, LABEL_HEIGHT, 0, 0, 0);
        }
    }
    // Tested after the picture is drawn, so an exhausted value still shows the empty meter.
    if (length <= 0) return;
    // A length of 200 becomes 155, ending at the last column; more would run on into the start of
    // the next row.
    if (length > LABEL_WIDTH - FATIGUE_BAR_COLUMN) length = LABEL_WIDTH - FATIGUE_BAR_COLUMN;
    // The bar's thickness follows the same 320 test that chose the picture: rows 8 to 9 there, and
    // 8 to 11 otherwise.
    const int32_t rows = ScreenWidth == 320 ? 2 : 4;
    for (int32_t r = 0; r < rows; ++r)
        std::memset(image + (FATIGUE_BAR_ROW + r) * LABEL_WIDTH + FATIGUE_BAR_COLUMN, FATIGUE_BAR_COLOUR,
                    size_t(length));
}

void hud_free_label_art() {
    pcx_free(&g_fatigue_meter);
    g_fatigue_meter_width = 0;
}

void hud_load_markers() {
    // Set before the early returns, so it is reset even when there is no texture memory or no
    // marker art.
    TextureMemoryEnd = TEXTURE_MEMORY_OFFSET;
    if (!TextureBlock) return;
    uint8_t* images = TextureBlock + MARKER_IMAGES_OFFSET;
    // Leaves blank markers if the picture cannot be loaded.
    std::memset(images, 0, MARKER_IMAGES * MARKER_IMAGE_BYTES);
    Picture picture = {};
    if (!pcx_load("art\\hilight.pcx", &picture)) return;
    const int32_t w = pcx_width(&picture), h = pcx_height(&picture);
    // Whole blocks only: a picture 100 pixels wide gives 3. A count of 0 skips the loop and so
    // also avoids the remainder by zero.
    int32_t count = w / MARKER_SIZE;
    if (count > int32_t(MARKER_IMAGES)) count = int32_t(MARKER_IMAGES);
    // A picture of fewer blocks than images repeats its blocks.
    for (int32_t k = 0; count > 0 && k < int32_t(MARKER_IMAGES); ++k)
        winddraw_blit_clipped(picture.pixels, w, h, images + k * MARKER_IMAGE_BYTES, MARKER_SIZE, MARKER_SIZE,
                              (k % count) * MARKER_SIZE, 0, MARKER_SIZE, MARKER_SIZE, 0, 0, 0);
    pcx_free(&picture);
}

uint32_t hud_marker_image_offset(int32_t marker) {
    // Markers count from 1, and lower values act as 1. Past the last image the numbering starts
    // over, so MARKER_IMAGES + 1 gives the first again. The result is an offset from TextureBlock,
    // not a pointer.
    if (marker < 1) marker = 1;
    return MARKER_IMAGES_OFFSET + uint32_t((marker - 1) % int32_t(MARKER_IMAGES)) * MARKER_IMAGE_BYTES;
}

int32_t hud_scoreboard_size(int32_t* width, int32_t* height) {
    const Picture* board = hud_art_picture(HUD_ART_SCOREBOARD);
    if (board && board->pixels) {
        *width = pcx_width(board);
        *height = pcx_height(board);
        return 1;
    }
    // Before the HUD art is loaded: the data set's board.
    *width = 168;
    *height = 64;
    return 1;
}

void hud_draw_scoreboard() {
    if (SimMode || !TextureBlock) return;
    const int32_t row = StadiumScene.scoreboard;
    // An offset of 0 stands for a texture that has no place in the block.
    if (row >= StadiumTextureCount || row >= STADIUM_TEXTURES || !StadiumTextureOffset[row]) return;
    const int32_t w = StadiumTextures[row].width, h = StadiumTextures[row].height;
    if (w <= 0 || h <= 0) return;
    uint8_t* board = TextureBlock + StadiumTextureOffset[row];
    const Picture* large = hud_art_picture(HUD_ART_LARGE_DIGITS);
    const Picture* small = hud_art_picture(HUD_ART_SMALL_DIGITS);

    // The background must come first, as it covers the digits of the previous call; the tiles,
    // ball and numbers go on top.
    draw_picture(hud_art_picture(HUD_ART_SCOREBOARD), board, w, h, 0, 0);
    draw_picture(hud_art_picture(HUD_ART_HOME_TILE), board, w, h, 0, 0);
    const Picture* away = hud_art_picture(HUD_ART_AWAY_TILE);
    // Aligned to the right edge: on a board of 168, a tile 40 wide starts at 128.
    if (away->pixels) draw_picture(away, board, w, h, w - pcx_width(away), 0);
    draw_picture(hud_art_picture(HUD_ART_BALL), board, w, h, 36, 20);

    draw_two_digits(large, Home_Score, board, w, h, 11, 21, 18);
    draw_two_digits(large, Visitor_Score, board, w, h, 135, 145, 18);

    draw_digit(small, Quarter, board, w, h, 43, 40);
    draw_digit(small, Down, board, w, h, 43, 53);
    // The absolute value makes the distance independent of the direction of play. A gap of 85
    // gives 8, and anything under 10 is raised from 0 to 1.
    int32_t to_go = std::abs(FirstDownMarkerX - BallX) / 10;
    if (to_go < 1) to_go = 1;
    draw_two_digits(small, to_go, board, w, h, 149, 155, 41);
    draw_two_digits(small, BallYrdLine, board, w, h, 149, 155, 53);

    // A clock that has run below zero is shown as zero.
    const int32_t minutes = fixed_whole(GameClock.Minutes) < 0 ? 0 : fixed_whole(GameClock.Minutes);
    const int32_t seconds = fixed_whole(GameClock.Seconds) < 0 ? 0 : fixed_whole(GameClock.Seconds);
    // Minutes have no leading zero, so 9 fills just the units place and 15 both. Seconds keep two
    // digits, as in 05.
    if (minutes > 9) draw_digit(large, minutes / 10, board, w, h, 57, 24);
    draw_digit(large, minutes % 10, board, w, h, 67, 24);
    draw_two_digits(large, seconds, board, w, h, 83, 93, 24);
}
