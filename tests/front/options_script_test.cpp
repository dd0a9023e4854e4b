// Game Options played from key scripts through the whole program: each panel's OK stores the
// words its widgets show, Cancel stores none, and the next start of the program shows the
// stored words (an untouched panel closed with OK stores them unchanged).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "front/front_end.h"
#include "front/pcfluff.h"
#include "leaguedb/season.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/host/headless.h"
#include "platform/keys.h"
#include "platform/menu_flags.h"
#include "platform/winmain.h"
#include "tests/common/temp_dir.h"
#include "tests/front/program_script.h"

namespace {

namespace hl = host::headless;

// From the main menu at rest to Game Options, its fourth button.
const char* const TO_OPTIONS =
    "on 0 after 10 tap Right\n"
    "on 0 tap Right\n"
    "on 0 tap Right\n"
    "on 0 after 6 tap Enter\n";

// A panel's bar button chosen from the first one: `rights` steps along the bar, then Enter.
std::string open_panel(int rights) {
    std::string s = "on 14 after 20 tap Right\n";
    if (rights == 0) s = "on 14 after 20 shot\n";
    for (int k = 1; k < rights; ++k) s += "on 14 tap Right\n";
    return s + "on 14 tap Enter\n";
}

// Back from the bar button `from` (which saves the preferences), then Quit; Esc skips the credits.
std::string back_and_quit(int from) {
    std::string s = "on 14 after 30 tap Right\n";
    for (int k = from + 1; k < 4; ++k) s += "on 14 tap Right\n";
    return s +
           "on 14 after 6 tap Enter\n"
           "on 0 after 10 tap Right\n"
           "on 0 tap Enter\n";
}

class OptionsScript : public ProgramScript {
protected:
    // One start of the program with the script; the preference words it leaves in "prefs.dat".
    Preferences run(const std::string& script) {
        run_program([&](std::string* error) { return hl::script_from_text(script, error); }, 6000);
        Preferences stored{};
        SavedUser users[SAVED_USERS]{};
        EXPECT_EQ(statdb_read_prefs(&stored, users), 1);
        return stored;
    }
};

Preferences default_prefs() {
    Preferences p{};
    statdb_default_prefs(&p);
    return p;
}
const Preferences DEFAULTS = default_prefs();

struct OptionsCase {
    const char* what;
    int panel;  // bar button: 0 camera, 1 weather, 2 game play, 3 sound
    const char* keys;
    std::vector<std::pair<int32_t, uint32_t>> changed;  // (word, value); every other word stays
};
const OptionsCase OPTIONS_CASES[] = {
    // The temperature two steps up (18 is step 0; step 2 is stored as 50), the wind one.
    {"weather OK",
     1,
     "on 14 after 30 tap Right\non 14 tap Right\non 14 tap Down\non 14 tap Right\non 14 after 6 tap Enter\n",
     {{PREF_TEMPERATURE, 50}, {PREF_WIND, 1}}},
    // Esc on a slider chooses Cancel.
    {"weather Cancel", 1, "on 14 after 30 tap Right\non 14 tap Right\non 14 after 6 tap Esc\n", {}},
    // The camera's position one step right; OK from the slider.
    {"camera OK",
     0,
     "on 14 after 30 tap Right\non 14 after 6 tap Enter\n",
     {{PREF_CAMERA_MODE, DEFAULTS.w[PREF_CAMERA_MODE] + 1}}},
    // Down from the buttons wraps to the first row of the highlighted column (OK: the home
    // side), Enter flips its toggle, Up wraps back to the buttons and OK closes.
    {"game play, home column",
     2,
     "on 14 after 30 tap Down\non 14 tap Enter\non 14 tap Up\non 14 after 6 tap Enter\n",
     {{PREF_HOME_COACH + 1, 1 - DEFAULTS.w[PREF_HOME_COACH + 1]}}},
    // With Cancel highlighted the wrap lands in the away column; Left back to OK.
    {"game play, away column",
     2,
     "on 14 after 30 tap Right\non 14 tap Down\non 14 tap Enter\non 14 tap Up\non 14 tap Left\n"
     "on 14 after 6 tap Enter\n",
     {{PREF_AWAY_COACH + 1, 1 - DEFAULTS.w[PREF_AWAY_COACH + 1]}}},
    // Up from the buttons to the quarter length: its second step is stored as 10 minutes.
    {"game play, quarter length",
     2,
     "on 14 after 30 tap Up\non 14 tap Right\non 14 tap Enter\non 14 after 6 tap Enter\n",
     {{PREF_QUARTER_MINUTES, 10}}},
    // The music level one down, then Cancel: the word stays.
    {"sound Cancel",
     3,
     "on 14 after 30 tap Down\non 14 tap Down\non 14 tap Left\non 14 tap Up\non 14 tap Up\non 14 tap Right\n"
     "on 14 after 6 tap Enter\n",
     {}},
    // The crowd level one down, then OK.
    {"sound OK",
     3,
     "on 14 after 30 tap Down\non 14 tap Left\non 14 tap Up\non 14 after 6 tap Enter\n",
     {{PREF_CROWD_LEVEL, DEFAULTS.w[PREF_CROWD_LEVEL] - 1}}},
};

void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.what; }

class OptionsPanel : public OptionsScript, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(OptionsPanel, OkStoresThePanelsWordsCancelStoresNone) {
    const OptionsCase& c = GetParam();
    const Preferences stored = run(TO_OPTIONS + open_panel(c.panel) + c.keys + back_and_quit(c.panel));
    Preferences expected = DEFAULTS;
    for (auto [word, value] : c.changed) expected.w[word] = value;
    // The words of the league's state are not the options' to change.
    for (int32_t w = 2; w < 24; ++w) EXPECT_EQ(stored.w[w], expected.w[w]) << c.what << ": word " << w;
    EXPECT_EQ(stored.w[PREF_QUARTER_MINUTES], expected.w[PREF_QUARTER_MINUTES]) << c.what;
}

INSTANTIATE_TEST_SUITE_P(EachPanel, OptionsPanel, ::testing::ValuesIn(OPTIONS_CASES),
                         [](const ::testing::TestParamInfo<OptionsCase>& param_info) {
                             std::string name;
                             for (const char* p = param_info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST_F(OptionsScript, TheNextStartShowsTheStoredWords) {
    // First start: the weather, a game-play toggle and the quarter length changed and kept.
    const std::string change = TO_OPTIONS + open_panel(1) +
                               "on 14 after 30 tap Right\non 14 tap Right\non 14 after 6 tap Enter\n" +
                               "on 14 after 30 tap Right\non 14 tap Enter\n"
                               "on 14 after 30 tap Down\non 14 tap Enter\non 14 tap Up\non 14 tap Up\n"
                               "on 14 tap Right\non 14 tap Enter\non 14 after 6 tap Enter\n" +
                               back_and_quit(2);
    const Preferences first = run(change);
    Preferences defaults{};
    statdb_default_prefs(&defaults);
    EXPECT_EQ(first.w[PREF_TEMPERATURE], 50u);
    EXPECT_NE(first.w[PREF_HOME_COACH + 1], defaults.w[PREF_HOME_COACH + 1]);
    EXPECT_NE(first.w[PREF_QUARTER_MINUTES], defaults.w[PREF_QUARTER_MINUTES]);

    // Second start: every panel opened and closed with OK untouched stores what it showed.
    std::string again = TO_OPTIONS;
    for (int panel = 0; panel < 4; ++panel) {
        again += open_panel(panel == 0 ? 0 : 1);
        // Camera and weather open on their first slider, where Enter is OK; the others on the
        // buttons with OK highlighted.
        again += "on 14 after 30 tap Enter\n";
    }
    const Preferences second = run(again + back_and_quit(3));
    for (int32_t w = 2; w < 24; ++w) EXPECT_EQ(second.w[w], first.w[w]) << "word " << w;
    EXPECT_EQ(second.w[PREF_QUARTER_MINUTES], first.w[PREF_QUARTER_MINUTES]);
}

}  // namespace
