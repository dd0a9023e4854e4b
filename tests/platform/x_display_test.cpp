#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/host.h"
#include "tests/common/temp_dir.h"
#include "tests/platform/program_env.h"

namespace {

namespace fs = std::filesystem;

// A screen read back from an X server with xwd: 24-bit colour in 32-bit pixels.
struct Screen {
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB
    uint32_t at(uint32_t x, uint32_t y) const { return pixels[size_t(y) * width + x]; }
};

bool read_xwd(const fs::path& path, Screen* out) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (f.size() < 100) return false;
    auto be32 = [&f](size_t field) {
        const uint8_t* p = f.data() + field * 4;
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
    };
    const uint32_t header = be32(0), width = be32(4), height = be32(5), byte_order = be32(7);
    const uint32_t bits = be32(11), line = be32(12), red = be32(14), green = be32(15), blue = be32(16);
    const uint32_t colours = be32(19);
    if (bits != 32 || red != 0xFF0000u || green != 0xFF00u || blue != 0xFFu) return false;
    const size_t data = size_t(header) + size_t(colours) * 12;
    if (data + size_t(line) * height > f.size() || line < width * 4) return false;
    out->width = width;
    out->height = height;
    out->pixels.resize(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* p = f.data() + data + size_t(y) * line + size_t(x) * 4;
            uint32_t v = byte_order == 0 ? uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16
                                         : uint32_t(p[3]) | uint32_t(p[2]) << 8 | uint32_t(p[1]) << 16;
            out->pixels[size_t(y) * width + x] = v & 0xFFFFFFu;
        }
    }
    return true;
}

// The game on a bare X server: a virtual display without any window manager, with GL (the
// accelerated renderer) and without it (the software renderer).
class BareX : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        const std::string xvfb = host::find_program("Xvfb");
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
        for (int n = 57; n < 100 && !server_; ++n) {
            if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            const std::string name = ":" + std::to_string(n);
            std::vector<std::string> argv = {xvfb, name, "-screen", "0", "800x600x24", "-nolisten", "tcp"};
            if (!GetParam()) argv.insert(argv.end(), {"-extension", "GLX"});
            int64_t id = host::program_start(argv);
            if (id == 0) break;
            const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(n);
            for (int wait = 0; wait < 200 && !fs::exists(socket); ++wait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            }
            if (fs::exists(socket)) {
                server_ = id;
                display_ = name;
            } else {
                host::program_stop(id);
            }
        }
        if (!server_) GTEST_SKIP() << "Xvfb could not start";
    }
    void TearDown() override {
        if (server_) host::program_stop(*server_);
    }
    // The whole screen as the X server holds it.
    Screen grab() {
        Screen s;
        const std::string xwd = host::find_program("xwd");
        EXPECT_FALSE(xwd.empty()) << "xwd is not installed (scripts/install-deps.sh installs it)";
        if (xwd.empty()) return s;
        const fs::path file = dir.path() / "screen.xwd";
        int64_t id = host::program_start({xwd, "-root", "-silent", "-display", display_, "-out", file.string()});
        int32_t code = -1;
        EXPECT_EQ(host::program_wait(id, &code), id);
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(read_xwd(file, &s));
        return s;
    }
    std::optional<int64_t> server_;
    std::string display_;
    gmtest::TempDir dir;
};

// The game's window shows its picture on a display where nobody ever reports the window as
// shown again: nothing waits for it to come back from "hidden" while it is on screen.
TEST_P(BareX, TheGameShowsItsPicture) {
    using gmtest::EnvSet;
    EnvSet a("DISPLAY", display_);
    EnvSet b("SDL_VIDEODRIVER", "x11");
    EnvSet c("SDL_AUDIODRIVER", "dummy");
    EnvSet d("XDG_DATA_HOME", (dir.path() / "share").string());
    EnvSet e("XDG_CONFIG_HOME", (dir.path() / "config").string());
    EnvSet f("GRIDMOOR98_SCRIPT", "");
    EnvSet g("GRIDMOOR98_SHOTS", "");
    // What the X and GL libraries keep until the end is theirs, not the game's.
    EnvSet h("ASAN_OPTIONS", "detect_leaks=0");
    const int64_t game = host::program_start({GM_BIN_DIR "/gridmoor98"});
    ASSERT_NE(game, 0);
    // The main menu scaled from 640x480 to the 800x600 screen: the first bar button lit gold,
    // the second a dark blue, the night sky above the title.
    auto near = [](uint32_t got, uint32_t want) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int diff = int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF);
            if (diff < -16 || diff > 16) return false;
        }
        return true;
    };
    auto shows_picture = [&near](const Screen& s) {
        return s.width == 800 && s.height == 600 && near(s.at(162, 546), 0xEAC864u) &&
               near(s.at(295, 537), 0x1C2B51u) && near(s.at(375, 37), 0x04081Cu);
    };
    Screen s;
    // The splashes come first: about fifteen seconds.
    for (int tries = 0; tries < 160 && !shows_picture(s); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        s = grab();
    }
    EXPECT_TRUE(shows_picture(s));
    EXPECT_TRUE(host::program_stop(game));
}

INSTANTIATE_TEST_SUITE_P(Renderers, BareX, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& param) {
    return param.param ? "WithGL" : "WithoutGL";
});

}  // namespace
