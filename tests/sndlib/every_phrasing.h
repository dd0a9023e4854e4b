// Drives every sentence builder of the announcer through each of its phrasings: twelve fixed
// random values take every choice of every builder, with the optional groups said and skipped,
// over every team id on both sides and the whole range of each number. after_each runs after
// every builder call (to look at the phrase and to cut it off, so that the next is not dropped).
#pragma once
#include <functional>

#include "Game/sndlib/announce.h"

namespace sndtest {

inline int32_t& every_phrasing_rand_value() {
    static int32_t value = 0;
    return value;
}

inline void speak_every_phrasing(Announcer* ann, const char* word, const std::function<void()>& after_each) {
    ANN_set_rand([] { return every_phrasing_rand_value(); });
    const char* w = word;
    auto done = [&] {
        after_each();
        ANN_reset_group_skip();
    };
    every_phrasing_rand_value() = 0;
    for (int32_t& r = every_phrasing_rand_value(); r < 12; ++r) {
        for (int team = 0; team <= 76; ++team) {
            ANN_set_teams(ann, team, 76 - team);
            for (int side = 0; side < 2; ++side) {
                ANN_touchdown(ann, w, side), done();
                ANN_fumble(ann, w, w, side, 10), done();
                ANN_safety(ann, w, side), done();
                ANN_timeout(ann, side), done();
                ANN_penalty(ann, w, side, team % 4), done();
                ANN_score(ann, side, 10, 3), done();
                ANN_kick(ann, w, side, w, 0, 20, 0, team % 3), done();
            }
        }
        for (int down = 1; down <= 4; ++down) {
            for (int to_go = 1; to_go <= 99; ++to_go)
                ANN_down_and_distance(ann, down, to_go, 1 + to_go % 50, 0, nullptr), done();
            for (int yard = 1; yard <= 50; ++yard) ANN_down_and_distance(ann, down, 5, yard, 1, w), done();
        }
        for (int yard = 1; yard <= 50; ++yard) {
            ANN_interception(ann, w, yard), done();
            ANN_field_goal(ann, 1, yard, yard % 2), done();
            ANN_field_goal(ann, 0, yard, yard % 2), done();
            ANN_run_result(ann, w, w, yard, yard - 25), done();
            for (int stage = 1; stage <= 2; ++stage) {
                for (int result = 0; result <= 3; ++result) {
                    for (int kind = 0; kind <= 2; ++kind) ANN_kick(ann, w, 0, w, result, yard, stage, kind), done();
                }
            }
        }
        for (int quarter = 1; quarter <= 4; ++quarter) {
            for (int minutes = 0; minutes <= 15; ++minutes) {
                for (int seconds = 0; seconds <= 59; ++seconds)
                    ANN_clock(ann, 0, 20, quarter, minutes, seconds), done();
            }
        }
        for (int yards = 1; yards <= 100; ++yards) ANN_sack(ann, w, w, yards), done();
        for (int high = 0; high <= 70; ++high) ANN_score(ann, 0, high, high / 3), done();
        ANN_completion(ann, w), done();
        ANN_incompletion(ann, w, w, 0), done();
        ANN_incompletion(ann, w, w, 1), done();
        ANN_conversion(ann, 0), done();
        ANN_conversion(ann, 1), done();
        ANN_injury(ann, w), done();
    }
    every_phrasing_rand_value() = 0;
    ANN_set_rand(nullptr);
}

}  // namespace sndtest
