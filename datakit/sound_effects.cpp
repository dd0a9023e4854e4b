// The match's and the front end's sound effects, synthesised: the referee's whistle, hits and
// grunts, the snap, the quarterback's calls, the crowd as a seamless loop, and the front end's
// menu sounds. All are 8-bit unsigned mono at 22,050 Hz in canonical WAV files.
#include <cmath>
#include <iterator>
#include <cstdio>
#include <string>
#include <vector>

#include "datakit/kit.h"
#include "datakit/sound_synth.h"
#include "datakit/speech.h"

namespace kit {
namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double RATE = KIT_SOUND_RATE;

std::vector<double> make(double seconds) { return std::vector<double>(size_t(seconds * RATE), 0.0); }

bool save(const Context& ctx, const std::string& name, std::vector<double> s, double peak = 0.8) {
    normalise(s, peak);
    if (!ctx.write(name, wav_image(1, KIT_SOUND_RATE, 8, pcm_u8(s)))) {
        std::fprintf(stderr, "datakit: cannot write %s\n", name.c_str());
        return false;
    }
    return true;
}

// A pea whistle: a high tone warbled by the pea, with a breathy edge.
std::vector<double> whistle(uint32_t seed) {
    auto s = make(0.7);
    Noise n(seed);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = i / RATE;
        double f = 2900 + 120 * std::sin(2 * PI * 28 * t);
        phase += 2 * PI * f / RATE;
        double warble = 0.75 + 0.25 * std::sin(2 * PI * 28 * t);
        double env = std::min(1.0, t / 0.02) * std::min(1.0, (0.7 - t) / 0.08);
        s[i] = env * (warble * std::sin(phase) + 0.08 * n.next());
    }
    return s;
}

// A body hit: a low thump under a short burst of filtered noise.
std::vector<double> hit(uint32_t seed, double thump_hz, double decay, double crack) {
    auto s = make(0.45);
    Noise n(seed);
    double lp = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = i / RATE;
        lp += 0.25 * (n.next() - lp);
        double body = std::sin(2 * PI * thump_hz * t * (1.0 - 0.5 * t)) * envelope(t, 0.003, decay);
        s[i] = body + crack * lp * envelope(t, 0.001, decay * 0.4);
    }
    return s;
}

// A voiced sound: a buzzing glottal pulse train through two resonances, with a pitch glide.
std::vector<double> voice(uint32_t seed, double seconds, double f0_start, double f0_end, double formant1,
                          double formant2, double breath) {
    auto s = make(seconds);
    Noise n(seed);
    double phase = 0;
    // Two-pole resonators.
    auto coeffs = [](double f, double bw, double* a1, double* a2) {
        double r = std::exp(-PI * bw / RATE);
        *a1 = 2 * r * std::cos(2 * PI * f / RATE);
        *a2 = -r * r;
    };
    double a1, a2, b1, b2;
    coeffs(formant1, 90, &a1, &a2);
    coeffs(formant2, 120, &b1, &b2);
    double y1 = 0, y2 = 0, z1 = 0, z2 = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = i / RATE;
        double f0 = f0_start + (f0_end - f0_start) * (t / seconds);
        phase += f0 / RATE;
        if (phase >= 1) phase -= 1;
        double src = (1.0 - 2.0 * phase) + breath * n.next();
        double y = src + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        double z = src + b1 * z1 + b2 * z2;
        z2 = z1;
        z1 = z;
        double env = std::min(1.0, t / 0.015) * std::min(1.0, (seconds - t) / 0.05);
        s[i] = env * (y + 0.6 * z);
    }
    return s;
}

// A bark of the quarterback: a consonant burst then a vowel.
std::vector<double> call(uint32_t seed, double seconds, double f0, double formant1, double formant2) {
    auto v = voice(seed, seconds, f0 * 1.15, f0 * 0.85, formant1, formant2, 0.15);
    Noise n(seed + 7);
    size_t burst = size_t(0.04 * RATE);
    double peak = 0;
    for (double x : v) peak = std::max(peak, std::fabs(x));
    for (size_t i = 0; i < burst && i < v.size(); ++i) v[i] = v[i] * (double(i) / burst) + peak * 0.5 * n.next();
    return v;
}

// The crowd: many voices murmuring, as band-limited noise whose loudness swells slowly. Every
// slow movement completes whole cycles over the loop and the noise is cross-faded round the
// join, so the loop has no seam.
std::vector<double> crowd(uint32_t seed) {
    const double seconds = 6.0;
    const size_t len = size_t(seconds * RATE);
    const size_t fade = size_t(0.5 * RATE);
    std::vector<double> raw(len + fade);
    Noise n(seed);
    double lp1 = 0, lp2 = 0, hp = 0, prev = 0;
    for (double& x : raw) {
        double w = n.next();
        lp1 += 0.35 * (w - lp1);
        lp2 += 0.35 * (lp1 - lp2);
        hp = 0.995 * (hp + lp2 - prev);
        prev = lp2;
        x = hp;
    }
    std::vector<double> s(len);
    for (size_t i = 0; i < len; ++i) {
        double v = raw[i];
        if (i < fade) {
            double a = double(i) / fade;
            v = a * raw[i] + (1 - a) * raw[len + i];
        }
        double t = i / RATE;
        double swell = 0.75 + 0.15 * std::sin(2 * PI * t / seconds) + 0.1 * std::sin(2 * PI * 3 * t / seconds + 1.0);
        s[i] = v * swell;
    }
    return s;
}

// A menu sound: a short tone sweep with a soft bell decay.
std::vector<double> blip(double f_start, double f_end, double seconds, double bell) {
    auto s = make(seconds);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = i / RATE;
        double f = f_start + (f_end - f_start) * (t / seconds);
        phase += 2 * PI * f / RATE;
        double env = std::min(1.0, t / 0.004) * std::exp(-t / (seconds * 0.35));
        s[i] = env * (std::sin(phase) + bell * std::sin(2.0 * phase) * 0.5);
    }
    return s;
}

bool write_effects(const Context& ctx) {
    const uint32_t seed = ctx.seed;
    bool ok = true;
    // The quarterback's calls are spoken; without the speaker they are barks of our own.
    struct Call {
        const char* name;
        const char* text;
        double seconds, f0, formant1, formant2;
    } const calls[] = {
        {"samples\\hut.wav", "hut!", 0.28, 140, 700, 1200},
        {"samples\\set.wav", "set!", 0.30, 150, 550, 1800},
        {"samples\\hike.wav", "hike!", 0.40, 135, 650, 2000},
        {"samples\\fbqbred.wav", "red, forty two!", 0.35, 145, 500, 1700},
        {"samples\\fbqbgrn.wav", "green, nineteen!", 0.40, 140, 450, 2100},
        {"samples\\fbqbblue.wav", "blue, eighty!", 0.38, 150, 350, 900},
        {"samples\\fbqbblck.wav", "black, thirty one!", 0.36, 138, 750, 1150},
    };
    std::vector<SpeechRequest> requests;
    for (const Call& c : calls) requests.push_back({c.text, 35, 190});
    bool spoken = false;
    auto voices = speak_all(requests, &spoken);
    for (size_t i = 0; i < std::size(calls); ++i) {
        const Call& c = calls[i];
        if (spoken) {
            ok &= ctx.write(match_file(c.name), wav_image(1, KIT_SOUND_RATE, 8, voices[i]));
        } else {
            ok &= save(ctx, match_file(c.name), call(seed + 1 + uint32_t(i), c.seconds, c.f0, c.formant1, c.formant2));
        }
    }
    ok &= save(ctx, match_file("samples\\crowd.wav"), crowd(seed + 8), 0.6);
    ok &= save(ctx, match_file("samples\\lnwhist.wav"), whistle(seed + 9));
    ok &= save(ctx, match_file("samples\\newline2.wav"), hit(seed + 10, 180, 0.03, 1.2), 0.7);
    ok &= save(ctx, match_file("samples\\grunt10.wav"), voice(seed + 11, 0.30, 120, 85, 500, 1100, 0.4));
    ok &= save(ctx, match_file("samples\\grunt12.wav"), voice(seed + 12, 0.25, 105, 80, 600, 1000, 0.5));
    ok &= save(ctx, match_file("samples\\ltackle1.wav"), hit(seed + 13, 70, 0.09, 0.9));
    ok &= save(ctx, match_file("samples\\medhit1.wav"), hit(seed + 14, 90, 0.06, 0.7));
    ok &= save(ctx, match_file("samples\\medhit2.wav"), hit(seed + 15, 110, 0.05, 0.8));

    struct Blip {
        const char* name;
        double f0, f1, seconds, bell;
    } const blips[] = {
        {"front\\sound\\defs051.wav", 880, 1320, 0.12, 0.3},  {"front\\sound\\defs052.wav", 1320, 880, 0.12, 0.3},
        {"front\\sound\\defs011.wav", 660, 660, 0.08, 0.5},   {"front\\sound\\defs012.wav", 990, 990, 0.08, 0.5},
        {"front\\sound\\defs02.wav", 440, 880, 0.25, 0.2},    {"front\\sound\\defs03a.wav", 523, 784, 0.35, 0.6},
        {"front\\sound\\defs053.wav", 1175, 1568, 0.10, 0.3}, {"front\\sound\\defs054.wav", 1568, 1175, 0.10, 0.3},
        {"front\\sound\\defs055.wav", 330, 220, 0.30, 0.1},   {"front\\sound\\defs056.wav", 784, 1047, 0.18, 0.4},
        {"front\\sound\\defs06a.wav", 262, 523, 0.45, 0.7},
    };
    for (const Blip& b : blips) ok &= save(ctx, b.name, blip(b.f0, b.f1, b.seconds, b.bell), 0.7);
    return ok;
}

}  // namespace
}  // namespace kit

KIT_STEP("sound_effects", kit::write_effects);
