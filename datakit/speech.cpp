/*
 * Turns a list of texts into short 8-bit sounds by running espeak-ng once per text and reading
 * back the WAV file it writes. speak_all keeps a few child processes going and matches each one
 * that ends to its request; decode_wav then extracts 16-bit samples and trim_to_u8 cuts, resamples
 * and narrows them. The files live in a temporary folder that is removed after the last child has
 * been dealt with. If the program cannot be run, the whole result is silence.
 */
#include "datakit/speech.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/bytes.h"
#include "platform/host/host.h"

namespace kit {
namespace {

constexpr int32_t OUT_RATE = 22050;
constexpr size_t MAX_RUNNING = 4;

std::vector<uint8_t> read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fifth of a second: 4410 samples at the midpoint 128.
std::vector<uint8_t> silence() { return std::vector<uint8_t>(OUT_RATE / 5, 128); }

// Children end in any order, so the request index travels with the process id and picks the output
// slot.
struct Running {
    int64_t pid;
    size_t index;
};

}  // namespace

bool decode_wav(const std::vector<uint8_t>& image, std::vector<int16_t>* samples, int32_t* rate) {
    if (image.size() < 12 || std::memcmp(image.data(), "RIFF", 4) != 0 ||
        std::memcmp(image.data() + 8, "WAVE", 4) != 0) {
        return false;
    }
    int32_t channels = 0, bits = 0;
    size_t pos = 12;
    while (pos + 8 <= image.size()) {
        const uint8_t* chunk = image.data() + pos;
        size_t size = le_get_u32(chunk + 4);
        size_t body = pos + 8;
        size_t avail = image.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && avail >= 16) {
            if (le_get_u16(chunk + 8) != 1) return false;
            channels = le_get_u16(chunk + 10);
            *rate = int32_t(le_get_u32(chunk + 12));
            bits = le_get_u16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data chunk that comes before a usable fmt chunk fails here, because channels is
            // still 0.
            if (channels < 1 || (bits != 8 && bits != 16) || *rate <= 0) return false;
            // A stream written without knowing its length may claim more than it holds.
            size = std::min(size, avail);
            size_t frame = size_t(channels) * size_t(bits / 8);
            samples->clear();
            // Steps by whole frames and reads just the first sample of each, which is channel 0; a
            // 16-bit stereo frame is 4 bytes. A partial frame at the end is dropped.
            for (size_t at = body; at + frame <= body + size; at += frame) {
                samples->push_back(bits == 16 ? int16_t(le_get_u16(image.data() + at))
                                              : int16_t((image[at] - 128) << 8));
            }
            return true;
        }
        // Chunks are padded to an even length, and the pad byte is not counted in size: a 5-byte
        // body advances pos by 6 beyond its start.
        pos = body + size + (size & 1);
    }
    return false;
}

std::vector<uint8_t> trim_to_u8(const std::vector<int16_t>& samples, int32_t rate) {
    const int threshold = 400;
    size_t first = 0, last = samples.size();
    while (first < samples.size() && std::abs(samples[first]) < threshold) ++first;
    while (last > first && std::abs(samples[last - 1]) < threshold) --last;
    if (first >= last) return silence();
    // The min keeps the unsigned subtraction from wrapping when the sound starts at once.
    first -= std::min(first, size_t(rate / 100));               // 10 ms before
    last = std::min(samples.size(), last + size_t(rate / 25));  // 40 ms after
    // Input samples per output sample: 2.0 for a 44100 Hz source, so 1000 kept samples give 500.
    const double step = double(rate) / OUT_RATE;
    const size_t out_len = size_t(double(last - first) / step);
    std::vector<uint8_t> out(out_len);
    for (size_t i = 0; i < out_len; ++i) {
        double src = double(first) + double(i) * step;
        size_t k = size_t(src);
        double t = src - double(k);
        double a = samples[k];
        double b = k + 1 < last ? samples[k + 1] : a;
        double v = a + (b - a) * t;
        // The loudest positive sample, 32767, rounds to 128 and would reach 256, hence the clamp.
        out[i] = uint8_t(std::clamp(int(std::lround(v / 256.0)) + 128, 0, 255));
    }
    return out;
}

std::vector<std::vector<uint8_t>> speak_all(const std::vector<SpeechRequest>& requests, bool* spoken) {
    std::vector<std::vector<uint8_t>> out(requests.size());
    *spoken = false;
    std::string tmpl = (std::filesystem::temp_directory_path() / "gm98-speech-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> dir_buf(tmpl.begin(), tmpl.end());
    dir_buf.push_back(0);
    if (!::mkdtemp(dir_buf.data())) {
        std::fprintf(stderr, "datakit: cannot make a temporary folder for speech; words are silent\n");
        for (auto& s : out) s = silence();
        return out;
    }
    const std::filesystem::path dir = dir_buf.data();
    auto wav_of = [&](size_t i) { return dir / ("w" + std::to_string(i) + ".wav"); };

    bool missing = false;
    size_t next = 0;
    std::vector<Running> running;
    auto finish = [&](const Running& r, int32_t exit_code) {
        std::vector<int16_t> samples;
        int32_t rate = 0;
        // 127 is the usual exit code for a command that could not be found; setting missing stops
        // further starts.
        if (exit_code == 127) missing = true;
        if (exit_code == 0 && decode_wav(read_file(wav_of(r.index)), &samples, &rate)) {
            out[r.index] = trim_to_u8(samples, rate);
        } else {
            out[r.index] = silence();
            if (!missing) std::fprintf(stderr, "datakit: espeak-ng failed on \"%s\"\n", requests[r.index].text.c_str());
        }
    };
    // Once missing is set nothing new starts, but the loop goes on until the running children have
    // been collected.
    while ((next < requests.size() && !missing) || !running.empty()) {
        while (next < requests.size() && !missing && running.size() < MAX_RUNNING) {
            const SpeechRequest& rq = requests[next];
            std::string pitch = std::to_string(rq.pitch), speed = std::to_string(rq.speed);
            std::string file = wav_of(next).string();
            int64_t pid =
                host::process_start({"espeak-ng", "-v", "en-us", "-p", pitch, "-s", speed, "-w", file, rq.text});
            if (pid < 0) {
                missing = true;
                break;
            }
            running.push_back({pid, next});
            ++next;
        }
        if (running.empty()) break;
        // Whichever of ours ends first frees its place (the kit starts no other children).
        int32_t exit_code = -1;
        int64_t done = host::process_wait_any(&exit_code);
        auto it = std::find_if(running.begin(), running.end(), [done](const Running& r) { return r.pid == done; });
        if (done < 0) it = running.begin();  // no child left to wait for: give up on the oldest
        if (it == running.end()) continue;
        Running r = *it;
        running.erase(it);
        finish(r, done < 0 ? -1 : exit_code);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (missing) {
        std::fprintf(stderr,
                     "datakit: espeak-ng could not be run (install it with scripts/install-deps.sh); "
                     "the commentary words are written as silence\n");
        // Sounds already decoded are overwritten too, in agreement with *spoken being false.
        for (auto& s : out) s = silence();
        return out;
    }
    *spoken = true;
    return out;
}

}  // namespace kit
