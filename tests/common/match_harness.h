// Runs matches the way the front end's game screen does, for tests and benchmarks: on the
// headless host, in a working folder of its own whose "game" folder is current during the match,
// with the data root followed by "game\" on the root stack, the in-match flag set, the score
// events recorded, and the game's random numbers seeded from a clock the harness sets. The
// harness opens the (headless) window for its lifetime; key scripts count the match's pumps.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Game/engine.h"

namespace gmtest {

// The letters of a settings string, as the front end's game screen writes them.
struct MatchSettings {
    int32_t sim = 1;
    int32_t home_owner = 6;
    int32_t away_owner = 6;
    int32_t game_type = 0;
    int32_t controllers = 0;
    int32_t scheme = 1;
    int32_t home_team = 60;
    int32_t away_team = 61;
    int32_t stadium = 60;
    int32_t era = 3;
    int32_t first_kicker = 1;
    int32_t catch_control = 0;
    int32_t device[8] = {22, 0, 0, 0, 0, 0, 0, 0};
    int32_t team[8] = {0, 1, 0, 0, 0, 0, 0, 0};
    std::string encode() const;  // the 46 letters
};

struct RecordedScore {
    ScoreEvent event;
    int32_t code;
};

struct MatchOutcome {
    uint32_t result = 0;  // engine_run_game's result
    uint16_t home_score = 0;
    uint16_t away_score = 0;
    uint32_t counted = 0;
    std::vector<RecordedScore> events;
};

// What the program does before its first match: the data paths reset, its links between the
// areas registered, the default season and preferences.
void start_like_the_program();

// The league files a match reads, in the current folder: the preferences (statdb_prefs with the
// given quarter length) and the team files of the given teams, built from the data set's sources.
// False when one could not be written.
bool prepare_league(const std::string& data_root, int32_t quarter_minutes, std::initializer_list<int32_t> teams);

class MatchHarness {
public:
    // work: the folder in which the league files live (its "game" folder is made); data_root:
    // the data set, ending in a separator.
    MatchHarness(std::filesystem::path work, std::string data_root);
    ~MatchHarness();
    MatchHarness(const MatchHarness&) = delete;
    MatchHarness& operator=(const MatchHarness&) = delete;

    // Opens the (headless) display with a work buffer, as the program has it when a match starts.
    bool open_display();

    // The millisecond clock at the start of the match, which seeds its random numbers.
    void set_seed_clock(uint32_t ms) { seed_ms_ = ms; }
    // A key event at the given message pump of the match (the first pump is 1).
    void script_key(uint32_t pump, int32_t vk, bool down);
    // Ctrl+Q pressed at the given pump.
    void script_quit(uint32_t pump);
    // The window system's quit at the given pump.
    void script_close(uint32_t pump);

    // Called inside the match: at every score event, and at every reading of the clock (once
    // a frame of a displayed match). Tests look at the match state from here.
    void set_observer(std::function<void()> observer) { observer_ = std::move(observer); }
    // Called at each score event as the match reports it, so that a test can look at the match
    // while it runs (the start of the game is reported right after the match start).
    void on_score_event(std::function<void(const RecordedScore&)> observer) { score_observer_ = std::move(observer); }

    MatchOutcome run(const std::string& settings);
    const std::filesystem::path& work() const { return work_; }

private:
    std::filesystem::path work_;
    std::string data_root_;
    uint32_t seed_ms_ = 12345;
    uint32_t pump_base_ = 0;
    bool display_ = false;  // pumps taken before the match (the window's opening)
    std::function<void()> observer_;
    std::function<void(const RecordedScore&)> score_observer_;
};

}  // namespace gmtest
