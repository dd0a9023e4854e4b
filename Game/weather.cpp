// Weather of a drawn match: which painters run, how strong snow and rain are from moment to
// moment, how far snow has settled and which level of the field palette shows.
#include "Game/engine.h"
#include "Game/match_state.h"
#include "Game/scene.h"
#include "platform/random.h"

// Runs the weather as strengths that drift towards random targets, and turns settled snow or a
// growing storm into field palette levels. weather_start picks the kind from WeatherCode and sets
// strengths, timers and level; weather_update then advances that kind on each call and steps the
// palette fade. Timers are 16.16 seconds reduced by DT. Snow uses levels 0 to 35 and storms 36 to
// 59, so weather_start has to run first to put the level in the right range.
int32_t SnowCurrent = 0, SnowTarget = 0, RainCurrent = 0, RainTarget = 0;
int32_t SnowCover = 0;
int32_t SnowLevel = 0;
int32_t StormLevel = 36;
int32_t WeatherAccumTimer = 0, WeatherChangeTimer = 0, WeatherStepTimer = 0, WeatherStormTimer = 0,
        WeatherFadeTimer = 0;
int32_t WeatherWindDir = 0;
int32_t wind_view_dir = 0;
int32_t wind_speed = 1;

namespace {

constexpr int32_t SECOND = 65536;
constexpr int32_t EIGHTH = SECOND / 8;
constexpr int32_t QUARTER = SECOND / 4;
constexpr int32_t COVER_MAX = 40 * SECOND;

// Codes from 38 up are storms and codes below 33 are snow alone; 33 to 37 fall through both tests
// and get snow and rain together.
bool storm() { return WeatherCode >= 38; }
bool snow_only() { return WeatherCode < 33; }

int32_t toward(int32_t value, int32_t target) {
    return value < target ? value + 1 : value > target ? value - 1 : value;
}

void add_cover(int32_t amount) {
    SnowCover += amount;
    if (SnowCover < 0) SnowCover = 0;
    // The cover may reach 40 while the level stops at 35. The surplus delays melting: from 40, at
    // half a unit lost per second, the level first drops after 11 seconds.
    if (SnowCover > COVER_MAX) SnowCover = COVER_MAX;
}

// The snow level follows the cover's whole part one level per finished fade.
void follow_cover() {
    // A new fade waits for the running one, so the level may trail the cover by several steps and
    // catches up one at a time.
    if (!fieldpal_fade_done) return;
    int32_t whole = SnowCover >> 16;
    if (whole > 35) whole = 35;
    if (SnowLevel == whole) return;
    SnowLevel = toward(SnowLevel, whole);
    fieldpal_fade_to(SnowLevel);
}

void start_snow_part() {
    SnowCover = 0;
    SnowLevel = 0;
    WeatherChangeTimer = 20 * SECOND;
    WeatherStepTimer = EIGHTH;
}

}  // namespace

void weather_start() {
    // Set before the WeatherOn test because weather_update steps palette fades even with the
    // weather off.
    WeatherFadeTimer = EIGHTH;
    if (!WeatherOn) return;
    // Copied once, so a later change of WindDir does not turn the weather's wind.
    WeatherWindDir = WindDir & 7;
    WeatherAccumTimer = SECOND;
    if (storm()) {
        WeatherStormTimer = QUARTER;
        StormLevel = 36;
        rain_init();
        WeatherChangeTimer = 20 * SECOND;
        WeatherStepTimer = EIGHTH;
        RainCurrent = RainTarget = int32_t(random_int(16)) + 1;
        fieldpal_set_level(36);
    } else if (snow_only()) {
        start_snow_part();
        snow_init();
        SnowCurrent = SnowTarget = int32_t(random_int(16)) + 1;
        fieldpal_set_level(0);
    } else {
        start_snow_part();
        snow_init();
        rain_init();
        SnowCurrent = SnowTarget = int32_t(random_int(8)) + 1;
        RainCurrent = RainTarget = int32_t(random_int(8)) + 1;
        fieldpal_set_level(0);
    }
}

void weather_update() {
    if (WeatherOn) {
        weather_wind_quadrant();
        if (storm()) {
            weather_update_storm();
            WeatherStormTimer -= DT;
            // The storm level rises by one at most every quarter second and waits for the fade in
            // progress. The 23 steps from 36 to 59 take at least 5.75 seconds.
            if (fieldpal_fade_done && WeatherStormTimer < 1) {
                if (StormLevel < 59) {
                    StormLevel += 1;
                    fieldpal_fade_to(StormLevel);
                }
                WeatherStormTimer = QUARTER;
            }
        } else if (snow_only()) {
            weather_update_snow();
        } else {
            weather_update_sleet();
        }
    }
    if (WeatherFadeTimer < 1) {
        WeatherFadeTimer = EIGHTH;
        fieldpal_fade_step();
    } else {
        WeatherFadeTimer -= DT;
    }
}

void weather_update_snow() {
    if (WeatherAccumTimer <= 0) {
        WeatherAccumTimer = SECOND;
        // Strength 8 is the balance point, as 8 * 8192 equals SECOND. Strength 16 adds one whole
        // level per second and strength 4 melts half a level.
        add_cover(SnowCurrent * 8192 - SECOND);
    } else {
        WeatherAccumTimer -= DT;
    }
    if (WeatherChangeTimer <= 0) {
        WeatherChangeTimer = 20 * SECOND;
        SnowTarget = int32_t(random_int(13)) + 4;
    } else {
        WeatherChangeTimer -= DT;
    }
    if (WeatherStepTimer <= 0) {
        // One step per eighth of a second: going from 4 to 16 takes 12 steps, about a second and a
        // half.
        SnowCurrent = toward(SnowCurrent, SnowTarget);
        WeatherStepTimer = EIGHTH;
    } else {
        WeatherStepTimer -= DT;
    }
    follow_cover();
    snow_draw(uint16_t(SnowCurrent));
}

void weather_update_sleet() {
    if (WeatherAccumTimer <= 0) {
        WeatherAccumTimer = SECOND;
        add_cover((SnowCurrent >> 3) - SECOND);
    } else {
        WeatherAccumTimer -= DT;
    }
    if (WeatherChangeTimer <= 0) {
        // Rain and snow get separate targets but share this timer and the step timer.
        WeatherChangeTimer = 20 * SECOND;
        SnowTarget = int32_t(random_int(8)) + 1;
        RainTarget = int32_t(random_int(8)) + 1;
    } else {
        WeatherChangeTimer -= DT;
    }
    if (WeatherStepTimer <= 0) {
        RainCurrent = toward(RainCurrent, RainTarget);
        SnowCurrent = toward(SnowCurrent, SnowTarget);
        WeatherStepTimer = EIGHTH;
    } else {
        WeatherStepTimer -= DT;
    }
    follow_cover();
    rain_draw(uint16_t(RainCurrent));
    snow_draw(uint16_t(SnowCurrent));
}

void weather_update_storm() {
    // There is no cover here; the field level of a storm is raised in weather_update.
    if (WeatherChangeTimer <= 0) {
        RainTarget = int32_t(random_int(16)) + 1;
        WeatherChangeTimer = 20 * SECOND;
    } else {
        WeatherChangeTimer -= DT;
    }
    if (WeatherStepTimer <= 0) {
        RainCurrent = toward(RainCurrent, RainTarget);
        WeatherStepTimer = EIGHTH;
    } else {
        WeatherStepTimer -= DT;
    }
    rain_draw(uint16_t(RainCurrent));
}

void weather_wind_quadrant() {
    // Wind relative to the view, recomputed on each update because the camera turns. Octant 2 with
    // wind 6 gives v = 4 and so direction 2; v = 0 gives 3, 1 to 3 give 0, and 5 to 7 give 1.
    const int32_t v = (((CameraOctant + 4) & 7) + WeatherWindDir) & 7;
    wind_view_dir = v == 0 ? 3 : v == 4 ? 2 : v < 4 ? 0 : 1;
}

void weather_restart() {
    // Rebuilds the painters only: strengths, cover, levels and timers carry on from where they
    // were.
    rain_free();
    snow_free();
    if (storm()) {
        rain_init();
    } else if (snow_only()) {
        snow_init();
    } else {
        rain_init();
        snow_init();
    }
}

void weather_stop() {
    rain_free();
    snow_free();
}
