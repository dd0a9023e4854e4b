/*
 * Drives the headless host backend from text scripts and checks the events and PNG pictures that
 * result. A script is parsed into steps bound to pump numbers; a test then starts pumps, drains
 * the event queue after each, and compares what arrived and when. The picture test also presents
 * frames between pumps, because a scripted F6 acts on whatever is on screen when its pump runs.
 * The host keeps its state outside any object, so the fixture resets it before and after each
 * test, and the window must be open before pumping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/headless.h"
#include "tests/common/temp_dir.h"
#include "tests/platform/png_read.h"

namespace {

namespace hl = host::headless;

// Scan codes name where a key sits (SDL numbers them by the key's USB usage), so the game's keys
// stay in their places whatever the layout prints on them: the key right of Tab is Q for the
// game on an AZERTY keyboard too, where it types "a".
TEST(KeyTable, ScanCodesGiveTheGameKeyOfTheirPlace) {
    // Some keys share a result: 40 and 88 both give 13, and 224 and 228 both give 17, so left and
    // right are not told apart. The last five rows expect 0, the answer for a code without a game
    // key, including a negative one and one as large as 512.
    struct Row {
        int32_t scancode;
        int32_t vk;
    } rows[] = {
        {4, 'A'},  {20, 'Q'}, {26, 'W'}, {29, 'Z'}, {30, '1'}, {38, '9'}, {39, '0'}, {40, 13},   {88, 13},  {41, 27},
        {42, 8},   {43, 9},   {44, 32},  {45, 189}, {46, 187}, {47, 219}, {48, 221}, {49, 220},  {50, 220}, {51, 186},
        {52, 222}, {53, 192}, {54, 188}, {55, 190}, {56, 191}, {58, 112}, {63, 117}, {64, 118},  {69, 123}, {72, 19},
        {74, 36},  {75, 33},  {76, 46},  {77, 35},  {78, 34},  {79, 39},  {80, 37},  {81, 40},   {82, 38},  {89, 97},
        {90, 98},  {92, 100}, {94, 102}, {96, 104}, {97, 105}, {98, 96},  {99, 110}, {100, 226}, {224, 17}, {225, 16},
        {226, 18}, {228, 17}, {229, 16}, {230, 18}, {0, 0},    {227, 0},  {70, 0},   {512, 0},   {-1, 0},
    };
    for (const Row& r : rows) EXPECT_EQ(host::virtual_key_of_scancode(r.scancode), r.vk) << r.scancode;
}

// One delivered event together with the pump it arrived in. The defaulted comparison lets a whole
// run be checked against a list, so order and timing count as much as content.
struct Seen {
    uint32_t pump;
    host::Event::Type type;
    int32_t vk;
    std::string text;
    bool operator==(const Seen&) const = default;
};

// Runs the headless pumps and collects what each one delivered.
std::vector<Seen> run_pumps(uint32_t pumps) {
    // The first pump after a reset has number 1, since the count is read after pump_started.
    // Draining the queue before the next pump starts is what ties an event to its own pump; an
    // event left over would be recorded under a later number.
    std::vector<Seen> seen;
    for (uint32_t i = 0; i < pumps; ++i) {
        host::pump_started();
        host::Event e;
        while (host::poll_event(&e)) seen.push_back({hl::pump_count(), e.type, e.vk, e.text});
    }
    return seen;
}

class KeyScript : public ::testing::Test {
protected:
    // The reset comes first so that steps, counts and shots from an earlier test cannot reach this
    // one. A failed window_open is a fatal failure here, and GoogleTest then skips the test body.
    void SetUp() override {
        hl::reset();
        host::use_backend(host::Backend::headless);
        host::shots_every(0);
        ASSERT_TRUE(host::window_open("t"));
    }
    void TearDown() override {
        host::window_close();
        host::shots_to_folder("");
        host::shots_every(0);
        hl::reset();
    }
};

TEST_F(KeyScript, StepsArriveAtTheirPumps) {
    std::string error;
    ASSERT_TRUE(
        hl::script_from_text("# a comment line\n"
                             "\n"
                             "at 3 press ctrl   # Ctrl goes down\n"
                             "at 4 press Q\r\n"
                             "at 4 release q\n"
                             "at 2 type \"a\\\"\xC3\xA9\\\\\"\n"
                             "at 5 release Ctrl\n"
                             "  AT 6 PRESS f6\n"
                             "at 6 press Num4\n"
                             "at 7 press Backquote\n"
                             "at 7 type \"x # y\"\n",
                             &error))
        << error;
    using T = host::Event::Type;
    // Steps come out by pump number, and in script order within one pump: the "at 2" line stands
    // after the "at 4" lines yet arrives first. Typed text gives one event per character, so the
    // two bytes of C3 A9 stay together, and a # inside quotes is text. F6 is 112 + 5 = 117 and
    // Num4 is 96 + 4 = 100. Pumps 8 to 10 must add nothing.
    const std::vector<Seen> want = {
        {2, T::typed, 0, "a"},     {2, T::typed, 0, "\""},    {2, T::typed, 0, "\xC3\xA9"}, {2, T::typed, 0, "\\"},
        {3, T::key_down, 17, ""},  {4, T::key_down, 'Q', ""}, {4, T::key_up, 'Q', ""},      {5, T::key_up, 17, ""},
        {6, T::key_down, 117, ""}, {6, T::key_down, 100, ""}, {7, T::key_down, 192, ""},    {7, T::typed, 0, "x"},
        {7, T::typed, 0, " "},     {7, T::typed, 0, "#"},     {7, T::typed, 0, " "},        {7, T::typed, 0, "y"},
    };
    EXPECT_EQ(run_pumps(10), want);
}

TEST_F(KeyScript, ABadLineIsNamedAndNothingIsQueued) {
    // The second field is a fragment of the expected message, not the whole of it, so the wording
    // around it may change without breaking the row.
    struct Row {
        const char* line;
        const char* says;
    } rows[] = {
        {"after 3 press A", "a step starts with \"at PUMP\""},
        {"at 0 press A", "pump number"},
        {"at -2 press A", "pump number"},
        {"at 1000000000 press A", "pump number"},
        {"at x press A", "pump number"},
        {"at 3", "when but not what"},
        {"at 3 press", "one key name"},
        {"at 3 press A B", "one key name"},
        {"at 3 press F13", "no key is called \"F13\""},
        {"at 3 release Hyper", "no key is called"},
        {"at 3 hold A", "presses, releases"},
        {"at 3 tap A", "presses, releases"},
        {"at 3 shot", "on SCREEN"},
        {"at 3 type abc", "double quotes"},
        {"at 3 type \"abc", "double quotes"},
        {"at 3 type \"abc\" more", "double quotes"},
        {"at 3 type \"a\\nb\"", "double quotes"},
        {"shots every 0", "shots every N"},
        {"shots every", "shots every N"},
        {"shots each 5", "shots every N"},
        {"on screen main press Enter", "screen must be a number"},
        {"on 31 press Enter", "screen must be a number"},
        {"on 0 after 0 press Enter", "after N"},
        {"on 0 after", "presses, releases"},
        {"on 0 shots 0", "shots M"},
        {"on 0 shot 2", "on SCREEN"},
        {"on 0 hold A", "presses, releases"},
    };
    for (const Row& r : rows) {
        hl::reset();
        ASSERT_TRUE(host::window_open("t"));
        std::string error;
        // A good step goes in front of the bad line. That makes the reported line number 2, and
        // gives the parser something it could wrongly keep.
        EXPECT_FALSE(hl::script_from_text(std::string("at 1 press A\n") + r.line + "\n", &error)) << r.line;
        EXPECT_NE(error.find("line 2: "), std::string::npos) << r.line << " -> " << error;
        EXPECT_NE(error.find(r.says), std::string::npos) << r.line << " -> " << error;
        // Three pumps go past pump 1, where the good first step would have been delivered. Silence
        // shows that a script is taken whole or not at all.
        EXPECT_TRUE(run_pumps(3).empty()) << r.line;
    }
    std::string error;
    EXPECT_FALSE(hl::script_from_file("/nonexistent/keys.txt", &error));
    EXPECT_NE(error.find("/nonexistent/keys.txt"), std::string::npos);
}

// Every nth present and the picture on screen at F6 are written as PNG, in the colours shown.
TEST_F(KeyScript, ShotsWriteEveryNthPresentAndThePictureOnScreenAtF6) {
    gmtest::TempDir dir;
    const std::string folder = (dir.path() / "shots" / "run1").string();
    ASSERT_TRUE(host::shots_to_folder(folder));
    std::string error;
    ASSERT_TRUE(hl::script_from_text("shots every 3\nat 5 press F6\nat 5 release F6\n", &error)) << error;
    ASSERT_TRUE(host::video_set_mode(8, 4));
    uint32_t lut[256];
    // Entry i is i times 0x010203 under a full top byte, so the three colour channels differ and a
    // swapped order would show. Entry 44, for example, is 0x2C5884.
    for (int i = 0; i < 256; ++i) lut[i] = 0xFF000000u | uint32_t(i) * 0x010203u;
    // Rows are 12 bytes apart but 8 pixels are shown. A writer that stepped by the width would
    // start row 1 at byte 8, holding n * 10 + 8, instead of at byte 12, holding n * 10 + 1.
    std::vector<uint8_t> frame(size_t(12) * 4);  // pitch 12
    for (uint32_t n = 1; n <= 7; ++n) {
        host::pump_started();
        host::Event e;
        while (host::poll_event(&e)) {}
        for (size_t y = 0; y < 4; ++y)
            for (size_t x = 0; x < 12; ++x) frame[y * 12 + x] = uint8_t(n * 10 + x + y);
        host::video_present(frame.data(), 8, 4, 12, lut);
        // Picture 4 holds indices 40 to 50, so entry 44 is visible in it where x + y is 4. The
        // change stays in the table afterwards, but pictures 3 and 6 use 30 to 40 and 60 to 70 and
        // are not touched by it.
        if (n == 4) {
            lut[44] = 0xFFABCDEFu;  // a palette-only change after the fourth present
            host::video_repaint(lut);
        }
    }
    // The repaint does not count as a present; otherwise the numbering of later shots would move
    // by one.
    EXPECT_EQ(host::present_count(), 7u);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // A directory iterator promises no order, so the names are sorted before comparing. Frames 3
    // and 6 come from the interval and 4 from F6; releasing F6 adds no file.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"frame-000003.png", "frame-000004.png", "frame-000006.png"}));
    for (uint32_t n : {3u, 4u, 6u}) {
        gmtest::RgbPicture pic;
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%06u.png", n);
        ASSERT_TRUE(gmtest::read_png(folder + name, &pic)) << name;
        ASSERT_EQ(pic.width, 8u);
        ASSERT_EQ(pic.height, 4u);
        for (uint32_t y = 0; y < 4; ++y) {
            for (uint32_t x = 0; x < 8; ++x) {
                uint32_t index = n * 10 + x + y;
                // F6 came at the fifth pump, before the fifth present: the fourth picture, with
                // the colour changed after it.
                uint32_t want = n == 4 && index == 44 ? 0xABCDEFu : (index * 0x010203u) & 0xFFFFFFu;
                EXPECT_EQ(pic.at(x, y), want) << name << " " << x << "," << y;
            }
        }
    }
    // A folder that cannot be made is refused.
    EXPECT_FALSE(host::shots_to_folder((dir.path() / "shots" / "run1" / "frame-000003.png" / "x").string()));
}

}  // namespace
