/*
 * Holds the one mixer and, unless offline mode is set, the SDL output device that pulls samples
 * from it. Opening builds the mixer before the device, because the callback receives it as
 * userdata; closing goes the other way, so no callback still runs when the mixer is deleted. With
 * no device open, locking and unlocking do nothing.
 */
#include "platform/host/audio.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace host {
namespace {

Mixer* g_mixer = nullptr;
SDL_AudioDeviceID g_device = 0;
bool g_offline = false;
bool g_sdl_audio_started = false;

void SDLCALL audio_callback(void* userdata, Uint8* stream, int len) {
    auto* mixer = static_cast<Mixer*>(userdata);
    // A stereo frame is two 16-bit samples, 4 bytes, so a len of 4096 asks for 1024 frames.
    mixer->mix(reinterpret_cast<int16_t*>(stream), uint32_t(len) / 4u);
}

}  // namespace

Mixer* audio_open() {
    if (g_mixer) return g_mixer;
    auto* mixer = new Mixer(AUDIO_RATE);
    if (!g_offline) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::fprintf(stderr, "audio: %s\n", SDL_GetError());
            delete mixer;
            return nullptr;
        }
        g_sdl_audio_started = true;
        SDL_AudioSpec want{};
        want.freq = AUDIO_RATE;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = audio_callback;
        want.userdata = mixer;
        SDL_AudioSpec have{};
        // The last 0 allows no format changes: SDL converts for the hardware, and the callback
        // gets what was asked for.
        g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (g_device == 0) {
            std::fprintf(stderr, "audio: %s\n", SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            g_sdl_audio_started = false;
            delete mixer;
            return nullptr;
        }
        // SDL opens a device paused; callbacks begin only after this call.
        SDL_PauseAudioDevice(g_device, 0);
    }
    g_mixer = mixer;
    return g_mixer;
}

void audio_close() {
    if (g_device != 0) {
        SDL_CloseAudioDevice(g_device);  // waits for the callback to finish
        g_device = 0;
    }
    if (g_sdl_audio_started) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_sdl_audio_started = false;
    }
    delete g_mixer;
    g_mixer = nullptr;
}

Mixer* audio_mixer() { return g_mixer; }

void audio_set_offline(bool offline) { g_offline = offline; }

bool audio_device_live() {
    if (g_device == 0) return false;
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver && std::strcmp(driver, "dummy") != 0;
}

void audio_lock() {
    if (g_device != 0) SDL_LockAudioDevice(g_device);
}

void audio_unlock() {
    if (g_device != 0) SDL_UnlockAudioDevice(g_device);
}

}  // namespace host
