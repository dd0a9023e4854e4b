/*
 * Plays one match through engine_run_game and collects its result, scores and score events, with
 * the clock and the score reports routed back to the harness. The game's hooks are plain functions
 * without a context argument, so file-level pointers name the outcome and observers of the running
 * match, and they are set only while run is active. Construct the harness first, then open the
 * display if the match is to be shown, give the key scripts, and call run last. The league files
 * must already be in the work folder, which is the parent of the folder that is current during the
 * match.
 */
#include "tests/common/match_harness.h"

#include <cstring>
#include <utility>

#include "leaguedb/season.h"
#include "leaguedb/teamfile.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/host/headless.h"
#include "platform/host/host.h"
#include "platform/keys.h"
#include "platform/menu_flags.h"
#include "platform/timer.h"
#include "platform/winmain.h"
#include "program/links.h"

namespace gmtest {

void start_like_the_program() {
    datapath_reset();
    program_register_links();
    statdb_default_season(&statdb_season);
    statdb_default_prefs(&statdb_prefs);
}

namespace {

MatchOutcome* g_recording = nullptr;
const std::function<void(const RecordedScore&)>* g_score_observer = nullptr;
uint32_t g_clock_base = 0;
const std::function<void()>* g_observer = nullptr;

void observe() {
    if (g_observer && *g_observer) (*g_observer)();
}

// The event is stored before either observer runs, so both find it already in the outcome. The
// reference handed to the score observer points into the vector and holds only until the next
// event is added.
void record_score(const ScoreEvent* event, int32_t code) {
    if (g_recording) g_recording->events.push_back({*event, code});
    if (g_recording && g_score_observer && *g_score_observer) (*g_score_observer)(g_recording->events.back());
    observe();
}

// Reading the clock is also the hook for looking into a running match: the observer runs before
// the time is returned.
uint32_t harness_clock() {
    observe();
    return g_clock_base + host::ticks_ms();
}

// Writes a small number as one letter, 0 as 'A' and 22 as 'W'. There is no range check, so values
// must stay within 0 to 25 to give a capital.
void put(std::string& s, int32_t at, int32_t value) { s[size_t(at)] = char('A' + value); }
// Writes two decimal digits as two letters: 61 becomes "GB".
void put2(std::string& s, int32_t at, int32_t value) {
    s[size_t(at)] = char('A' + value / 10);
    s[size_t(at) + 1] = char('A' + value % 10);
}

}  // namespace

// Positions that are not written keep 'A', the letter for zero. The last one written is 37 + 7 =
// 44.
std::string MatchSettings::encode() const {
    std::string s(size_t(SETTINGS_LETTERS), 'A');
    put(s, 0, sim);
    put(s, 1, home_owner);
    put(s, 2, away_owner);
    put(s, 3, game_type);
    put(s, 11, controllers);
    put(s, 12, scheme);
    put2(s, 13, home_team);
    put2(s, 15, away_team);
    put2(s, 17, stadium);
    put(s, 19, era);
    put(s, 20, first_kicker);
    put(s, 21, 1);
    put(s, 27, catch_control);
    for (int32_t k = 0; k < 8; ++k) {
        put(s, 29 + k, device[k]);
        put(s, 37 + k, team[k]);
    }
    return s;
}

MatchHarness::MatchHarness(std::filesystem::path work, std::string data_root)
    : work_(std::move(work)), data_root_(std::move(data_root)) {
    std::filesystem::create_directories(work_ / "game");
    host::headless::reset();
    host::use_backend(host::Backend::headless);
    host::headless::close_when_idle(0);
    winmain_reset_input();
    winmain_create_window();
    // Read last, so that pumps taken by the window's creation are not counted. With a base of 3, a
    // script for pump 1 lands on the host's pump 4.
    pump_base_ = host::headless::pump_count();
}

bool MatchHarness::open_display() {
    if (!winmain_init_directdraw()) return false;
    display_state.work_buffer = static_cast<uint8_t*>(GM_ALLOC(WORK_BUFFER_BYTES));
    if (!display_state.work_buffer) return false;
    std::memset(display_state.work_buffer, 0, WORK_BUFFER_BYTES);
    // Set only once the buffer exists, because the destructor frees the buffer on the strength of
    // this flag.
    display_ = true;
    return true;
}

MatchHarness::~MatchHarness() {
    if (display_) {
        GM_FREE(display_state.work_buffer);
        display_state.work_buffer = nullptr;
        winmain_release_directdraw();
    }
    winmain_destroy_window();
    winmain_reset_input();
    // run clears these hooks too; doing it again here covers a run that was left by an exception.
    timer_set_clock(nullptr);
    hud_set_score_sink(nullptr);
    host::headless::reset();
}

void MatchHarness::script_key(uint32_t pump, int32_t vk, bool down) {
    host::headless::script_key(pump_base_ + pump, vk, down);
}

void MatchHarness::script_quit(uint32_t pump) {
    // Control goes down first, so that it is already held when Q arrives at the same pump.
    script_key(pump, VK_CONTROL, true);
    script_key(pump, 'Q', true);
}

void MatchHarness::script_close(uint32_t pump) { host::headless::script_close(pump_base_ + pump); }

bool prepare_league(const std::string& data_root, int32_t quarter_minutes, std::initializer_list<int32_t> teams) {
    statdb_prefs.w[PREF_QUARTER_MINUTES] = uint32_t(quarter_minutes);
    // Written before the data root is pushed, while no root from this function is in play. A
    // failure here returns with the root stack untouched.
    if (statdb_write_prefs(&statdb_prefs, statdb_saved_users) != 1) return false;
    datapath_push_root(data_root.c_str());
    bool ok = true;
    // The rebuild stands to the left of &&, so each team is tried even after an earlier one has
    // failed.
    for (int32_t id : teams) ok = statdb_rebuild_team_file(id) == 1 && ok;
    datapath_reset();
    return ok;
}

MatchOutcome MatchHarness::run(const std::string& settings) {
    MatchOutcome out;
    g_recording = &out;
    g_observer = &observer_;
    g_score_observer = &score_observer_;
    // Makes the first reading equal the seed however long the host has been running: with a seed
    // of 12345 and 500 ticks gone, the base is 11845. If the ticks exceed the seed, the unsigned
    // subtraction wraps and the later addition wraps back.
    g_clock_base = seed_ms_ - host::ticks_ms();
    timer_set_clock(harness_clock);
    hud_set_score_sink(record_score);

    // What the front end's game screen does around a match.
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(work_ / "game");
    menu_in_match = 1;
    datapath_push_root((data_root_ + "game\\").c_str());
    out.result = engine_run_game(settings.c_str(), &out.home_score, &out.away_score, &out.counted);
    datapath_pop_root();
    menu_in_match = 0;
    std::filesystem::current_path(old);
    // Scripts such as script_quit press keys without releasing them, and those must not carry over
    // into the next match.
    for (uint8_t& f : KeyFlags) f = 0;

    hud_set_score_sink(nullptr);
    timer_set_clock(nullptr);
    // The outcome is a local of this function, so the pointer must not outlive the call.
    g_recording = nullptr;
    g_observer = nullptr;
    g_score_observer = nullptr;
    return out;
}

}  // namespace gmtest
