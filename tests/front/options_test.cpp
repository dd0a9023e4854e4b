/*
 * Checks the options helpers against worked values: default preferences, the camera flag's place
 * and the weather widgets. The two tests that read the global preference words store their own
 * values first. The weather test also activates a local layer, since sliders and image buttons are
 * looked up by index in the active one.
 */
#include <gtest/gtest.h>

#include "front/options.h"
#include "front/ui.h"
#include "front/widgets.h"
#include "leaguedb/season.h"

namespace {

TEST(GameOptions, DefaultPreferencesSetTheirWordsOnly) {
    // No expected default is 77, so a word that still holds it was left alone, as words 0 and 1
    // are.
    for (uint32_t& w : statdb_prefs.w) w = 77;
    options_set_default_prefs();
    const uint32_t expected[27] = {77, 77, 0, 1,  1, 1, 1, 0,  1, 1, 1, 1,  1, 12,
                                   12, 0,  0, 12, 1, 1, 0, 18, 0, 0, 3, 57, 62};
    for (int32_t k = 0; k < 27; ++k) EXPECT_EQ(statdb_prefs.w[k], expected[k]) << "word " << k;
    EXPECT_EQ(statdb_prefs.w[PREF_QUARTER_MINUTES], 77u);
}

TEST(GameOptions, CameraFlagStandsAtItsPositionAndDistance) {
    struct Case {
        int32_t position, distance, x, y;
    };
    for (const Case& c : {Case{2, 2, 302, 90}, Case{0, 0, 230, 136}, Case{7, 1, 192, 142}, Case{4, 2, 230, 24}}) {
        int32_t x = 0, y = 0;
        options_camera_flag_position(c.position, c.distance, &x, &y);
        EXPECT_EQ(x, c.x) << c.position << "/" << c.distance;
        EXPECT_EQ(y, c.y) << c.position << "/" << c.distance;
    }
}

TEST(GameOptions, WeatherWidgetsShowTheStoredWords) {
    struct Case {
        uint32_t temperature, precipitation;
        int32_t slider, moisture_part;
    };
    const int32_t slot = OPTIONS_WEATHER_SLOT;
    // Temperature 50 gives slider 2 and so picture slot + 7. Stored moisture 1 shows part 14 at
    // temperature 34 but part 15 at 50, so both words choose that picture.
    for (const Case& c : {Case{18, 0, 0, 13}, Case{34, 1, 1, 14}, Case{50, 1, 2, 15}, Case{100, 0, 4, 13}}) {
        WidgetLayer layer{};
        ui_init_layer(&layer);
        ui_activate_layer(&layer);
        statdb_prefs.w[PREF_TEMPERATURE] = c.temperature;
        statdb_prefs.w[PREF_WIND] = 2;
        statdb_prefs.w[PREF_MOISTURE] = c.precipitation;
        int32_t row = -1;
        options_weather_contents(slot, 0, &row);
        EXPECT_EQ(slider_get_value(0), c.slider) << c.temperature;
        EXPECT_EQ(slider_get_value(1), 2);
        EXPECT_EQ(imgbutton_get(0)->picture, slot + 5 + c.slider);
        EXPECT_EQ(imgbutton_get(1)->picture, slot + 12);
        EXPECT_EQ(imgbutton_get(2)->picture, slot + c.moisture_part) << c.temperature;
        EXPECT_EQ(row, 0);
        EXPECT_EQ(slider_find_hot(), 0);
        ui_activate_layer(&screen_layer);
    }
}

}  // namespace
