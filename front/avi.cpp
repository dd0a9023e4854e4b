/*
 * Plays one movie at a time out of a single static record, g_movie, which every public function
 * works on. The two open calls close the previous movie, point the byte source at a file or at
 * memory, then parse the headers, load the index and allocate the buffers. Each avi_next_frame
 * call copies out the picture decoded so far, then pulls chunks through avi_read_chunk until a
 * video chunk has been consumed or the movie has ended. The source position and the chunk counter
 * must move together, because index entry k describes the k-th chunk of the movie data. A failed
 * open goes through avi_close, which releases whatever had been acquired by then.
 */
#include "front/avi.h"

#include <cstring>

#include "front/sound.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/timer.h"
#include "platform/winmain.h"

namespace {

constexpr uint32_t BLOCK_MAX = 1u << 16;  // a header block read into memory

// Where the movie's bytes come from: a file through the data folders, or memory.
struct Source {
    FileHandle file = INVALID_FILE_HANDLE;
    const uint8_t* bytes = nullptr;
    uint64_t size = 0;
    uint64_t pos = 0;

    bool read(void* out, uint32_t n) {
        if (n == 0) return true;
        // pos is 64 bits wide, so adding a 32-bit length taken from the file cannot wrap past the
        // check.
        if (pos + n > size) return false;
        if (bytes) {
            std::memcpy(out, bytes + pos, n);
        } else if (file_read(file, out, n) != int32_t(n)) {
            return false;
        }
        pos += n;
        return true;
    }
    bool seek(uint64_t to) {
        // Seeking to exactly the size is allowed, so a chunk that ends with the file can still be
        // stepped over.
        if (to > size) return false;
        if (!bytes && file_seek(file, int64_t(to)) < 0) return false;
        pos = to;
        return true;
    }
    bool skip(uint64_t n) { return seek(pos + n); }
    bool u32(uint32_t* v) {
        uint8_t b[4];
        if (!read(b, 4)) return false;
        *v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return true;
    }
    // Leaves pos on the first byte of the chunk's data; callers compute the end of the chunk from
    // there.
    bool chunk(char id[4], uint32_t* n) { return read(id, 4) && u32(n); }
};

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
bool is(const char* id, const char* want) { return std::memcmp(id, want, 4) == 0; }

// The member defaults are the closed state: avi_close assigns a fresh Movie, so a new field needs
// a default that means "nothing held".
struct Movie {
    bool open = false;
    Source src;
    uint32_t frame_us = 0;
    uint32_t initial_frames = 0;
    uint32_t stream_count = 0;
    int32_t width = 0, height = 0;
    AviStream streams[AVI_MAX_STREAMS] = {};
    int32_t video = -1, audio = -1;
    uint32_t compression = 0;
    uint32_t colours = 0;
    uint8_t colour_table[1024] = {};
    uint8_t* frame = nullptr;
    uint8_t* chunk_buffer = nullptr;
    uint32_t chunk_capacity = 0;
    AviIndexEntry* index = nullptr;
    int32_t index_length = 0;
    uint8_t* ismp = nullptr;
    uint8_t* idit = nullptr;
    // File position of the "movi" type word, the base that the index offsets are added to.
    uint32_t movi_type_pos = 0;
    // Number of the next chunk to read, and also its place in the index.
    int32_t chunk = 0;
    uint32_t start_ms = 0;
    int32_t ended = 0;
    int32_t frames = 0, skipped = 0, waits = 0;
};

Movie g_movie;

// Reads the first two characters of a chunk id as a hexadecimal stream number: "0A" gives 0 * 16 +
// 10 = 10, which is accepted only when the movie has at least 11 streams. Anything else gives -1.
int32_t stream_of(const char* id, int32_t streams) {
    int32_t v = 0;
    for (int k = 0; k < 2; ++k) {
        const char c = id[k];
        int32_t d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            return -1;
        v = v * 16 + d;
    }
    return v < streams ? v : -1;
}

uint8_t* read_block(Source& s, uint32_t n) {
    if (n > BLOCK_MAX || s.pos + n > s.size) return nullptr;
    // An empty block still gets one byte, so a null result always means failure and callers can
    // use the pointer to tell that the block was seen.
    auto* p = static_cast<uint8_t*>(GM_ALLOC(n ? n : 1));
    if (p && !s.read(p, n)) {
        GM_FREE(p);
        return nullptr;
    }
    return p;
}

void free_if(uint8_t*& p) {
    if (p) GM_FREE(p);
    p = nullptr;
}

void set_video_format(Movie& m, const AviStream& st, int32_t set_palette) {
    // The 40 bytes cover the fixed bitmap header and also keep the subtraction for room below from
    // wrapping.
    if (!st.format || st.format_size < 40) return;
    m.compression = le32(st.format + 16);
    uint32_t colours = le32(st.format + 32);
    // Zero stands for a full table of 256 entries.
    if (colours == 0 || colours > 256) colours = 256;
    const uint32_t header = le32(st.format);
    const uint32_t at = header >= 40 && header <= st.format_size ? header : 40;
    const uint32_t room = (st.format_size - at) / 4;
    // Only entries present in the block are copied. With a block of 104 bytes and a 40-byte
    // header, room is (104 - 40) / 4 = 16, so a count of 256 drops to 16 and the rest of the table
    // stays zero.
    if (colours > room) colours = room;
    m.colours = colours;
    std::memcpy(m.colour_table, st.format + at, size_t(colours) * 4);
    if (set_palette && colours > 0) winmain_set_palette_range(0, int32_t(colours), m.colour_table);
}

// Returning early leaves no stream opened here; play_sound asks sound_stream_open each time and
// steps over the data when there is none.
void open_audio(const AviStream& st) {
    if (!st.format || st.format_size < 16) return;
    if (le16(st.format) != 1) return;  // PCM only
    const int32_t channels = le16(st.format + 2);
    const int32_t rate = int32_t(le32(st.format + 4) & 0x7FFFFFFF);
    const int32_t bits = le16(st.format + 14);
    sound_open_stream(channels, rate, bits);
}

// Expects the source just behind the "strl" type word. A stream's number is simply the order of
// its list in the header, which is what the digits in chunk ids refer to.
bool read_stream_list(Movie& m, uint32_t list_end, int32_t set_palette) {
    Source& s = m.src;
    if (m.stream_count >= AVI_MAX_STREAMS) return false;
    AviStream& st = m.streams[m.stream_count];
    while (s.pos + 8 <= list_end) {
        char id[4];
        uint32_t n;
        if (!s.chunk(id, &n)) return false;
        if (uint64_t(n) > list_end - s.pos) return false;
        // Chunks are padded to an even length, and the pad byte is not part of n.
        const uint64_t next = s.pos + n + (n & 1u);
        if (is(id, "strh")) {
            // A longer header is cut to the array; a shorter one leaves the remaining bytes zero.
            const uint32_t k = n < 56 ? n : 56;
            if (!s.read(st.header, k)) return false;
        } else if (is(id, "strf") && !st.format) {
            // Only the first block of each kind is kept, since a second one would overwrite an
            // owned pointer.
            if (!(st.format = read_block(s, n))) return false;
            st.format_size = n;
        } else if (is(id, "strd") && !st.data) {
            if (!(st.data = read_block(s, n))) return false;
            st.data_size = n;
        } else if (is(id, "strn") && !st.name) {
            if (!(st.name = read_block(s, n))) return false;
            st.name_size = n;
        }
        if (!s.seek(next > list_end ? list_end : next)) return false;
    }
    // Counted only once the whole list has been read, so a failure above leaves blocks in a slot
    // beyond stream_count; avi_close therefore walks the whole array.
    const int32_t number = int32_t(m.stream_count++);
    if (std::memcmp(st.header, "vids", 4) == 0 && m.video < 0) {
        m.video = number;
        set_video_format(m, st, set_palette);
    } else if (std::memcmp(st.header, "auds", 4) == 0 && m.audio < 0) {
        m.audio = number;
        open_audio(st);
    }
    return true;
}

bool read_index(Movie& m, uint32_t n) {
    Source& s = m.src;
    const uint32_t count = n / 16;
    // Checked before allocating, so the entry count is bounded by the bytes really left in the
    // source.
    if (uint64_t(count) * 16 > s.size - s.pos) return false;
    if (count == 0) return true;
    m.index = static_cast<AviIndexEntry*>(GM_ALLOC(count * uint32_t(sizeof(AviIndexEntry))));
    if (!m.index) return false;
    m.index_length = int32_t(count);
    uint32_t video_chunks = 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t r[16];
        if (!s.read(r, 16)) return false;
        AviIndexEntry& e = m.index[i];
        e.stream = stream_of(reinterpret_cast<const char*>(r), int32_t(m.stream_count));
        e.type[0] = char(r[2]);
        e.type[1] = char(r[3]);
        e.flags = le32(r + 4);
        // Offsets count from the "movi" type word: with that word at 2048, an entry offset of 4
        // gives 2052, the id of the first chunk.
        const uint64_t offset = uint64_t(le32(r + 8)) + m.movi_type_pos;
        e.size = le32(r + 12);
        // An entry outside the file names nothing: it can be neither read nor skipped to.
        if (offset + 8 + e.size > s.size) {
            e.stream = -1;
            e.offset = 0;
            e.size = 0;
        } else {
            e.offset = uint32_t(offset);
        }
        e.due_ms = -1;
        if (e.stream >= 0 && e.stream == m.video && e.size > 0) {
            // The time is the number of earlier video entries with data times the frame period:
            // for the third, at 66667 us, 2 * 66667 / 1000 = 133 ms. The product is taken in 64
            // bits, and the mask keeps it non-negative so that -1 stays free for untimed entries.
            e.due_ms = int32_t((uint64_t(video_chunks) * m.frame_us / 1000u) & 0x7FFFFFFF);
            ++video_chunks;
        }
    }
    return true;
}

bool open_movie(Movie& m, int32_t set_palette) {
    Source& s = m.src;
    char id[4], form[4];
    uint32_t n;
    if (!s.chunk(id, &n) || !is(id, "RIFF") || !s.read(form, 4) || !is(form, "AVI ")) return false;
    if (!s.chunk(id, &n) || !is(id, "LIST") || !s.read(form, 4) || !is(form, "hdrl")) return false;
    // A list's size includes its type word, which has already been read, hence the 4 taken off.
    // With pos at 24 and n at 192 the list ends at 212.
    const uint64_t hdrl_end = s.pos - 4 + uint64_t(n);
    if (hdrl_end > s.size) return false;
    uint8_t avih[56];
    if (!s.chunk(id, &n) || !is(id, "avih") || n < 56 || !s.read(avih, 56) || !s.skip(n - 56 + (n & 1u))) return false;
    m.frame_us = le32(avih);
    m.initial_frames = le32(avih + 20);
    const uint32_t streams = le32(avih + 24);
    const uint32_t w = le32(avih + 32), h = le32(avih + 36);
    // These limits also keep w * h small enough for the 32-bit allocation sizes below.
    if (w == 0 || h == 0 || w > uint32_t(AVI_MAX_WIDTH) || h > uint32_t(AVI_MAX_HEIGHT)) return false;
    if (streams > uint32_t(AVI_MAX_STREAMS)) return false;
    m.width = int32_t(w);
    m.height = int32_t(h);
    m.frame = static_cast<uint8_t*>(GM_ALLOC(w * h));
    if (!m.frame) return false;
    // The first avi_next_frame may copy this buffer before any frame has been decoded, so it must
    // start out defined.
    std::memset(m.frame, 0, size_t(w) * h);
    // The stream lists.
    while (s.pos + 12 <= hdrl_end) {
        if (!s.chunk(id, &n)) return false;
        if (uint64_t(n) > hdrl_end - s.pos) return false;
        const uint64_t next = s.pos + n + (n & 1u);
        if (is(id, "LIST") && n >= 4) {
            if (!s.read(form, 4)) return false;
            if (is(form, "strl") && !read_stream_list(m, uint32_t(s.pos - 4 + n), set_palette)) return false;
        }
        // The end is clamped because the pad byte of the last chunk may lie outside the list.
        if (!s.seek(next > hdrl_end ? hdrl_end : next)) return false;
    }
    if (!s.seek(hdrl_end + (hdrl_end & 1u) <= s.size ? hdrl_end + (hdrl_end & 1u) : hdrl_end)) return false;
    // Up to the movie data.
    for (;;) {
        if (!s.chunk(id, &n)) return false;
        if (uint64_t(n) > s.size - s.pos) return false;
        const uint64_t next = s.pos + n + (n & 1u);
        if (is(id, "LIST") && n >= 4) {
            const uint64_t type_pos = s.pos;
            if (!s.read(form, 4)) return false;
            if (is(form, "movi")) {
                // Only the position is noted here; the data is passed over first because the index
                // behind it must be loaded before any chunk is read.
                m.movi_type_pos = uint32_t(type_pos);
                if (!s.seek(next > s.size ? s.size : next)) return false;
                break;
            }
        } else if (is(id, "ISMP") && !m.ismp) {
            // A block that cannot be loaded stays null and does not stop the opening; the absolute
            // seek below restores the position either way.
            m.ismp = read_block(s, n);
        } else if (is(id, "IDIT") && !m.idit) {
            m.idit = read_block(s, n);
        }
        if (!s.seek(next > s.size ? s.size : next)) return false;
    }
    // The index follows the movie data; a movie without one plays nothing.
    while (s.pos + 8 <= s.size) {
        if (!s.chunk(id, &n)) break;
        if (is(id, "idx1")) {
            if (!read_index(m, n)) return false;
            break;
        }
        const uint64_t next = s.pos + uint64_t(n) + (n & 1u);
        if (next > s.size || !s.seek(next)) break;
    }
    // Large enough for the biggest index entry, and never smaller than one uncompressed picture.
    uint32_t capacity = w * h;
    for (int32_t i = 0; i < m.index_length; ++i)
        if (m.index[i].size > capacity) capacity = m.index[i].size;
    m.chunk_buffer = static_cast<uint8_t*>(GM_ALLOC(capacity));
    if (!m.chunk_buffer) return false;
    m.chunk_capacity = capacity;
    // Back to the first chunk, just behind the four-byte type word, to match chunk number 0.
    if (!s.seek(uint64_t(m.movi_type_pos) + 4)) return false;
    m.chunk = 0;
    m.ended = 0;
    m.frames = m.skipped = m.waits = 0;
    // Must be set before the pre-roll, as avi_read_chunk does nothing on a movie that is not open.
    m.open = true;
    // Capped at the index length, so a huge header value cannot keep the loop running.
    const uint32_t pre_roll = m.initial_frames < uint32_t(m.index_length) ? m.initial_frames : uint32_t(m.index_length);
    for (uint32_t i = 0; i < pre_roll; ++i) avi_read_chunk();
    return true;
}

int32_t start(int32_t set_palette) {
    if (!open_movie(g_movie, set_palette)) {
        avi_close();
        return 0;
    }
    return 1;
}

// Reads a sound chunk's data and hands it to the wave ring (or skips it without a device).
bool play_sound(Movie& m, uint32_t n) {
    if (!sound_stream_open()) return m.src.skip(n);
    SoundData pair{};
    if (!sound_alloc_buffer(&pair, n)) return m.src.skip(n);
    if (!m.src.read(pair.data, n)) {
        // The buffer has not been queued yet, so it is still ours to free.
        GM_FREE(pair.data);
        return false;
    }
    sound_queue_or_drop(&pair);
    return true;
}

bool is_sound_entry(const Movie& m, const AviIndexEntry& e) {
    return e.stream >= 0 && e.stream == m.audio && e.type[0] == 'w' && e.type[1] == 'b';
}

// Requiring a due time leaves out key entries without data, which could not restart the picture.
bool is_key_frame(const Movie& m, const AviIndexEntry& e) {
    return e.stream >= 0 && e.stream == m.video && (e.flags & AVI_KEY_FRAME) && e.due_ms >= 0;
}

// The 0 returned here is also the result for a video chunk, so callers tell the two apart by the
// ended flag.
int32_t end_movie(Movie& m) {
    m.ended = 1;
    return 0;
}

}  // namespace

int32_t avi_open(const char* name, int32_t set_palette) {
    avi_close();
    const FileHandle f = datapath_open_read(name);
    if (f == INVALID_FILE_HANDLE) return 0;
    const int64_t size = file_size(f);
    // Stored before parsing starts, so that avi_close can close the handle on any failure.
    g_movie.src.file = f;
    // A failed or empty size becomes 0, which makes the very first read fail and the open return
    // 0.
    g_movie.src.size = size > 0 ? uint64_t(size) : 0;
    return start(set_palette);
}

int32_t avi_open_memory(const uint8_t* bytes, uint32_t size, int32_t set_palette) {
    avi_close();
    if (!bytes) return 0;
    g_movie.src.bytes = bytes;
    g_movie.src.size = size;
    return start(set_palette);
}

// Consumes one chunk, or several when catching up. Returns 1 after a sound or other chunk, and 0
// after a video chunk, at the end, or with no movie open.
int32_t avi_read_chunk() {
    Movie& m = g_movie;
    if (!m.open) return 0;
    // The clock starts with the first chunk, not with the parsing of the headers; the pre-roll can
    // therefore start it.
    if (m.chunk == 0) m.start_ms = timer_now_ms();
    if (m.ended) return 0;
    char id[4];
    uint32_t n;
    if (!m.src.chunk(id, &n)) return end_movie(m);
    // Past this test m.index[m.chunk] is a valid entry, which the timing code below relies on.
    if (is(id, "idx1") || m.chunk >= m.index_length) return end_movie(m);
    int32_t stream = stream_of(id, int32_t(m.stream_count));
    bool video = stream >= 0 && stream == m.video && id[2] == 'd' && (id[3] == 'b' || id[3] == 'c');
    // An empty video chunk repeats the previous picture: it counts as a frame but neither waits
    // nor decodes.
    if (n == 0) {
        ++m.chunk;
        if (video) {
            ++m.frames;
            return 0;
        }
        return 1;
    }
    if (video && m.index[m.chunk].due_ms >= 0) {
        const int32_t t = int32_t(timer_now_ms() - m.start_ms);
        const int32_t due = m.index[m.chunk].due_ms;
        if (due - t > AVI_EARLY_MS) {
            // Waits only up to the early margin: due at 200 ms with the clock at 150, it waits 200
            // - 15 - 150 = 35 ms.
            timer_wait_ms(due - AVI_EARLY_MS - t);
            ++m.waits;
        } else if (t - due > AVI_LATE_MS) {
            int32_t key = -1;
            for (int32_t j = m.chunk + 1; j < m.index_length; ++j) {
                if (is_key_frame(m, m.index[j])) {
                    key = j;
                    break;
                }
            }
            // With no key frame left there is nothing to resume from, so a late movie ends here.
            if (key < 0) return end_movie(m);
            const int32_t period = int32_t(m.frame_us / 1000u);
            // Jumps only when the key frame is at most one period away or already past. For a key
            // frame at 400 ms and a 66 ms period, the jump happens from 334 ms on; before that the
            // late frame is decoded as usual.
            if (m.index[key].due_ms - period <= t) {
                // Skip forward: sound on the way still plays, every other chunk is passed over,
                // up to a key frame whose time is still ahead.
                int32_t j = m.chunk + 1;
                for (; j < m.index_length; ++j) {
                    const AviIndexEntry& e = m.index[j];
                    // The clock is read again on each step because queuing sound takes time too.
                    if (is_key_frame(m, e) && e.due_ms > int32_t(timer_now_ms() - m.start_ms)) break;
                    ++m.skipped;
                    if (is_sound_entry(m, e) && e.size > 0) {
                        // The offset points at the chunk's id, so 8 more bytes lead to its data.
                        if (!m.src.seek(uint64_t(e.offset) + 8) || !play_sound(m, e.size)) return end_movie(m);
                    }
                }
                if (j >= m.index_length) return end_movie(m);
                m.chunk = j;
                // Source and counter move to the key frame together, and its header is read again
                // because id, n, stream and video still describe the abandoned chunk.
                if (!m.src.seek(m.index[j].offset) || !m.src.chunk(id, &n)) return end_movie(m);
                stream = stream_of(id, int32_t(m.stream_count));
                video = stream >= 0 && stream == m.video && id[2] == 'd' && (id[3] == 'b' || id[3] == 'c');
            }
        }
    }
    int32_t result = 1;
    if (video) {
        // The size in the chunk's own header may differ from the one in the index that sized the
        // buffer, so it is checked again.
        if (n > m.chunk_capacity || !m.src.read(m.chunk_buffer, n)) return end_movie(m);
        // The decoder draws over the previous picture, so pixels a delta frame passes over keep
        // their old value. With any other compression the frame buffer is left as it is.
        if (m.compression == 1) blit_decode_rle8(m.frame, m.width, m.height, m.chunk_buffer, n);
        ++m.frames;
        result = 0;
    } else if (stream >= 0 && stream == m.audio && id[2] == 'w' && id[3] == 'b') {
        if (!play_sound(m, n)) return end_movie(m);
    } else {
        if (!m.src.skip(n)) return end_movie(m);
    }
    // A missing pad byte ends the movie, but the chunk just handled still counts.
    if ((n & 1u) && !m.src.skip(1)) m.ended = 1;
    ++m.chunk;
    return result;
}

// Shows what earlier calls decoded, then prepares the next picture, so a call that returns 0 at
// the end may still have copied one. Without a work buffer the movie advances all the same.
int32_t avi_next_frame(int32_t x, int32_t y, int32_t double_size) {
    Movie& m = g_movie;
    if (!m.open) return 0;
    uint8_t* work = display_state.work_buffer;
    const int32_t scale = double_size ? 2 : 1;
    const int32_t pitch = display_state.pitch;
    if (work) {
        // The two fast blitters get no clipping information, so they are used only when the whole
        // scaled picture lies on the display.
        const bool fits = x >= 0 && y >= 0 && x + m.width * scale <= display_state.width &&
                          y + m.height * scale <= display_state.height;
        if (fits && double_size) {
            blit_double_rows(work, pitch, m.frame, x, y, m.width, m.height);
        } else if (fits && m.width % 4 == 0) {
            blit_copy_rect(work, pitch, m.frame, x, y, m.width, m.height);
        } else {
            // Handles pictures partly off the display and widths the fast copy does not take,
            // clipping pixel by pixel. Dividing by scale repeats source pixels: at double size,
            // columns 4 and 5 both come from source column 2.
            for (int32_t j = 0; j < m.height * scale; ++j) {
                const int32_t dy = y + j;
                if (dy < 0 || dy >= display_state.height) continue;
                for (int32_t i = 0; i < m.width * scale; ++i) {
                    const int32_t dx = x + i;
                    if (dx < 0 || dx >= display_state.width) continue;
                    work[int64_t(dy) * pitch + dx] = m.frame[int64_t(j / scale) * m.width + i / scale];
                }
            }
        }
    }
    for (;;) {
        const int32_t r = avi_read_chunk();
        // Tested before r, because the end of the movie also yields 0. The loop stops in any case,
        // since each result of 1 moves the chunk counter towards the index length.
        if (m.ended) return 0;
        if (r == 0) return 1;
    }
}

// May be called with nothing open, as both open functions do. Memory given to avi_open_memory
// belongs to the caller and is not freed.
void avi_close() {
    Movie& m = g_movie;
    if (m.index) GM_FREE(m.index);
    free_if(m.ismp);
    free_if(m.idit);
    free_if(m.frame);
    free_if(m.chunk_buffer);
    for (AviStream& st : m.streams) {
        free_if(st.format);
        free_if(st.data);
        free_if(st.name);
    }
    if (m.src.file != INVALID_FILE_HANDLE) file_close(m.src.file);
    // Must come after the frees and the file close, because it wipes the pointers and the handle
    // they need.
    m = Movie{};
    sound_close_stream();
}

// A movie played from memory holds no handle and gives 0.
int32_t avi_count_open_files() { return g_movie.src.file != INVALID_FILE_HANDLE ? 1 : 0; }

AviCounters avi_counters() {
    const Movie& m = g_movie;
    // Filled by position, so the order must follow the fields of AviCounters.
    return {m.chunk,        m.frames, m.skipped, m.waits,       m.ended,   m.width,   m.height,
            m.index_length, m.video,  m.audio,   m.compression, m.colours, m.frame_us};
}

// Stays available after the movie has ended; the pointer is good until avi_close or the next open
// frees the buffer.
const uint8_t* avi_frame_buffer() { return g_movie.open ? g_movie.frame : nullptr; }
const uint8_t* avi_colour_table() { return g_movie.open ? g_movie.colour_table : nullptr; }
