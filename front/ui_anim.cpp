// Sprite animations: short sequences of whole pictures, each step at its own place, stepped by
// the frame timer and drawn by their layer in one of two groups.
#include "front/pcfluff.h"
#include "front/ui.h"
#include "platform/timer.h"

namespace {

// Keeps the sprite animations of the current layer and plays them. An index handed out when one is
// added or copied is looked up through anim(), which gives null outside the layer's count, so a
// bad index changes nothing. Pictures and places are set up first; current stays -1, and nothing
// shows, until anim_start or anim_set_step is called. ui_draw_animations then both draws and
// steps, moving current towards target by the frame time.
Animation* anim(int32_t i) {
    if (!current_layer || i < 0 || i >= current_layer->animation_count || i >= UI_LAYER_ANIMATIONS) return nullptr;
    return &current_layer->animations[i];
}

// The steps from picture first to last, counting up or down; none when first is -1. Positions
// stay as they are.
void set_steps(Animation& a, int32_t first, int32_t last) {
    // From 5 to 2 the steps get pictures 5, 4, 3, 2, so step_count is 4 and target 3. With first
    // -1 the count is 0 and target -1.
    int32_t n = 0;
    if (first != -1) {
        const int32_t dir = last >= first ? 1 : -1;
        for (int32_t p = first;; p += dir) {
            if (n >= ANIM_STEPS) break;  // a longer run keeps its first 32 pictures
            a.steps[n++].picture = int16_t(p);
            if (p == last) break;
        }
    }
    a.step_count = int16_t(n);
    a.target = int16_t(n - 1);
}

}  // namespace

int32_t ui_add_animation(int32_t x, int32_t y, int32_t frames_per_step, int32_t first, int32_t last) {
    if (!current_layer || current_layer->animation_count >= UI_LAYER_ANIMATIONS) return -1;
    const int32_t i = current_layer->animation_count++;
    Animation& a = current_layer->animations[i];
    a = Animation{};
    // Every step gets the place, not just those in use, so a longer run set later by
    // anim_set_pictures appears there too.
    for (AnimStep& s : a.steps) {
        s.picture = -1;
        s.x = int16_t(x);
        s.y = int16_t(y);
    }
    set_steps(a, first, last);
    // Drawing skips an animation whose period is not above 0, so a step lasts at least one frame.
    if (frames_per_step < 1) frames_per_step = 1;
    a.period = a.timer = frames_per_step * UI_STEP;
    a.loop = 0;
    a.hold_last = 1;
    a.single_step = 0;
    a.group = 0;
    a.current = -1;
    return i;
}

void anim_set_pictures(int32_t i, int32_t first, int32_t last) {
    Animation* a = anim(i);
    if (!a) return;
    set_steps(*a, first, last);
    // The animation is hidden again and needs a new anim_start.
    a->current = -1;
    a->timer = a->period;
}

int32_t anim_copy(int32_t i) {
    Animation* a = anim(i);
    if (!a || current_layer->animation_count >= UI_LAYER_ANIMATIONS) return -1;
    const int32_t n = current_layer->animation_count++;
    // The copy takes the running state too: copied while playing, it goes on from the same step
    // and timer.
    current_layer->animations[n] = *a;
    return n;
}

void anim_set_step_picture(int32_t i, int32_t s, int32_t picture) {
    Animation* a = anim(i);
    if (!a || s < 0 || s >= ANIM_STEPS) return;
    a->steps[s].picture = int16_t(picture);
    // A step past the end lengthens the run and becomes the target. Its place is put at 0, 0, so
    // the position has to be set after the picture.
    if (s >= a->step_count) {
        a->step_count = int16_t(s + 1);
        a->steps[s].x = 0;
        a->steps[s].y = 0;
        a->target = int16_t(s);
    }
}

int32_t anim_get_step_picture(int32_t i, int32_t s) {
    Animation* a = anim(i);
    if (!a || s < 0 || s >= ANIM_STEPS) return -1;
    return a->steps[s].picture;
}

void anim_append_steps(int32_t i, int32_t picture, int32_t n) {
    Animation* a = anim(i);
    if (!a) return;
    // The added steps stand where the last one stood; its place is read before the count grows.
    const int16_t x = a->step_count > 0 ? a->steps[a->step_count - 1].x : 0;
    const int16_t y = a->step_count > 0 ? a->steps[a->step_count - 1].y : 0;
    for (int32_t k = 0; k < n && a->step_count < ANIM_STEPS; ++k) {
        a->steps[a->step_count++] = {int16_t(picture), x, y};
    }
    a->target = int16_t(a->step_count - 1);
}

void anim_set_step_position(int32_t i, int32_t s, int32_t x, int32_t y) {
    Animation* a = anim(i);
    if (!a || s < 0 || s >= ANIM_STEPS) return;
    a->steps[s].x = int16_t(x);
    a->steps[s].y = int16_t(y);
}

void anim_move_to(int32_t i, int32_t x, int32_t y) {
    Animation* a = anim(i);
    if (!a) return;
    // The shift is measured from step 0 and added to each step in use, which keeps the shape of
    // the path.
    const int32_t dx = x - a->steps[0].x, dy = y - a->steps[0].y;
    for (int32_t s = 0; s < a->step_count; ++s) {
        a->steps[s].x = int16_t(a->steps[s].x + dx);
        a->steps[s].y = int16_t(a->steps[s].y + dy);
    }
}

void anim_set_path(int32_t i, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    Animation* a = anim(i);
    if (!a || a->step_count <= 0) return;
    const int32_t n = a->step_count;
    if (n > 1) {
        const double ix = double(x1 - x0) / double(n - 1), iy = double(y1 - y0) / double(n - 1);
        double fx = x0, fy = y0;
        // With 4 steps from x 0 to 10 the increment is 3.33, giving 0, 3 and 6 here. The last step
        // is set to 10 directly below, so rounding can't leave the path short of its end.
        for (int32_t k = 0; k < n - 1; ++k) {
            a->steps[k].x = int16_t(int32_t(fx));
            a->steps[k].y = int16_t(int32_t(fy));
            fx += ix;
            fy += iy;
        }
    }
    a->steps[n - 1].x = int16_t(x1);
    a->steps[n - 1].y = int16_t(y1);
}

void anim_set_group(int32_t i, int32_t group) {
    if (Animation* a = anim(i)) a->group = int16_t(group);
}

void anim_set_mode(int32_t i, int32_t loop, int32_t hold_last, int32_t single_step) {
    Animation* a = anim(i);
    if (!a) return;
    a->loop = uint8_t(loop ? 1 : 0);
    a->hold_last = uint8_t(hold_last ? 1 : 0);
    a->single_step = uint8_t(single_step ? 1 : 0);
}

void anim_set_target(int32_t i, int32_t step) {
    // A target below the current step makes the animation run backwards to it.
    if (Animation* a = anim(i)) a->target = int16_t(step);
}

void anim_start(int32_t i) {
    if (Animation* a = anim(i)) {
        a->current = 0;
        a->timer = a->period;
    }
}

void anim_set_step(int32_t i, int32_t s) {
    if (Animation* a = anim(i)) {
        a->current = int16_t(s);
        a->timer = a->period;
    }
}

int32_t anim_get_step(int32_t i) {
    Animation* a = anim(i);
    return a ? a->current : -1;
}

void anim_get_position(int32_t i, int32_t* x, int32_t* y) {
    Animation* a = anim(i);
    if (!a || a->current < 0 || a->current >= ANIM_STEPS) return;
    if (x) *x = a->steps[a->current].x;
    if (y) *y = a->steps[a->current].y;
}

void ui_draw_animations(Animation* animations, int32_t count, int32_t group) {
    if (!animations) return;
    for (int32_t n = 0; n < count && n < UI_LAYER_ANIMATIONS; ++n) {
        Animation& a = animations[n];
        if (a.current < 0 || a.current >= ANIM_STEPS || a.group != group || a.period <= 0) continue;
        const AnimStep& s = a.steps[a.current];
        if (s.picture != -1) pcfluff_draw_picture(s.x, s.y, s.picture, 0, 1);
        if (a.timer > 0) a.timer -= DT;
        // A long frame is caught up here: with period 30 and timer 10, a DT of 75 leaves -65 and
        // takes three steps, ending at 25. With single_step one step is taken per frame, and the
        // timer, still below 0, is not reduced again until the backlog is gone.
        for (int32_t taken = 0; a.timer <= 0 && (!a.single_step || taken < 1); ++taken) {
            a.timer += a.period;
            if (a.current < a.target) ++a.current;
            if (a.current > a.target) --a.current;
            // The end is handled in the pass that reaches the target: looping goes back to step 0,
            // without hold_last the animation hides, otherwise it stays on the target.
            if (a.current == a.target) {
                if (a.loop) {
                    a.current = 0;
                    a.timer = a.period;
                } else if (!a.hold_last) {
                    a.current = -1;
                }
                break;
            }
        }
    }
}
