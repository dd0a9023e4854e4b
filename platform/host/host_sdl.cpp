// The SDL backend: one full-screen desktop window, the picture scaled with its aspect kept
// (letterboxed), presented through a streaming texture with vsync.
#include <SDL.h>

#include <cstdio>

#include "platform/host/host_backend.h"

namespace host {
namespace {

SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_texture = nullptr;
int32_t g_tex_w = 0;
int32_t g_tex_h = 0;
bool g_hidden = false;

// SDL key codes to the Windows virtual-key codes that the game tests.
int32_t virtual_key(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return int32_t('A' + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return int32_t('0' + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return 112 + int32_t(k - SDLK_F1);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return 97 + int32_t(k - SDLK_KP_1);
    switch (k) {
        case SDLK_BACKSPACE: return 8;
        case SDLK_TAB: return 9;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return 13;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return 16;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return 17;
        case SDLK_LALT:
        case SDLK_RALT: return 18;
        case SDLK_PAUSE: return 19;
        case SDLK_CAPSLOCK: return 20;
        case SDLK_ESCAPE: return 27;
        case SDLK_SPACE: return 32;
        case SDLK_PAGEUP: return 33;
        case SDLK_PAGEDOWN: return 34;
        case SDLK_END: return 35;
        case SDLK_HOME: return 36;
        case SDLK_LEFT: return 37;
        case SDLK_UP: return 38;
        case SDLK_RIGHT: return 39;
        case SDLK_DOWN: return 40;
        case SDLK_INSERT: return 45;
        case SDLK_DELETE: return 46;
        case SDLK_KP_0: return 96;
        case SDLK_KP_MULTIPLY: return 106;
        case SDLK_KP_PLUS: return 107;
        case SDLK_KP_MINUS: return 109;
        case SDLK_KP_PERIOD: return 110;
        case SDLK_KP_DIVIDE: return 111;
        case SDLK_SEMICOLON: return 186;
        case SDLK_EQUALS: return 187;
        case SDLK_COMMA: return 188;
        case SDLK_MINUS: return 189;
        case SDLK_PERIOD: return 190;
        case SDLK_SLASH: return 191;
        case SDLK_BACKQUOTE: return 192;
        case SDLK_LEFTBRACKET: return 219;
        case SDLK_BACKSLASH: return 220;
        case SDLK_RIGHTBRACKET: return 221;
        case SDLK_QUOTE: return 222;
        default: return 0;
    }
}

// One SDL event as the game sees it; Event::none for the ones it does not care about.
Event translate(const SDL_Event& e) {
    Event out;
    switch (e.type) {
        case SDL_QUIT: out.type = Event::close; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: out.type = Event::close; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    g_hidden = true;
                    out.type = Event::hidden;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                    if (g_hidden || e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                        g_hidden = false;
                        out.type = Event::shown;
                    }
                    break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.vk = virtual_key(e.key.keysym.sym);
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
    g_hidden = false;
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
}

bool b_window_is_open() { return g_window != nullptr; }
bool b_window_is_hidden() { return g_window && g_hidden; }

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

uint32_t b_ticks() { return SDL_GetTicks(); }
void b_sleep(uint32_t ms) { SDL_Delay(ms); }

const BackendOps kOps = {b_window_open,    b_window_close, b_window_is_open, b_window_is_hidden,
                         b_video_set_mode, b_video_ready,  b_video_release,  b_video_show,
                         b_pump_started,   b_poll_event,   b_wait_event,     b_text_input,
                         b_ticks,          b_sleep,        nullptr,          nullptr,
                         nullptr};

}  // namespace

const BackendOps& sdl_ops() { return kOps; }

}  // namespace host
