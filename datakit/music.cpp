// The front end's music: four tracks per era and one more for the last era, synthesised as small
// band pieces (bass, chords, a melody over the chords, drums) whose sound follows the era:
// a clarinet over brushes for 1932, a saxophone shuffle for 1950, an organ combo for 1968 and a
// synthesiser band for 1997. 8-bit unsigned mono at 22,050 Hz, so the stream's padding is silence.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "datakit/kit.h"
#include "datakit/sound_synth.h"

namespace kit {
namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double RATE = KIT_SOUND_RATE;
// Must stay a power of two: wave_sine wraps its index with TABLE - 1 as a mask.
constexpr int TABLE = 4096;

struct Tables {
    std::vector<double> sine = std::vector<double>(TABLE);
    Tables() {
        for (int i = 0; i < TABLE; ++i) sine[size_t(i)] = std::sin(2 * PI * i / TABLE);
    }
};
// Built on the first call. Initialisation of a local static is thread-safe, which matters because
// the workers in write_music can get here at the same moment; afterwards the table is only read.
const Tables& tables() {
    static const Tables t;
    return t;
}

// Phase is in cycles, not radians, and the mask drops whole cycles: 1.25 gives 5120, masked to
// 1024, the sine's peak. The scaled phase must fit an int, which holds up to about 524,000 cycles.
inline double wave_sine(double phase) { return tables().sine[size_t(int(phase * TABLE) & (TABLE - 1))]; }

// Equal temperament around A = 440 Hz at note 69; 12 more doubles it, so 81 gives 880.
double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

enum Timbre { CLARINET, SAX, ORGAN, SYNTH, BASS, PAD, PIANO };

// One note of an instrument, added into the mix.
void render_note(std::vector<double>& mix, double start_s, double length_s, double note, double gain, Timbre timbre) {
    const double hz = midi_hz(note);
    // start_s must not be negative, since it is converted to an unsigned index.
    const size_t start = size_t(start_s * RATE);
    // The note sounds this much longer than length_s while it dies away. The loop also stops at
    // the end of the mix, so a late note is cut short rather than written past it.
    const double release = timbre == PAD ? 0.25 : 0.08;
    const size_t len = size_t((length_s + release) * RATE);
    // Decays kept as running products: one multiplication a sample.
    const double rate_bass = std::exp(-3.0 / RATE), rate_piano = std::exp(-2.5 / RATE),
                 rate_body = std::exp(-4.0 / RATE);
    // Used by PIANO alone: its upper harmonics fade faster than the fundamental, so the tone grows
    // duller as it rings.
    const double rate_h2 = std::exp(-6.0 / RATE), rate_h3 = std::exp(-9.0 / RATE);
    double decay = 1.0, h2 = 1.0, h3 = 1.0;
    double phase = 0;
    for (size_t i = 0; i < len && start + i < mix.size(); ++i) {
        const double t = double(i) / RATE;
        double env;
        switch (timbre) {
            case BASS:
                env = decay;
                decay *= rate_bass;
                break;
            case PIANO:
                env = decay;
                decay *= rate_piano;
                break;
            case PAD: env = std::min(1.0, t / 0.15); break;
            default:
                // A 30 ms attack, then a slow settling from full level towards 85 percent for as
                // long as the note is held.
                env = std::min(1.0, t / 0.03) * (0.85 + 0.15 * decay);
                decay *= rate_body;
                break;
        }
        // Linear release: with 0.08 s of it, a note is at half its level 0.04 s after length_s.
        if (t > length_s) env *= std::max(0.0, 1.0 - (t - length_s) / release);
        // BASS and PIANO start at full level, so without this 4 ms ramp they would click.
        if (t < 0.004) env *= t / 0.004;
        // Vibrato of 0.4 percent at 5.5 Hz, starting after 0.2 s so that short notes stay steady.
        const double vib = (timbre == SAX || timbre == SYNTH || timbre == CLARINET) && t > 0.2
                               ? 1.0 + 0.004 * wave_sine(5.5 * t)
                               : 1.0;
        // Phase is summed sample by sample because the frequency varies; computing it from t and
        // the current frequency would make the wave jump.
        phase += hz * vib / RATE;
        double v;
        switch (timbre) {
            case CLARINET:  // odd harmonics
                v = wave_sine(phase) + 0.33 * wave_sine(3 * phase) + 0.15 * wave_sine(5 * phase);
                break;
            case SAX:
                v = wave_sine(phase) + 0.5 * wave_sine(2 * phase) + 0.3 * wave_sine(3 * phase) +
                    0.12 * wave_sine(4 * phase);
                break;
            case ORGAN:
                v = wave_sine(phase) + 0.6 * wave_sine(2 * phase) + 0.4 * wave_sine(3 * phase) +
                    0.25 * wave_sine(4 * phase) + 0.15 * wave_sine(6 * phase);
                break;
            case SYNTH: {
                // A second voice 0.6 percent sharp beats against the first, about 2.6 times a
                // second at 440 Hz.
                double detune = wave_sine(phase * 1.006);
                v = wave_sine(phase) + 0.5 * wave_sine(2 * phase) + 0.25 * wave_sine(3 * phase) + 0.6 * detune;
                break;
            }
            case BASS: v = wave_sine(phase) + 0.25 * wave_sine(2 * phase); break;
            case PIANO:
                v = wave_sine(phase) + 0.4 * wave_sine(2 * phase) * h2 + 0.2 * wave_sine(3 * phase) * h3;
                h2 *= rate_h2;
                h3 *= rate_h3;
                break;
            default: v = wave_sine(phase) + 0.3 * wave_sine(2 * phase); break;  // PAD
        }
        // Added, not stored, so overlapping notes mix. The sum may pass 1.0 until compose
        // normalises it.
        mix[start + i] += gain * env * v;
    }
}

enum Drum { KICK, SNARE, HAT, BRUSH };

// All hits draw from the same noise source, one value per sample even for KICK, which ignores it.
// Adding, dropping or reordering hits therefore changes the noise in the later ones.
void render_drum(std::vector<double>& mix, double start_s, Drum drum, double gain, Noise& noise) {
    const size_t start = size_t(start_s * RATE);
    const double length = drum == KICK ? 0.25 : drum == SNARE ? 0.18 : drum == HAT ? 0.05 : 0.15;
    const size_t len = size_t(length * RATE);
    double phase = 0, lp = 0, hp_prev = 0, hp = 0;
    for (size_t i = 0; i < len && start + i < mix.size(); ++i) {
        const double t = double(i) / RATE;
        const double n = noise.next();
        double v = 0;
        switch (drum) {
            case KICK:
                // The pitch drops from 140 Hz towards 50 Hz, which gives the thump.
                phase += (50 + 90 * std::exp(-t * 30)) / RATE;
                v = wave_sine(phase) * std::exp(-t * 14);
                break;
            case SNARE:
                lp += 0.5 * (n - lp);
                // The phase advances inside the call, adding a 190 Hz tone to the smoothed noise.
                v = (0.7 * lp + 0.3 * wave_sine(phase += 190 / RATE)) * std::exp(-t * 22);
                break;
            case HAT:
                // A high-pass filter: it follows the change between noise samples, leaving mostly
                // hiss.
                hp = 0.6 * (hp + n - hp_prev);
                hp_prev = n;
                v = hp * std::exp(-t * 70);
                break;
            case BRUSH:
                lp += 0.2 * (n - lp);
                // Half a sine over the whole length, so the stroke swells from silence and returns
                // to it.
                v = lp * std::sin(PI * t / length);
                break;
        }
        mix[start + i] += gain * v;
    }
}

struct Style {
    Timbre lead;
    Timbre comp;
    double bpm;
    bool swing;
    bool brushes;  // else a kit
    int root;      // MIDI note of the key
};

// Chord progressions as scale degrees (0 = the key's first degree) of a major key.
const int PROGRESSIONS[][4] = {
    {0, 5, 3, 4},  // I vi IV V
    {0, 3, 4, 3},  // I IV V IV
    {1, 4, 0, 0},  // ii V I I
    {5, 3, 0, 4},  // vi IV I V
    {0, 2, 3, 4},  // I iii IV V
};
const int MAJOR[] = {0, 2, 4, 5, 7, 9, 11};

// Degrees past 6 continue into the next octave: root 60 and degree 9 give 60 + 12 + 4 = 76.
// Degrees must not be negative.
int degree_note(int root, int degree) { return root + 12 * (degree / 7) + MAJOR[degree % 7]; }

// Lays out one second of lead-in, as many whole bars as fit, then a closing chord. At 120 bpm a
// bar lasts 2 s, so 40 seconds hold 19 bars and the chord starts at 39. The seed settles the
// progressions and the melody.
std::vector<double> compose(const Style& style, uint32_t seed, double seconds) {
    std::vector<double> mix(size_t(seconds * RATE), 0.0);
    Noise noise(seed);
    uint32_t rng = seed * 2654435761u + 1;
    auto rand_int = [&](int n) {
        // Takes the high bits, because the low bits of such a generator repeat in short cycles.
        // The result is 0 to n - 1, and each call moves the sequence on, so call order matters.
        rng = rng * 1103515245u + 12345u;
        return int((rng >> 16) % uint32_t(n));
    };
    const double beat = 60.0 / style.bpm;
    const double bar = 4 * beat;
    const int bars = int((seconds - 2.0) / bar);
    // The 5 must match the number of rows in PROGRESSIONS. Both parts may draw the same row.
    const int* prog_a = PROGRESSIONS[rand_int(5)];
    const int* prog_b = PROGRESSIONS[rand_int(5)];
    int melody_degree = 7 + 2 * rand_int(3);  // around the octave above the root

    for (int b = 0; b < bars; ++b) {
        const double t0 = 1.0 + b * bar;
        // Eight bars of one progression alternate with eight of the other, each looping its four
        // chords twice.
        const bool part_b = (b / 8) % 2 == 1;
        const int chord = (part_b ? prog_b : prog_a)[b & 3];
        // Every other scale step makes a triad: chord 5 on root 60 gives 69, 72 and 76, A minor.
        const int c0 = degree_note(style.root, chord), c1 = degree_note(style.root, chord + 2),
                  c2 = degree_note(style.root, chord + 4);
        // Bass: root and fifth, walking on the last beat.
        for (int k = 0; k < 4; ++k) {
            // Two octaves below the chord. For chord 0 on root 60 the four beats are 36, 43, 36,
            // 38, the last one replaced by the next scale step.
            int note = (k % 2 == 0) ? c0 - 24 : c2 - 24;
            if (k == 3) note = degree_note(style.root, chord + 1) - 24;
            render_note(mix, t0 + k * beat, beat * 0.9, note, 0.32, BASS);
        }
        // Chords: held pads or off-beat stabs.
        if (style.comp == PAD || style.comp == ORGAN) {
            for (int n : {c0, c1, c2}) render_note(mix, t0, bar * 0.95, n, 0.07, style.comp);
        } else {
            for (int k = 0; k < 4; ++k) {
                double at = t0 + k * beat + (style.swing ? beat * 0.66 : beat * 0.5);
                for (int n : {c0, c1, c2}) render_note(mix, at, beat * 0.3, n, 0.06, style.comp);
            }
        }
        // Melody: a walk over the scale that leans on the chord's notes; rests now and then.
        double at = t0;
        // The small margin keeps rounding errors from adding a sliver of a note at the bar line.
        while (at < t0 + bar - 1e-6) {
            double len = beat * (rand_int(3) == 0 ? 1.0 : 0.5);
            // A short note on the beat takes 0.66 of it and one off the beat 0.34, so a long-short
            // pair fills the beat.
            if (style.swing && len < beat) len = (std::fmod(at - t0, beat) < 1e-6) ? beat * 0.66 : beat * 0.34;
            if (at + len > t0 + bar) len = t0 + bar - at;
            int step = rand_int(5) - 2;
            // Carried over from bar to bar. Rests move it too, and snapping to a chord note below
            // does not alter it.
            melody_degree = std::clamp(melody_degree + step, 5, 14);
            bool on_beat = std::fmod(at - t0, beat) < 1e-6;
            int note = degree_note(style.root, melody_degree);
            if (on_beat) {
                // Move to the nearest chord note on the beat.
                int best = note;
                for (int cn : {c0, c1, c2, c0 + 12, c1 + 12, c2 + 12}) {
                    // While best is still note its distance is zero and nothing could beat it, so
                    // the next candidate is taken regardless.
                    if (std::abs(cn - note) < std::abs(best - note) || best == note) best = cn;
                }
                // Only a near chord note wins: over chord 0 on root 60, 74 moves to 72, but a note
                // three or more semitones away stays.
                if (std::abs(best - note) <= 2) note = best;
            }
            // Part A rests about one time in six. Part B never rests and, because the test stops
            // early, draws no random number here.
            if (part_b || rand_int(6) != 0) render_note(mix, at, len * 0.92, note + 12, 0.16, style.lead);
            at += len;
        }
        // Drums.
        for (int k = 0; k < 4; ++k) {
            double bt = t0 + k * beat;
            if (style.brushes) {
                render_drum(mix, bt, BRUSH, 0.10, noise);
                if (k % 2 == 1) render_drum(mix, bt, SNARE, 0.06, noise);
            } else {
                if (k % 2 == 0) render_drum(mix, bt, KICK, 0.5, noise);
                if (k % 2 == 1) render_drum(mix, bt, SNARE, 0.22, noise);
                render_drum(mix, bt, HAT, 0.12, noise);
                render_drum(mix, bt + (style.swing ? beat * 0.66 : beat * 0.5), HAT, 0.08, noise);
            }
        }
    }
    // Final chord, then fade in and out.
    const double end = 1.0 + bars * bar;
    render_note(mix, end, 1.0, degree_note(style.root, 0) - 24, 0.3, BASS);
    // Only PAD keeps its own sound for the closing chord; an ORGAN band ends on PIANO.
    for (int d : {0, 2, 4})
        render_note(mix, end, 1.0, degree_note(style.root, d), 0.07, style.comp == PAD ? PAD : PIANO);
    // Takes both ends of the mix to zero over 50 ms, which also hides a closing chord cut off by
    // the end of the buffer.
    const size_t fade = size_t(0.05 * RATE);
    for (size_t i = 0; i < fade && i < mix.size(); ++i) {
        mix[i] *= double(i) / fade;
        mix[mix.size() - 1 - i] *= double(i) / fade;
    }
    normalise(mix, 0.75);
    return mix;
}

// Synthesises all the tracks in memory before writing any. The first failed write ends the step,
// leaving the files before it in place.
bool write_music(const Context& ctx) {
    struct Track {
        const char* name;
        Style style;
    } const tracks[] = {
        {"30s_1.wav", {CLARINET, PIANO, 112, true, true, 58}}, {"30s_2.wav", {CLARINET, PIANO, 96, true, true, 53}},
        {"30s_3.wav", {CLARINET, PIANO, 126, true, true, 55}}, {"30s_4.wav", {CLARINET, PIANO, 104, true, true, 60}},
        {"50s_1.wav", {SAX, PIANO, 138, true, false, 55}},     {"50s_2.wav", {SAX, PIANO, 120, true, false, 57}},
        {"50s_3.wav", {SAX, PIANO, 146, true, false, 52}},     {"50s_4.wav", {SAX, PIANO, 128, false, false, 58}},
        {"60s_1.wav", {ORGAN, ORGAN, 118, false, false, 57}},  {"60s_2.wav", {ORGAN, ORGAN, 108, false, false, 55}},
        {"60s_3.wav", {ORGAN, ORGAN, 124, false, false, 60}},  {"60s_4.wav", {ORGAN, ORGAN, 100, false, false, 53}},
        {"90s_1.wav", {SYNTH, PAD, 100, false, false, 57}},    {"90s_2.wav", {SYNTH, PAD, 92, false, false, 52}},
        {"90s_3.wav", {SYNTH, PAD, 110, false, false, 55}},    {"90s_4.wav", {SYNTH, PAD, 96, false, false, 59}},
        {"90global.wav", {SYNTH, PAD, 104, false, false, 60}},
    };
    constexpr size_t COUNT = sizeof tracks / sizeof tracks[0];
    // Each track adds its position in the table to this, so reordering the rows changes the tunes.
    const uint32_t seed = ctx.seed * 31u + 7u;
    // Sized before any thread starts: each worker fills its own element, so no lock is needed and
    // nothing moves.
    std::vector<std::vector<uint8_t>> images(COUNT);
    // Four tracks at a time.
    for (size_t first = 0; first < COUNT; first += 4) {
        std::vector<std::thread> workers;
        for (size_t i = first; i < std::min(COUNT, first + 4); ++i) {
            // i is copied because the loop goes on changing it while the thread runs; the rest can
            // be references, as they outlive the join.
            workers.emplace_back([&, i] {
                images[i] = wav_image(1, KIT_SOUND_RATE, 8, pcm_u8(compose(tracks[i].style, seed + uint32_t(i), 40.0)));
            });
        }
        // Needed before the vector goes out of scope: destroying a thread that has not been joined
        // ends the program.
        for (std::thread& w : workers) w.join();
    }
    for (size_t i = 0; i < COUNT; ++i) {
        std::string name = std::string("front\\music\\") + tracks[i].name;
        if (!ctx.write(name, images[i])) {
            std::fprintf(stderr, "datakit: cannot write %s\n", name.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace
}  // namespace kit

KIT_STEP("music", kit::write_music);
