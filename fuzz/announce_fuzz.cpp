// The announcer's phrase text: tokens of words, numbers, optional groups and silences built
// into the phrase buffer from stand-in recordings.
#include <cstring>
#include <vector>

#include "Game/sndlib/announce.h"
#include "fuzz/fuzz_common.h"

namespace {

// Every word is a recording of a length taken from its name; names starting with 'x' are
// missing.
uint32_t read_word(char* name, void* destination, uint32_t room) {
    size_t length = std::strlen(name);
    if (length > 0 && name[0] == 'x') return ANN_READ_FAILED;
    uint32_t bytes = uint32_t(length) * 997u;
    if (bytes > room) return 0;
    std::memset(destination, int(length), bytes);
    return bytes;
}

int32_t fixed_rand() {
    static uint32_t state = 1;
    state = state * 1103515245u + 12345u;
    return int32_t((state >> 16) & 0x7fff);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    static Announcer ann;
    static const bool ready = [] {
        ANN_set_rand(fixed_rand);
        return ANN_init(&ann, read_word, 3, 4) == 1;
    }();
    if (!ready) fuzz::fail("no announcer");
    ANN_reset_group_skip();
    // The text ends where the input ends; the announcer may write into it.
    std::vector<char> text(data, data + size);
    text.push_back(0);
    ANN_build_phrase(&ann, text.data());
    if (ann.write_pos > ANN_PHRASE_BYTES) fuzz::fail("phrase past its buffer");
    return 0;
}
