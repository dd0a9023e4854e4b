// WAV files: parsed from an image in memory, loaded whole from disk, and opened as a stream.
#include <vector>

#include "Game/sndlib/wavrout.h"
#include "fuzz/fuzz_common.h"
#include "platform/fileio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    fuzz::HeapWatch watch;
    std::vector<uint8_t> image(data, data + size);
    WavSample* parsed = WAV_parse_image(image.data(), uint32_t(size));
    if (parsed) {
        // A pointer equal to the image's end passes here, but the next test then allows it a
        // length of 0 only.
        if (parsed->data && (parsed->data < image.data() || parsed->data > image.data() + size))
            fuzz::fail("sample data outside the image");
        // Measured from the sample's start: in a 100-byte image with data at offset 44, at most 56
        // bytes may be claimed.
        if (parsed->data && parsed->data_length > size_t(image.data() + size - parsed->data))
            fuzz::fail("sample data longer than the image");
        // Freed while the image is still alive, since the sample's data points into it.
        WAV_free_sample(&parsed);
    }

    fuzz::write_file("sound\\fuzz.wav", data, size);
    WavSample* loaded = WAV_load_sample("sound\\", "fuzz.wav");
    if (loaded) {
        if (loaded->bytes_held > loaded->allocated) fuzz::fail("more bytes held than room");
        WAV_free_sample(&loaded);
    }
    int32_t channels = 0, rate = 0, bits = 0;
    uint32_t length = 0;
    FileHandle stream = WAV_open_stream("sound\\", "fuzz.wav", &channels, &rate, &bits, &length);
    // A refused file gives INVALID_FILE_HANDLE, and only a real handle is closed.
    if (stream != INVALID_FILE_HANDLE) file_close(stream);
    return 0;
}
