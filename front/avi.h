// The movie reader: AVI files with 8-bit RLE8 video and PCM sound. It parses the RIFF headers,
// builds a timed index from "idx1", reads the chunks in file order and paces the video by the
// millisecond clock, jumping to the next key frame when it falls behind. Frames are decoded into
// a frame buffer and copied into the work buffer (at double size when asked); sound chunks go to
// the wave ring (front/sound.h). One movie at a time.
//
// Movies are outside input: the picture is at most 640 x 480, the colour table at most 256
// entries, every index entry and chunk must lie within the file and the chunk buffer, stream
// numbers must name a stream, and the decoder clips every run to the frame.
#pragma once
#include <cstdint>

constexpr int32_t AVI_MAX_WIDTH = 640;
constexpr int32_t AVI_MAX_HEIGHT = 480;
constexpr int32_t AVI_MAX_STREAMS = 16;
constexpr uint32_t AVI_KEY_FRAME = 0x10;
constexpr int32_t AVI_EARLY_MS = 15;  // a frame is shown no earlier than this before its time
constexpr int32_t AVI_LATE_MS = 5;    // a frame later than this looks for the next key frame

struct AviIndexEntry {
    int32_t stream;  // -1 when the id names no stream of the movie
    char type[2];    // "db", "dc", "wb", "pc"
    uint32_t flags;
    uint32_t offset;  // of the chunk's id in the file
    uint32_t size;
    int32_t due_ms;  // video chunks with data: when to show them; others -1
};

struct AviStream {
    uint8_t header[56];  // "strh": the type ("vids", "auds") first
    uint8_t* format;     // "strf"
    uint32_t format_size;
    uint8_t* data;  // "strd"
    uint32_t data_size;
    uint8_t* name;  // "strn"
    uint32_t name_size;
};

// What the reader has done so far (tests, and the curious).
struct AviCounters {
    int32_t chunk;   // the next chunk's number
    int32_t frames;  // video frames read (decoded or empty)
    int32_t skipped;
    int32_t waits;
    int32_t ended;
    int32_t width, height;
    int32_t index_length;
    int32_t video_stream, audio_stream;
    uint32_t compression;  // of the video stream
    uint32_t colours;      // of its colour table
    uint32_t frame_us;
};

int32_t avi_open(const char* name, int32_t set_palette);
// The same from a movie already in memory (the caller keeps the bytes until avi_close).
int32_t avi_open_memory(const uint8_t* bytes, uint32_t size, int32_t set_palette);
int32_t avi_next_frame(int32_t x, int32_t y, int32_t double_size);
int32_t avi_read_chunk();
void avi_close();
int32_t avi_count_open_files();
AviCounters avi_counters();
// The decoded frame (width x height, top row first); null when no movie is open.
const uint8_t* avi_frame_buffer();
// The video stream's colour table as 256 x (blue, green, red, unused); null without a movie.
const uint8_t* avi_colour_table();

// --- blitters -------------------------------------------------------------------------------------
// Copies width x height bytes (source rows contiguous) to (x, y); width a multiple of 4.
void blit_copy_rect(uint8_t* destination, int32_t pitch, const uint8_t* source, int32_t x, int32_t y, int32_t width,
                    int32_t height);
// Every source row becomes two rows of 2 x width bytes, every pixel written twice, at (x, y).
void blit_double_rows(uint8_t* destination, int32_t pitch, const uint8_t* source, int32_t x, int32_t y, int32_t width,
                      int32_t height);
// Decodes one RLE8 frame, bottom row first, into width x height bytes (top row first); runs,
// deltas and absolute runs stop at the frame's edges.
void blit_decode_rle8(uint8_t* frame, int32_t width, int32_t height, const uint8_t* data, uint32_t size);
