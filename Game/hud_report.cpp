// The score report of a simulated match to the front end's score display.
#include "Game/engine.h"

namespace {
ScoreEventSink g_sink = nullptr;
}

void hud_set_score_sink(ScoreEventSink sink) { g_sink = sink; }

void hud_report_score_event(int32_t code) {
    if (!SimMode || !g_sink) return;
    ScoreEvent event;
    event.home_score = Home_Score;
    event.away_score = Visitor_Score;
    event.quarter = Quarter;
    const int32_t minutes = fixed_whole(GameClock.Minutes);
    const int32_t seconds = fixed_whole(GameClock.Seconds);
    event.minutes = minutes < 0 ? 0 : minutes;
    event.seconds = seconds < 0 ? 0 : seconds;
    g_sink(&event, code);
}
