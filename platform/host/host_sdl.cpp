// The SDL backend: one full-screen desktop window, the picture scaled with its aspect kept
// (letterboxed), presented through a streaming texture with vsync.
#include <SDL.h>

#include <time.h>

#include <cstdio>

#include "platform/host/host_backend.h"

namespace host {
namespace {

SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_texture = nullptr;
int32_t g_tex_w = 0;
int32_t g_tex_h = 0;

// One SDL event as the game sees it; Event::none for the ones it does not care about.
Event translate(const SDL_Event& e) {
    Event out;
    switch (e.type) {
        case SDL_QUIT: out.type = Event::close; break;
        case SDL_WINDOWEVENT:
            // Only a notice: whether the window is away is asked of the window itself, so no
            // order of these events can leave the game waiting for a window that is on screen.
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: out.type = Event::close; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: out.type = Event::hidden; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED: out.type = Event::shown; break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // By where the key sits, whatever the layout prints on it.
            out.vk = virtual_key_of_scancode(int32_t(e.key.keysym.scancode));
            if (out.vk != 0) {
                out.type = e.type == SDL_KEYDOWN ? Event::key_down : Event::key_up;
                out.repeat = e.key.repeat ? 1 : 0;
            }
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: out.type = Event::mouse; break;
        case SDL_TEXTINPUT:
            out.type = Event::typed;
            SDL_strlcpy(out.text, e.text.text, sizeof out.text);
            break;
        default: break;
    }
    return out;
}

void destroy_texture() {
    if (g_texture) SDL_DestroyTexture(g_texture);
    g_texture = nullptr;
    g_tex_w = g_tex_h = 0;
}

bool b_window_open(const char* title) {
    if (g_window) return true;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
        return false;
    }
    // At (0, 0) with the size of the primary screen, so that it covers the screen even where no
    // window manager makes it full screen.
    SDL_DisplayMode desktop{};
    int w = 640, h = 480;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
        w = desktop.w;
        h = desktop.h;
    }
    g_window = SDL_CreateWindow(title, 0, 0, w, h, SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!g_window) {
        std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
        return false;
    }
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StopTextInput();
    return true;
}

void b_video_release() {
    destroy_texture();
    if (g_renderer) SDL_DestroyRenderer(g_renderer);
    g_renderer = nullptr;
}

void b_window_close() {
    b_video_release();
    if (g_window) SDL_DestroyWindow(g_window);
    g_window = nullptr;
    SDL_ShowCursor(SDL_ENABLE);
    // The next window starts the video afresh, on the display the environment names then.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool b_window_is_open() { return g_window != nullptr; }
// Away only while really minimised: a window that is merely not yet mapped, or that is re-made
// under a new renderer, shows its picture as soon as it is there, with or without a window
// manager.
bool b_window_is_hidden() {
    if (!g_window) return false;
    SDL_PumpEvents();
    return (SDL_GetWindowFlags(g_window) & SDL_WINDOW_MINIMIZED) != 0;
}

bool b_video_set_mode(int32_t w, int32_t h) {
    if (!g_window) return false;
    if (!g_renderer) {
        g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!g_renderer) g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_SOFTWARE);
        if (!g_renderer) {
            std::fprintf(stderr, "SDL renderer: %s\n", SDL_GetError());
            return false;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    }
    if (g_texture && g_tex_w == w && g_tex_h == h) return true;
    destroy_texture();
    g_texture = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!g_texture || SDL_RenderSetLogicalSize(g_renderer, w, h) != 0) {
        std::fprintf(stderr, "SDL texture: %s\n", SDL_GetError());
        destroy_texture();
        return false;
    }
    g_tex_w = w;
    g_tex_h = h;
    return true;
}

bool b_video_ready() { return g_texture != nullptr; }

void b_video_show(const uint8_t* pixels, int32_t w, int32_t h, int32_t pitch, const uint32_t lut[256]) {
    if (!g_texture || w != g_tex_w || h != g_tex_h) {
        if (!b_video_set_mode(w, h)) return;
    }
    void* dst = nullptr;
    int dst_pitch = 0;
    if (SDL_LockTexture(g_texture, nullptr, &dst, &dst_pitch) != 0) return;
    video_convert(pixels, w, h, pitch, lut, static_cast<uint32_t*>(dst), dst_pitch / 4);
    SDL_UnlockTexture(g_texture);
    SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_renderer);
    SDL_RenderCopy(g_renderer, g_texture, nullptr, nullptr);
    SDL_RenderPresent(g_renderer);
}

void b_pump_started() {}

bool b_poll_event(Event* event) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        Event t = translate(e);
        if (t.type != Event::none) {
            *event = t;
            return true;
        }
    }
    return false;
}

void b_wait_event(Event* event) {
    if (!g_window) {
        *event = Event{};
        event->type = Event::close;
        return;
    }
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        Event t = translate(e);
        if (t.type != Event::none) {
            *event = t;
            return;
        }
    }
    *event = Event{};
    event->type = Event::close;
}

void b_text_input(bool on) {
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// Milliseconds since the machine started, as the game's timer has always counted them.
uint32_t b_ticks() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return uint32_t(uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u);
}
void b_sleep(uint32_t ms) { SDL_Delay(ms); }

const BackendOps kOps = {b_window_open,    b_window_close, b_window_is_open, b_window_is_hidden,
                         b_video_set_mode, b_video_ready,  b_video_release,  b_video_show,
                         b_pump_started,   b_poll_event,   b_wait_event,     b_text_input,
                         b_ticks,          b_sleep,        nullptr,          nullptr,
                         nullptr};

}  // namespace

const BackendOps& sdl_ops() { return kOps; }

}  // namespace host
