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

// The sample bytes that the file really holds after its header.
uint32_t data_in_file(FileHandle file) {
    int64_t size = file_size(file);
    if (size <= int64_t(WAV_HEADER_BYTES)) return 0;
    int64_t rest = size - int64_t(WAV_HEADER_BYTES);
    return rest > 0x7fffffff ? 0x7fffffffu : uint32_t(rest);
}

void skip(FileHandle file, uint32_t count) {
    uint8_t scratch[4];
    file_read(file, scratch, count);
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
    WAV_expect_tag(file, "RIFF");
    skip(file, 4);
    WAV_expect_tag(file, "WAVE");
    WAV_expect_tag(file, "fmt ");
    skip(file, 4);
    WAV_expect_word(file, 1);
    sample->channels = WAV_read_u16(file);
    sample->samples_per_sec = WAV_read_u32(file);
    skip(file, 4);
    skip(file, 2);
    sample->bits = WAV_read_u16(file);
    WAV_expect_tag(file, "data");
    sample->data_length = WAV_read_u32(file);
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
    WAV_read_header(s, f);
    // The header's length sizes a block: never more than the file holds.
    uint32_t held = data_in_file(f);
    if (s->data_length > held) s->data_length = held;
    if (!WAV_alloc_data(s, 0)) {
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
    WAV_read_header(s, f);
    uint32_t held = data_in_file(f);
    if (s->data_length > held) s->data_length = held;
    if (channels) *channels = s->channels;
    if (samples_per_sec) *samples_per_sec = int32_t(s->samples_per_sec);
    if (bits) *bits = s->bits;
    if (data_length) *data_length = s->data_length;
    WAV_free_sample(&s);
    return f;
}

WavSample* WAV_parse_image(const uint8_t* image, uint32_t image_size) {
    WavSample* s = WAV_alloc_sample();
    if (!s) return nullptr;
    if (!image || image_size < WAV_HEADER_BYTES || std::memcmp(image, "RIFF", 4) != 0 ||
        std::memcmp(image + 8, "WAVEfmt", 7) != 0 || le_get_u16(image + 20) != 1) {
        WAV_free_sample(&s);
        return nullptr;
    }
    s->channels = le_get_u16(image + 22);
    s->samples_per_sec = le_get_u32(image + 24);
    s->bits = le_get_u16(image + 34);
    uint32_t length = le_get_u32(image + 40);
    if (length > image_size - WAV_HEADER_BYTES) length = image_size - WAV_HEADER_BYTES;
    s->bytes_held = length;
    s->data_length = length;
    s->data = const_cast<uint8_t*>(image) + WAV_HEADER_BYTES;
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
