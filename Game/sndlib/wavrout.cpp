#include "Game/sndlib/wavrout.h"

#include <cstdio>
#include <cstring>

#include "platform/bytes.h"
#include "platform/heap.h"

namespace {

// Opens folder + name (the folder carries its own trailing backslash).
FileHandle open_joined(const char* folder, const char* file_name) {
    char path[1024];
    int n = std::snprintf(path, sizeof path, "%s%s", folder ? folder : "", file_name ? file_name : "");
    if (n < 0 || size_t(n) >= sizeof path) return INVALID_FILE_HANDLE;
    return datapath_open_read(path);
}

// The fields of a "fmt " chunk that decide whether the mixer can play the data.
struct WavFormat {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t samples_per_sec = 0;
    uint16_t bits = 0;
    uint16_t valid_bits = 0;     // extensible only
    bool pcm_subformat = false;  // extensible only: the sub-format is plain PCM
};

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
// The bytes of a "fmt " chunk that are read: the extensible form is the longest.
constexpr uint32_t FORMAT_BYTES_READ = 40;

// The sub-format of an extensible file that holds plain PCM.
constexpr uint8_t PCM_SUBFORMAT[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                       0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Reads the body of a "fmt " chunk (the first `size` bytes of `body`); false when it is too
// short for the fields it must hold.
bool parse_format(const uint8_t* body, uint32_t size, WavFormat* f) {
    ByteCursor c(body, size);
    f->tag = c.u16();
    f->channels = c.u16();
    f->samples_per_sec = c.u32();
    c.skip(4 + 2);  // average bytes per second, block alignment
    f->bits = c.u16();
    if (f->tag == FORMAT_EXTENSIBLE) {
        c.skip(2);  // size of the extension
        f->valid_bits = c.u16();
        c.skip(4);  // channel mask
        const uint8_t* sub = c.take(16);
        f->pcm_subformat = sub && std::memcmp(sub, PCM_SUBFORMAT, 16) == 0;
    }
    return c.ok();
}

// True for the sample formats the mixer plays: PCM (plain, or extensible with a PCM sub-format
// whose valid bits fill the sample) of 8 or 16 bits, mono or stereo. Anything else is named.
bool format_playable(const WavFormat& f) {
    char why[64] = "";
    if (f.tag == FORMAT_EXTENSIBLE) {
        if (!f.pcm_subformat) {
            std::snprintf(why, sizeof why, "extensible sub-format is not PCM");
        } else if (f.valid_bits != 0 && f.valid_bits != f.bits) {
            std::snprintf(why, sizeof why, "%u valid bits in %u", unsigned(f.valid_bits), unsigned(f.bits));
        }
    } else if (f.tag != FORMAT_PCM) {
        std::snprintf(why, sizeof why, "format tag %u is not PCM", unsigned(f.tag));
    }
    if (!why[0] && f.bits != 8 && f.bits != 16) {
        std::snprintf(why, sizeof why, "%u bits per sample", unsigned(f.bits));
    }
    if (!why[0] && f.channels != 1 && f.channels != 2) {
        std::snprintf(why, sizeof why, "%u channels", unsigned(f.channels));
    }
    if (!why[0]) return true;
    std::printf("Error: WAV format not supported (%s)\n", why);
    return false;
}

// Reads a WAV file's bytes in order: from an open file, or from an image in memory.
class FileSource {
public:
    explicit FileSource(FileHandle file) : file_(file) {}
    bool read(uint8_t* out, uint32_t n) {
        int32_t got = file_read(file_, out, n);
        if (got > 0) pos_ += uint32_t(got);
        return got == int32_t(n);
    }
    bool skip(uint64_t n) {
        pos_ += n;
        return file_seek(file_, int64_t(pos_)) >= 0;
    }
    uint64_t pos() const { return pos_; }

private:
    FileHandle file_;
    uint64_t pos_ = 0;
};

class ImageSource {
public:
    ImageSource(const uint8_t* image, uint32_t size) : cursor_(image, size) {}
    bool read(uint8_t* out, uint32_t n) { return cursor_.copy(out, n); }
    bool skip(uint64_t n) {
        if (n > cursor_.remaining()) return false;
        cursor_.skip(size_t(n));
        return true;
    }
    uint64_t pos() const { return cursor_.pos(); }

private:
    ByteCursor cursor_;
};

// Walks the RIFF chunks up to the start of the sample data: checks "RIFF" and "WAVE", reads the
// "fmt " chunk and stops after the header of the "data" chunk, skipping every other chunk (and
// the pad byte after a chunk of odd size). The source then stands at the first sample byte.
// False, with a message, for a file that is not a WAV file or whose format cannot be played.
template <class Source>
bool walk_chunks(Source& src, WavFormat* format, uint32_t* data_length) {
    uint8_t riff[12];
    if (!src.read(riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
        std::printf("Error: Parsing error in WAV header (RIFF)\n");
        return false;
    }
    bool have_format = false;
    for (;;) {
        uint8_t head[8];
        if (!src.read(head, sizeof head)) break;
        ByteCursor c(head, sizeof head);
        const uint8_t* id = c.take(4);
        const uint32_t size = c.u32();
        if (std::memcmp(id, "data", 4) == 0) {
            if (!have_format) break;
            *data_length = size;
            return format_playable(*format);
        }
        uint64_t rest = uint64_t(size) + (size & 1u);
        if (std::memcmp(id, "fmt ", 4) == 0 && !have_format) {
            uint8_t body[FORMAT_BYTES_READ] = {};
            const uint32_t n = size < FORMAT_BYTES_READ ? size : FORMAT_BYTES_READ;
            if (!src.read(body, n) || !parse_format(body, n, format)) {
                std::printf("Error: Parsing error in WAV header (fmt )\n");
                return false;
            }
            have_format = true;
            rest -= n;
        }
        if (!src.skip(rest)) break;
    }
    std::printf("Error: Parsing error in WAV header (%s)\n", have_format ? "data" : "fmt ");
    return false;
}

// Reads the header of an open file into the sample and leaves the file at the sample data.
// The data length is cut to what the file holds. False when the file cannot be played.
bool read_header_checked(WavSample* sample, FileHandle file) {
    FileSource src(file);
    WavFormat format;
    uint32_t length = 0;
    if (!walk_chunks(src, &format, &length)) return false;
    sample->channels = format.channels;
    sample->samples_per_sec = format.samples_per_sec;
    sample->bits = format.bits;
    const int64_t size = file_size(file);
    const int64_t held = size > int64_t(src.pos()) ? size - int64_t(src.pos()) : 0;
    const uint32_t most = held > 0x7fffffff ? 0x7fffffffu : uint32_t(held);
    sample->data_length = length < most ? length : most;
    return true;
}

}  // namespace

uint16_t WAV_read_u16(FileHandle file) {
    uint8_t b[2] = {0, 0};
    file_read(file, b, 2);
    return le_get_u16(b);
}

uint32_t WAV_read_u32(FileHandle file) {
    uint32_t low = WAV_read_u16(file);
    uint32_t high = WAV_read_u16(file);
    return low | high << 16;
}

int32_t WAV_expect_tag(FileHandle file, const char* tag) {
    int32_t ok = 1;
    for (int i = 0; i < 4; ++i) {
        uint8_t c = 0;
        if (file_read(file, &c, 1) != 1 || c != uint8_t(tag[i])) {
            std::printf("Error: Parsing error in WAV header (%s)\n", tag);
            ok = 0;
        }
    }
    return ok;
}

int32_t WAV_expect_word(FileHandle file, uint16_t expected) {
    uint16_t v = WAV_read_u16(file);
    if (v != expected) {
        std::printf("Error reading data from file (%d:%d)\n", int(expected), int(v));
        return 0;
    }
    return 1;
}

WavSample* WAV_alloc_sample() {
    auto* s = static_cast<WavSample*>(GM_ALLOC(sizeof(WavSample)));
    if (s) std::memset(s, 0, sizeof *s);
    return s;
}

void WAV_free_data(WavSample* sample) {
    if (!sample) return;
    if (sample->block) GM_FREE(sample->block);
    sample->block = nullptr;
    sample->data = nullptr;
    sample->bytes_held = 0;
}

void WAV_free_sample(WavSample** sample) {
    if (!sample || !*sample) return;
    WAV_free_data(*sample);
    GM_FREE(*sample);
    *sample = nullptr;
}

int32_t WAV_alloc_data(WavSample* sample, uint32_t length) {
    if (!sample) return 0;
    WAV_free_data(sample);
    if (length == 0) {
        length = sample->data_length;
    } else {
        sample->data_length = length;
    }
    if (length > 0x7fffffffu - WAV_HEADER_BYTES) return 0;
    sample->block = static_cast<uint8_t*>(GM_ALLOC(WAV_HEADER_BYTES + length));
    if (!sample->block) return 0;
    sample->data = sample->block + WAV_HEADER_BYTES;
    sample->allocated = length;
    sample->bytes_held = 0;
    return 1;
}

void WAV_rewind_sample(WavSample* sample) {
    if (sample) sample->bytes_held = 0;
}

uint32_t WAV_read_header(WavSample* sample, FileHandle file) {
    if (!sample) return 0;
    if (!read_header_checked(sample, file)) sample->data_length = 0;
    return sample->data_length;
}

void WAV_read_data(WavSample* sample, FileHandle file, uint32_t offset) {
    if (!sample || !sample->data || offset > sample->allocated) return;
    if (sample->allocated <= sample->bytes_held) return;
    if (sample->data_length > sample->allocated - offset) sample->data_length = sample->allocated - offset;
    int32_t got = file_read(file, sample->data + offset, sample->data_length);
    if (got > 0) sample->bytes_held += uint32_t(got);
}

WavSample* WAV_load_sample(const char* folder, const char* file_name) {
    WavSample* s = WAV_alloc_sample();
    if (!s) return nullptr;
    FileHandle f = open_joined(folder, file_name);
    if (f == INVALID_FILE_HANDLE) {
        WAV_free_sample(&s);
        return nullptr;
    }
    // The header's length sizes the block: it was cut to what the file holds.
    if (!read_header_checked(s, f) || !WAV_alloc_data(s, 0)) {
        file_close(f);
        WAV_free_sample(&s);
        return nullptr;
    }
    WAV_read_data(s, f, 0);
    file_close(f);
    return s;
}

FileHandle WAV_open_stream(const char* folder, const char* file_name, int32_t* channels, int32_t* samples_per_sec,
                           int32_t* bits, uint32_t* data_length) {
    FileHandle f = open_joined(folder, file_name);
    if (f == INVALID_FILE_HANDLE) return INVALID_FILE_HANDLE;
    WavSample* s = WAV_alloc_sample();
    if (!s) {
        file_close(f);
        return INVALID_FILE_HANDLE;
    }
    if (!read_header_checked(s, f)) {
        WAV_free_sample(&s);
        file_close(f);
        return INVALID_FILE_HANDLE;
    }
    if (channels) *channels = s->channels;
    if (samples_per_sec) *samples_per_sec = int32_t(s->samples_per_sec);
    if (bits) *bits = s->bits;
    if (data_length) *data_length = s->data_length;
    WAV_free_sample(&s);
    return f;
}

WavSample* WAV_parse_image(const uint8_t* image, uint32_t image_size) {
    if (!image) return nullptr;
    ImageSource src(image, image_size);
    WavFormat format;
    uint32_t length = 0;
    if (!walk_chunks(src, &format, &length)) return nullptr;
    WavSample* s = WAV_alloc_sample();
    if (!s) return nullptr;
    const uint32_t start = uint32_t(src.pos());
    if (length > image_size - start) length = image_size - start;
    s->channels = format.channels;
    s->samples_per_sec = format.samples_per_sec;
    s->bits = format.bits;
    s->bytes_held = length;
    s->data_length = length;
    s->data = const_cast<uint8_t*>(image) + start;
    return s;
}

void WAV_build_header(WavSample* sample) {
    // Only a sample with its own block has room in front of its data.
    if (!sample || !sample->block) return;
    uint8_t* h = sample->block;
    uint32_t align = uint32_t(sample->channels) * sample->bits / 8;
    std::memcpy(h, "RIFF", 4);
    le_set_32(h + 4, 36 + sample->bytes_held);
    std::memcpy(h + 8, "WAVE", 4);
    std::memcpy(h + 12, "fmt ", 4);
    le_set_32(h + 16, 16);
    le_set_16(h + 20, 1);
    le_set_16(h + 22, sample->channels);
    le_set_32(h + 24, sample->samples_per_sec);
    le_set_32(h + 28, sample->samples_per_sec * align);
    le_set_16(h + 32, uint16_t(align));
    le_set_16(h + 34, sample->bits);
    std::memcpy(h + 36, "data", 4);
    le_set_32(h + 40, sample->bytes_held);
}
