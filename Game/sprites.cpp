// The sprites of a drawn frame: the era's sprite bank and its run-length code, the sprite and
// shadow images decoded once a frame into the end of texture memory, the ground marks and the
// name labels, the goalposts, and the chain that paints sprites and goalposts far to near.
#include <cstring>

#include "Game/engine.h"
#include "Game/scene.h"
#include "Game/sprite_bank.h"
#include "platform/fileio.h"
#include "platform/debug.h"

// Turns each object's animation state into decoded images and draw-list entries.
// render_load_sprite_bank runs once per match and must succeed before images can be decoded. Per
// frame, render_decode_sprites picks a frame number for each object, unpacks sprite and shadow
// behind the stadium's textures through one advancing cursor, then calls the ground marks and the
// linking, which lists the goalposts itself. The passes share DrawList, laid out by DrawListStart,
// and later passes overwrite types set by earlier ones, so their order matters.
uint8_t* SpriteBankBlock = nullptr;
AnimFrame* AnimFrameTable = nullptr;
uint32_t AnimFrameCount = 0;
uint8_t* SpriteBank = nullptr;
uint32_t SpriteBankSize = 0;
uint32_t SpriteMemoryEnd = 0;
int32_t BehindPostsFlag = 1;

namespace {

const char* const kBanks[4] = {"anims\\ANIM32.BNK", "anims\\ANIM50.BNK", "anims\\ANIM68.BNK", "anims\\ANIM96.BNK"};

// The reset between plays that follows the match start clears the behind-posts flag.
int32_t g_last_reset = 1;

// The frame number an object shows in a view entry, or -1.
int32_t frame_number(int32_t object, int32_t view) {
    // An object without a record or a view list gives -1, which table_frame turns into a null
    // frame, so nothing is decoded for it.
    if (object < 0 || object >= OBJECT_COUNT) return -1;
    const AnimRecordEntry* record = AnimRecord[object];
    if (!record) return -1;
    const int16_t* list = record->views[view & 7].frames;
    if (!list) return -1;
    // A list shorter than the position (a view with one frame less) shows its last frame.
    const int32_t at = AnimFrameCounter[object] < 0 ? 0 : AnimFrameCounter[object];
    // The list ends at its first negative number, so the walk stops there even when the position
    // is larger. With the list 10, 11, -1 and position 5, i stops at 2 and the next step takes it
    // back to 1, giving frame 11. A list that starts with a negative number gives -1.
    int32_t i = 0;
    while (i < at && list[i] >= 0) ++i;
    if (list[i] < 0) i = i > 0 ? i - 1 : 0;
    return list[i] < 0 ? -1 : list[i];
}

// The one range check on frame numbers: callers may pass -1 or a number past the table and get
// null back.
const AnimFrame* table_frame(int32_t number) {
    if (!AnimFrameTable || number < 0 || uint32_t(number) >= AnimFrameCount) return nullptr;
    return &AnimFrameTable[number];
}

// The ball has no entry read from player_facing; it counts as facing 0 in every view calculation.
int32_t object_facing(int32_t n) { return n == BALL_OBJECT ? 0 : ViewPositions.player_facing[n] & 7; }

// Decodes a frame at the sprite memory cursor and points the entry at it; an image that cannot
// be decoded or would overrun the block leaves the entry without one (size 0, not drawn).
void decode_into(DrawListEntry& e, int32_t number, uint32_t& cursor) {
    // Size 0 is set first, so each early return below leaves the entry without an image and the
    // cursor where it was. The next image then starts at the same place and overwrites a partly
    // decoded one.
    e.size = 0;
    e.texture = cursor / 8;
    const AnimFrame* f = table_frame(number);
    if (!f || !TextureBlock) return;
    const uint32_t bytes = uint32_t(f->width) * f->height;
    // The cursor is compared first because the unsigned subtraction would wrap if it were already
    // past the block.
    if (cursor > TEXTURE_BLOCK_BYTES || bytes > TEXTURE_BLOCK_BYTES - cursor) return;
    if (!sprite_decode_frame(number, TextureBlock + cursor, TEXTURE_BLOCK_BYTES - cursor)) return;
    // The high byte is the width in units of 8 pixels and the low byte is the height: 64 x 80
    // gives 8 * 256 + 80 = 2128.
    e.size = uint16_t(((f->width & ~7) / 8) << 8 | (f->height & 255));
    // Rounding up to 8 keeps the next start exact, since the entry stores its texture position as
    // cursor / 8. An image of 8 x 3 = 24 bytes moves the cursor by 24, and 20 bytes would move it
    // by 24 too.
    cursor += (bytes + 7) & ~7u;
}

bool failed(int32_t vertex) { return Field.failed[vertex] != 0; }
const ScreenPos& at(int32_t vertex) { return Field.projected[vertex]; }

// Takes 64-bit coordinates and limits them to the 16-bit range of a corner. A point far off the
// screen then stays on its own side instead of wrapping round to the other.
void set_corner(DrawListEntry& e, int32_t k, int64_t x, int64_t y) {
    auto clamp = [](int64_t v) { return int16_t(v < -32768 ? -32768 : v > 32767 ? 32767 : v); };
    e.corner[k][0] = clamp(x);
    e.corner[k][1] = clamp(y);
}

// A scaled upright picture from its top point down to its foot, `height` whole units tall.
void upright(DrawListEntry& e, const ScreenPos& top, const ScreenPos& foot, int32_t height) {
    // Screen pixels per whole unit of height, also used as half the picture's width, so posts get
    // thinner with distance. From y 100 to y 220 with height 40 this is 3, and the picture spans x
    // - 3 to x + 4. A far post with 0 here is still one pixel wide.
    const int64_t half = height > 0 ? (int64_t(foot.y) - top.y) / height : 0;
    e.type = 0x1001;
    // Only the two opposite corners 0 and 2 are written; corners 1 and 3 keep their old values.
    set_corner(e, 0, top.x - half, top.y);
    set_corner(e, 2, top.x + half + 1, foot.y);
}

// Fills the four entries of one end: post, crossbar and two uprights. End 0 lies at negative x and
// end 1 at positive x, so each comparison is mirrored. The vertices from base are the post's top
// and foot, the four of the crossbar, then top and bottom of each upright. A part that is not to
// be drawn still gets a type, so nothing is left over from the previous frame.
void goal_end(int32_t end, int32_t eye_x) {
    const GoalpostShape& g = scene_goalpost_shape(Era);
    const int32_t base = FV_GOALPOSTS + GOALPOST_VERTICES * end;
    DrawListEntry* e = &DrawList[DrawListStart.goalposts + 4 * end];
    const bool field_side = end == 0 ? eye_x >= -g.post_line : eye_x <= g.post_line;
    // The uprights need the eye at least 50 units inside the post line, while post and crossbar
    // need it only on or inside the line. With post_line 600 at end 0, an eye at x -580 shows post
    // and crossbar but no uprights unless the behind flag is set.
    const bool well_inside = end == 0 ? eye_x >= 50 - g.post_line : eye_x <= g.post_line - 50;
    const bool behind = BehindPostsFlag != 0;
    // The post.
    if (!failed(base) && !failed(base + 1) && g.post_top != 0 && (field_side || behind))
        upright(e[0], at(base), at(base + 1), g.post_top);
    else
        e[0].type = 0x5001;
    // The crossbar: its corners 0-3 are vertices 2-5; the upright seen on the right of the screen
    // from the field is the one at +Y at the near end and at -Y at the far end.
    bool all = !failed(base + 6) && !failed(base + 8);
    for (int32_t k = 2; k < 6; ++k) all = all && !failed(base + k);
    if (all && (field_side || behind)) {
        const int32_t r_top = base + (end == 0 ? 4 : 3), r_bottom = base + (end == 0 ? 5 : 2);
        const int32_t l_bottom = base + (end == 0 ? 2 : 5), l_top = base + (end == 0 ? 3 : 4);
        // The crossbar's ends take their x from the bottoms of the uprights, so bar and uprights
        // meet on the screen. Only the y values come from the bar's own vertices.
        const int64_t rx = at(base + (end == 0 ? 9 : 7)).x, lx = at(base + (end == 0 ? 7 : 9)).x;
        DrawListEntry& c = e[1];
        c.type = uint16_t(DrawListSetting | DL_LINK);
        // From behind, left and right change places on the screen, so the other branch starts from
        // the opposite end. Both orders run right top, right bottom, left bottom, left top as
        // seen. The 2 added to the top corners moves that edge down two pixels.
        if (field_side) {
            set_corner(c, 0, rx, int64_t(at(r_top).y) + 2);
            set_corner(c, 1, rx, at(r_bottom).y);
            set_corner(c, 2, lx, at(l_bottom).y);
            set_corner(c, 3, lx, int64_t(at(l_top).y) + 2);
        } else {
            set_corner(c, 0, lx, int64_t(at(l_top).y) + 2);
            set_corner(c, 1, lx, at(l_bottom).y);
            set_corner(c, 2, rx, at(r_bottom).y);
            set_corner(c, 3, rx, int64_t(at(r_top).y) + 2);
        }
        // Gathers one on-screen result per corner, with corner 0 in bit 3 down to corner 3 in bit
        // 0. The ground marks below use the same layout.
        c.clip = 0;
        for (int32_t k = 0; k < 4; ++k)
            c.clip |= uint32_t(render_point_on_screen(c.corner[k][0], c.corner[k][1])) << (3 - k);
    } else {
        e[1].type = 0x5002;
    }
    // The uprights.
    for (int32_t u = 0; u < 2; ++u) {
        const int32_t top = base + 6 + 2 * u, bottom = top + 1;
        if (!failed(top) && !failed(bottom) && (well_inside || behind))
            upright(e[2 + u], at(top), at(bottom), g.upright_top - g.upright_bottom);
        else
            e[2 + u].type = 0x5001;
    }
}

// Maps a draw-order number to its entry: numbers below OBJECT_COUNT are sprites, the rest count
// through the goalpost entries, four for each end.
int32_t order_entry(int32_t k) {
    return k < OBJECT_COUNT ? DrawListStart.sprites + k : DrawListStart.goalposts + (k - OBJECT_COUNT);
}

}  // namespace

// --- the run-length code ---------------------------------------------------------------------------

int32_t sprite_decode_run_length(const uint8_t* code, size_t available, uint8_t* out, uint32_t pixels) {
    // Each pass reads at least one code byte, so the loop ends even on codes with a count of 0.
    // The bytes 3, 7, 0x82, 1, 2 give the pixels 7 7 7 1 2. Zero pixels succeed without reading
    // anything.
    uint32_t done = 0;
    size_t at_byte = 0;
    while (done < pixels) {
        if (at_byte >= available) return 0;
        const int8_t b = int8_t(code[at_byte++]);
        if (b < 0) {
            const uint32_t n = uint32_t(b & 127);
            // The whole literal run must be present in the code, even when the image needs only
            // its first bytes. What goes beyond the image is cut off by take, so out is never
            // written past `pixels`.
            if (n > available - at_byte) return 0;
            const uint32_t take = n < pixels - done ? n : pixels - done;
            std::memcpy(out + done, code + at_byte, take);
            at_byte += n;
            done += take;
        } else {
            if (at_byte >= available) return 0;
            const uint8_t v = code[at_byte++];
            const uint32_t n = uint32_t(b);
            const uint32_t take = n < pixels - done ? n : pixels - done;
            std::memset(out + done, v, take);
            done += take;
        }
    }
    return 1;
}

// Walks the image once; pixels from literal_start to i are waiting to be written as literals. For
// 7 7 7 1 2 it writes 3, 7, then 0x82, 1, 2. A run of two stays among the literals, since a repeat
// would cost two bytes as well and split the literal run.
std::vector<uint8_t> sprite_encode_run_length(const uint8_t* image, uint32_t pixels) {
    std::vector<uint8_t> out;
    uint32_t i = 0;
    uint32_t literal_start = 0;
    auto flush = [&](uint32_t end) {
        while (literal_start < end) {
            // A count has seven bits, so 200 waiting pixels become literal runs of 127 and 73.
            const uint32_t n = end - literal_start < 127 ? end - literal_start : 127;
            out.push_back(uint8_t(0x80 | n));
            out.insert(out.end(), image + literal_start, image + literal_start + n);
            literal_start += n;
        }
    };
    while (i < pixels) {
        uint32_t run = 1;
        while (i + run < pixels && run < 127 && image[i + run] == image[i]) ++run;
        if (run >= 3) {
            // The waiting literals come before this run in the image, so they must be written
            // before the repeat code.
            flush(i);
            out.push_back(uint8_t(run));
            out.push_back(image[i]);
            i += run;
            literal_start = i;
        } else {
            i += run;
        }
    }
    flush(pixels);
    return out;
}

int32_t sprite_decode_frame(int32_t number, uint8_t* out, uint32_t capacity) {
    const AnimFrame* f = table_frame(number);
    if (!f || !SpriteBank || !out) return 0;
    if (f->width == 0 || f->width % 8 != 0 || f->height == 0) return 0;
    const uint32_t pixels = uint32_t(f->width) * f->height;
    // The offset test also guards the subtraction below: at least one byte of code is left when
    // decoding begins.
    if (pixels > capacity || f->offset >= SpriteBankSize) return 0;
    return sprite_decode_run_length(SpriteBank + f->offset, SpriteBankSize - f->offset, out, pixels);
}

// --- the bank ------------------------------------------------------------------------------------------

int32_t render_load_sprite_bank() {
    // The old bank is dropped first, so after any failure sprite_decode_frame finds no bank and
    // returns 0 instead of reading stale data.
    SpriteBank = nullptr;
    SpriteBankSize = 0;
    BehindPostsFlag = 1;
    g_last_reset = 1;
    if (!SpriteBankBlock || !AnimFrameTable || Era < 0 || Era > 3) return 0;
    const char* name = kBanks[Era];
    // Moves up to the next multiple of 4: an address with remainder 1 gains 3, and one with
    // remainder 0 gains nothing. The bytes given up here are taken off the room left for the file.
    uint8_t* start = SpriteBankBlock + ((4 - (reinterpret_cast<uintptr_t>(SpriteBankBlock) & 3)) & 3);
    const uint32_t room = SPRITE_BANK_BYTES - uint32_t(start - SpriteBankBlock);
    FileHandle h = datapath_open_read(name);
    if (h == INVALID_FILE_HANDLE) {
        winmain_debug_printf("Cannot open the sprite bank %s\n", name);
        return 0;
    }
    const int64_t size = file_size(h);
    // The size is tested before it is narrowed to 32 bits, and a short read counts as a failure.
    // Both keep SpriteBankSize equal to the bytes really loaded.
    const bool ok = size > 0 && size <= int64_t(room) && file_read(h, start, uint32_t(size)) == int32_t(size);
    file_close(h);
    if (!ok) {
        winmain_debug_printf("The sprite bank %s is empty, too large or unreadable\n", name);
        return 0;
    }
    SpriteBank = start;
    SpriteBankSize = uint32_t(size);
    // Each frame's pixels: its data in the bank, or none for an offset outside it.
    for (uint32_t i = 0; i < AnimFrameCount; ++i) {
        AnimFrame& f = AnimFrameTable[i];
        f.pixels = f.offset < SpriteBankSize ? f.offset : 0xFFFFFFFFu;
    }
    return 1;
}

// Clears the pointers only; no memory is released here. The block and table must be set again
// before the next load.
void render_free_sprite_bank() {
    SpriteBank = nullptr;
    SpriteBankSize = 0;
    SpriteBankBlock = nullptr;
    AnimFrameTable = nullptr;
    AnimFrameCount = 0;
}

int32_t anim_view_frame(int32_t object, int32_t view, AnimFrame* frame, int32_t* mirror) {
    // A frame found here proves that the object is in range and has a record, which the mirror
    // line relies on. Either output pointer may be null.
    const AnimFrame* f = table_frame(frame_number(object, view));
    if (!f) return 0;
    if (frame) *frame = *f;
    if (mirror) *mirror = AnimRecord[object]->views[view & 7].mirror ? 1 : 0;
    return 1;
}

// --- the per-frame lists ---------------------------------------------------------------------------------

void render_decode_sprites() {
    if (DrawListStart.end == 0) return;
    // The first reset between plays after the kick-off ends the drawing of the posts from behind.
    if (Reset && !g_last_reset) BehindPostsFlag = 0;
    g_last_reset = Reset;
    // Every frame starts again just behind the textures, so the images of the previous frame are
    // overwritten.
    uint32_t cursor = (TextureMemoryEnd + 7) & ~7u;
    for (int32_t n = 0; n < OBJECT_COUNT; ++n) {
        const int32_t facing = object_facing(n);
        DrawListEntry& sprite = DrawList[DrawListStart.sprites + n];
        DrawListEntry& shadow = DrawList[DrawListStart.shadows + n];
        // The facing is turned by the camera's octant to get the view that the camera sees; the
        // shadow's view below leaves the camera out.
        const int32_t own = frame_number(n, (facing + CameraOctant) & 7);
        decode_into(sprite, own, cursor);
        const ObjectAnchors& a = Anchors[n];
        bool skipped = a.bottom_failed != 0;
        for (uint8_t f : a.shadow_failed) skipped = skipped || f != 0;
        int32_t number = own;
        if (skipped) {
            // A skipped shadow still decodes the sprite's own frame a second time, so its entry
            // keeps a valid size and texture.
            shadow.type = 0x4007;
        } else {
            const int32_t anim = AnimNumber[n] >= 0 && AnimNumber[n] < ANIMATIONS ? AnimNumber[n] : 0;
            // Adding 16 keeps the sum positive before the wrap to 0-7. Facing 5 with the flag
            // clear gives 3 - 5 + 16 = 14, which is view 6.
            const int32_t view = ((ShadowFlag[anim] ? 4 : 3) - facing + 16) & 7;
            number = frame_number(n, view);
            const bool mirrored = AnimRecord[n] && AnimRecord[n]->views[view].mirror;
            shadow.type = mirrored ? 23 : 7;
        }
        decode_into(shadow, number, cursor);
    }
    SpriteMemoryEnd = cursor;
    // This must follow the loop, which would otherwise set the type of a hidden ball's shadow
    // again. The linking comes last because it replaces the closing type written by the marks.
    render_list_ground_marks();
    render_link_sprites();
}

void render_list_ground_marks() {
    if (DrawListStart.end == 0) return;
    if (!DrawBall) DrawList[DrawListStart.shadows + BALL_OBJECT].type = 0x4001;
    for (int32_t n = 0; n < GROUND_BOXES; ++n) {
        DrawListEntry& e = DrawList[DrawListStart.marks + n];
        const GroundBox& b = GroundBoxes[n];
        const int32_t marker = n < MARKER_BOXES ? ControllerMarker[n] : 0;
        // Marker numbers start at 1 and 0 means none, so boxes from MARKER_BOXES on are not drawn.
        // Marker 3 uses the image two sizes after the first.
        bool drawn = marker > 0 && uint32_t(marker) <= MARKER_IMAGES;
        uint32_t clip = 0;
        for (int32_t k = 0; k < 4; ++k) {
            drawn = drawn && !b.failed[k];
            set_corner(e, k, b.projected[k].x, b.projected[k].y);
            clip |= uint32_t(render_point_on_screen(b.projected[k].x, b.projected[k].y)) << (3 - k);
        }
        e.clip = clip;
        if (!drawn) {
            e.type = 0x4002;
            continue;
        }
        e.type = 2;
        e.texture = (MARKER_IMAGES_OFFSET + uint32_t(marker - 1) * MARKER_IMAGE_BYTES) / 8;
    }
    const bool wide = ScreenWidth >= 640;
    for (int32_t n = 0; n < PLAYER_OBJECTS; ++n) {
        DrawListEntry& e = DrawList[DrawListStart.labels + n];
        if (!LabelShown[n]) {
            e.type = 0x4001;
            continue;
        }
        const GroundBox& b = GroundBoxes[n];
        // Finds the left, right and lowest screen edges of the player's ground box; the label
        // hangs from the lowest edge, centred.
        int64_t low = b.projected[0].x, high = low, bottom = b.projected[0].y;
        for (int32_t k = 1; k < 4; ++k) {
            low = b.projected[k].x < low ? b.projected[k].x : low;
            high = b.projected[k].x > high ? b.projected[k].x : high;
            bottom = b.projected[k].y > bottom ? b.projected[k].y : bottom;
        }
        // Half of 255 or 127 is taken off the centre. A box from 300 to 340 on a wide screen gives
        // (640 - 255) / 2 = 192, so the label spans 192 to 448 around 320.
        const int64_t left = (low + high - (wide ? 255 : 127)) / 2;
        e.type = 1;
        set_corner(e, 0, left, bottom);
        set_corner(e, 2, left + (wide ? 256 : 128), bottom + (wide ? 20 : 10));
    }
    DrawList[DrawListStart.closing].type = 0x4000;
}

void render_list_goalposts() {
    if (DrawListStart.end == 0) return;
    // The eye is in 16.16 fixed point; goal_end compares whole units.
    const int32_t eye_x = Camera.eye.x >> 16;
    for (int32_t end = 0; end < 2; ++end) goal_end(end, eye_x);
}

void render_link_sprites() {
    if (DrawListStart.end == 0) return;
    render_list_goalposts();
    for (int32_t n = 0; n < OBJECT_COUNT; ++n) {
        DrawListEntry& e = DrawList[DrawListStart.sprites + n];
        // Keeps only the two mirror bits of the anchor and joins them to the shown or hidden type.
        const uint16_t mirror = uint16_t(Anchors[n].mirror & 0x30);
        e.type = uint16_t(mirror | (Anchors[n].bottom_failed ? 0x5001 : 0x1001));
    }
    // The chain: from the closing entry of the marks to the farthest, each to the next nearer, the
    // nearest on to the labels.
    DrawListEntry& closing = DrawList[DrawListStart.closing];
    closing.type = 0x5001;
    // Each step writes the link of the entry before it, so `previous` must start at the closing
    // entry. With the order 2, 0 the chain is closing, sprite 2, sprite 0, then the labels. Links
    // are 16-bit and hold four times the entry number, so entry numbers must stay below 16384.
    int32_t previous = DrawListStart.closing;
    for (int32_t i = 0; i < DRAW_ORDER_COUNT; ++i) {
        const int32_t k = draw_order[i] >= 0 && draw_order[i] < DRAW_ORDER_COUNT ? draw_order[i] : 0;
        const int32_t entry = order_entry(k);
        DrawList[previous].link = uint16_t(4 * entry);
        previous = entry;
    }
    DrawList[previous].link = uint16_t(4 * DrawListStart.labels);
    if (!DrawBall) {
        DrawListEntry& ball = DrawList[DrawListStart.sprites + BALL_OBJECT];
        // A hidden ball changes only its type. It keeps its link, so the entries after it are
        // still reached.
        ball.type = uint16_t((ball.type & 0x30) | 0x5001);
    }
}
