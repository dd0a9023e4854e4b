// The kit's animation frames. A figure of capsules (legs, torso, arms, shoulder pads, helmet and
// its mask) is posed by a few joint angles, turned into one of eight views, seen from a camera a
// little above it, and ray-cast at twice the frame's resolution. Each frame number of the
// animation records gets the pose its record and position call for; equal pictures share one
// place in the bank.
#include "datakit/anim_banks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <map>
#include <string>

#include "Game/engine.h"
#include "Game/sprite_bank.h"
#include "datakit/kit.h"
#include "platform/bytes.h"

namespace kit {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double DEG = PI / 180.0;
constexpr double ELEVATION = 22.0 * DEG;  // the camera's height above the figure's horizon
constexpr int SUPER = 2;                  // samples per pixel along each axis
constexpr uint8_t FEET_ON_BOTTOM_ROW = 60;

struct V3 {
    double x, y, z;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Figure space: x forward, y to the figure's right, z up; one unit a pixel.
V3 rot_right_axis(V3 v, double a) {  // positive: a hanging limb swings forward
    const double c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.z * s, v.y, v.x * s + v.z * c};
}
V3 rot_forward_axis(V3 v, double a) {  // positive: a hanging limb swings to the right
    const double c = std::cos(a), s = std::sin(a);
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}
V3 rot_up_axis(V3 v, double a) {  // positive: forward turns to the right
    const double c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

enum Material : uint8_t { JERSEY, TRIM, PANTS, HELMET, BALL, SKIN, BOOT, MASK, LACE, MATERIALS };
struct Ramp {
    uint8_t first, count;
};
// Texel ranges of the uniform layout.
constexpr Ramp RAMPS[MATERIALS] = {{1, 8}, {9, 6}, {15, 6}, {21, 5}, {26, 2}, {28, 4}, {26, 1}, {21, 2}, {31, 1}};

struct Capsule {
    V3 a, b;
    double r;
    Material m;
    bool numbered = false;  // the chest: its front and back carry the number
};

// The number on the chest and back: two digits of 3 x 5 cells, a column apart.
constexpr const char* NUMBER_ROWS[5] = {"### ###", "  #   #", "###  # ", "#    # ", "###  # "};
constexpr double NUMBER_CELL = 0.9;    // pixels of the figure a cell
constexpr double NUMBER_MIDDLE = 6.8;  // height of the number's middle above the hips

// The chest's own axes where they are, in the space of the capsules: origin, then forward,
// right and up, each as a point one pixel along.
struct ChestFrame {
    V3 origin, forward, right, up;
};

// Joint angles in degrees; index 0 the left limb, 1 the right.
struct Pose {
    double lean = 2;         // the upper body bends forward
    double twist = 0;        // the upper body turns to the right
    double pitch = 0;        // the whole body tips forward (negative: backward)
    double lift = 0;         // off the ground, pixels
    double hip[2] = {0, 0};  // thigh swings forward
    double knee[2] = {5, 5};
    double leg_out[2] = {5, 5};
    double arm[2] = {8, 8};  // 0 hanging, 90 forward, 180 straight up
    double arm_out[2] = {14, 14};
    double elbow[2] = {15, 15};
    int ball = 0;  // 0 none, 1 right hand, 2 left hand, 3 tucked under the right arm, 4 both hands
};

Pose mix(const Pose& a, const Pose& b, double t) {
    Pose p = a;
    auto m = [t](double x, double y) { return x + (y - x) * t; };
    p.lean = m(a.lean, b.lean);
    p.twist = m(a.twist, b.twist);
    p.pitch = m(a.pitch, b.pitch);
    p.lift = m(a.lift, b.lift);
    for (int s = 0; s < 2; ++s) {
        p.hip[s] = m(a.hip[s], b.hip[s]);
        p.knee[s] = m(a.knee[s], b.knee[s]);
        p.leg_out[s] = m(a.leg_out[s], b.leg_out[s]);
        p.arm[s] = m(a.arm[s], b.arm[s]);
        p.arm_out[s] = m(a.arm_out[s], b.arm_out[s]);
        p.elbow[s] = m(a.elbow[s], b.elbow[s]);
    }
    p.ball = t < 0.5 ? a.ball : b.ball;
    return p;
}

// --- key poses -------------------------------------------------------------------------------------

Pose stand() { return Pose{}; }

Pose crouch_ready() {  // two-point stance, hands on the knees
    Pose p;
    p.lean = 35;
    p.hip[0] = p.hip[1] = 40;
    p.knee[0] = p.knee[1] = 60;
    p.leg_out[0] = p.leg_out[1] = 12;
    p.arm[0] = p.arm[1] = 60;
    p.elbow[0] = p.elbow[1] = 10;
    p.arm_out[0] = p.arm_out[1] = 10;
    return p;
}

Pose three_point() {
    Pose p;
    p.lean = 72;
    p.hip[0] = 70;
    p.hip[1] = 80;
    p.knee[0] = 95;
    p.knee[1] = 110;
    p.leg_out[0] = p.leg_out[1] = 12;
    p.arm[1] = 72;  // the right hand to the ground
    p.elbow[1] = 0;
    p.arm_out[1] = 6;
    p.arm[0] = 40;
    p.elbow[0] = 60;
    return p;
}

Pose kneel() {
    Pose p;
    p.lean = 20;
    p.hip[1] = 85;
    p.knee[1] = 90;
    p.hip[0] = -5;
    p.knee[0] = 95;
    p.leg_out[0] = p.leg_out[1] = 8;
    p.arm[0] = p.arm[1] = 60;
    p.elbow[0] = p.elbow[1] = 10;
    p.arm_out[0] = p.arm_out[1] = 8;
    return p;
}

Pose prone() {
    Pose p;
    p.pitch = 86;
    p.lean = 0;
    p.arm[0] = p.arm[1] = 160;
    p.arm_out[0] = p.arm_out[1] = 25;
    p.elbow[0] = p.elbow[1] = 30;
    p.knee[0] = 5;
    p.knee[1] = 12;
    return p;
}

Pose supine() {
    Pose p;
    p.pitch = -84;
    p.lean = 0;
    p.arm[0] = p.arm[1] = 60;
    p.arm_out[0] = p.arm_out[1] = 55;
    p.elbow[0] = p.elbow[1] = 20;
    p.hip[0] = 25;
    p.knee[0] = 40;
    p.hip[1] = 5;
    p.knee[1] = 10;
    return p;
}

// Gaits: phase 0-1 over one stride.
Pose gait(double phase, double stride, double knee_lift, double arm_swing, double elbow, double lean, double bounce) {
    Pose p;
    const double s = std::sin(2 * PI * phase), c = std::cos(2 * PI * phase);
    p.lean = lean;
    p.hip[1] = stride * s;
    p.hip[0] = -stride * s;
    p.knee[1] = 8 + knee_lift * (1 + c) / 2;
    p.knee[0] = 8 + knee_lift * (1 - c) / 2;
    p.arm[1] = 10 + lean - arm_swing * s;
    p.arm[0] = 10 + lean + arm_swing * s;
    p.elbow[0] = p.elbow[1] = elbow;
    p.arm_out[0] = p.arm_out[1] = 10;
    p.lift = bounce * std::fabs(c);
    return p;
}
Pose walk(double ph) { return gait(ph, 22, 22, 18, 20, 3, 0); }
Pose jog(double ph) { return gait(ph, 32, 50, 26, 70, 9, 1); }
Pose run(double ph) { return gait(ph, 46, 75, 40, 90, 18, 2); }
Pose carry(double ph) {
    Pose p = run(ph);
    p.arm[1] = 45;
    p.elbow[1] = 115;
    p.arm_out[1] = 4;
    p.ball = 3;
    return p;
}
Pose ball_at_chest(Pose p) {
    p.arm[0] = p.arm[1] = 35 + p.lean;
    p.elbow[0] = p.elbow[1] = 95;
    p.arm_out[0] = p.arm_out[1] = 12;
    p.ball = 4;
    return p;
}

Pose throw_pose(double t) {  // t 0-1 over the six frames; the ball leaves at the fifth
    Pose p;
    p.hip[0] = 20 * t;
    p.knee[0] = 15;
    p.hip[1] = -12 * t;
    p.knee[1] = 12;
    p.leg_out[0] = p.leg_out[1] = 8;
    const int f = int(std::lround(t * 5));
    static const double arm[6] = {45, 150, 185, 190, 120, 45};
    static const double elbow[6] = {95, 100, 95, 80, 15, 20};
    static const double twist[6] = {0, -30, -45, -40, 20, 35};
    p.arm[1] = arm[f];
    p.elbow[1] = elbow[f];
    p.arm_out[1] = f >= 1 && f <= 3 ? 25 : 10;
    p.twist = twist[f];
    p.arm[0] = f == 0 ? 45 : 75;
    p.elbow[0] = f == 0 ? 95 : 30;
    p.lean = f >= 4 ? 18 : 0;
    p.ball = f == 0 ? 4 : f <= 3 ? 1 : 0;
    return p;
}

Pose fall(double t, bool forward) {
    Pose from = stand();
    Pose to = forward ? prone() : supine();
    Pose mid = mix(from, to, 0.5);
    if (forward) {
        mid.arm[0] = mid.arm[1] = 120;
        mid.knee[0] = mid.knee[1] = 40;
    } else {
        mid.arm[0] = mid.arm[1] = 90;
        mid.arm_out[0] = mid.arm_out[1] = 50;
        mid.hip[0] = mid.hip[1] = 30;
        mid.knee[0] = mid.knee[1] = 50;
    }
    return t < 0.5 ? mix(from, mid, t * 2) : mix(mid, to, (t - 0.5) * 2);
}

Pose get_up(double t, bool from_front) {
    Pose lying = from_front ? prone() : supine();
    Pose kneeling = kneel();
    kneeling.lean = from_front ? 40 : 10;
    return t < 0.5 ? mix(lying, kneeling, t * 2) : mix(kneeling, stand(), (t - 0.5) * 2);
}

Pose block(double ph) {
    Pose p;
    const double s = std::sin(2 * PI * ph);
    p.lean = 38;
    p.hip[0] = 35 + 12 * s;
    p.hip[1] = 15 - 12 * s;
    p.knee[0] = p.knee[1] = 50;
    p.leg_out[0] = p.leg_out[1] = 14;
    p.arm[0] = p.arm[1] = 95;
    p.elbow[0] = p.elbow[1] = 55;
    p.arm_out[0] = p.arm_out[1] = 18;
    return p;
}

Pose kick(double t, bool holds_ball, double contact) {  // the right leg meets the ball at `contact`
    Pose p = walk(t * 1.5);
    if (t < contact - 0.25) {
        if (holds_ball) {
            p.arm[0] = p.arm[1] = 70;
            p.elbow[0] = p.elbow[1] = 15;
            p.ball = 4;
        }
        return p;
    }
    const double k = std::min(1.0, (t - (contact - 0.25)) / 0.25);
    p = Pose{};
    p.hip[0] = 10;
    p.knee[0] = 15;
    p.hip[1] = -35 + 130 * k;
    p.knee[1] = 85 * (1 - k) + 5;
    p.arm[0] = p.arm[1] = 60 + 30 * k;
    p.arm_out[0] = p.arm_out[1] = 45;
    p.elbow[0] = p.elbow[1] = 10;
    p.lean = -10 * k;
    if (t > contact) {
        p.hip[1] = 100;
        p.knee[1] = 10;
        p.lift = 2;
    }
    return p;
}

Pose arms_up(Pose p, double amount) {
    p.arm[0] = p.arm[1] = 10 + (172 - 10) * amount;
    p.arm_out[0] = p.arm_out[1] = 25;
    p.elbow[0] = p.elbow[1] = 15;
    return p;
}

// --- the frames of every record ----------------------------------------------------------------------

enum Size { STANDING, TALL, WIDE, LOW, BALL_SIZE };
struct FramePlan {
    Pose pose;
    Size size;
    bool is_ball = false;
    double ball_turn = 0;
};

FramePlan plan(int record, int i, int n) {
    const double t = n > 1 ? double(i) / (n - 1) : 1.0;
    const double ph = double(i) / n;
    FramePlan f{stand(), STANDING};
    switch (record) {
        case 0: f = {stand(), BALL_SIZE, true, 0}; break;
        case 65: f = {stand(), BALL_SIZE, true, 60.0 * i}; break;
        case 2: {  // a low catch
            Pose low = crouch_ready();
            low.arm[0] = low.arm[1] = 75;
            low.arm_out[0] = low.arm_out[1] = 6;
            f = {mix(stand(), low, std::min(1.0, t * 1.6)), LOW};
            if (t > 0.6) f.pose.ball = 4;
            break;
        }
        case 3:  // reaching back over the head
            f = {arms_up(stand(), t < 0.7 ? 0.6 + t / 2 : 0.6), TALL};
            f.pose.lean = -12;
            if (t >= 0.7) f.pose = ball_at_chest(f.pose);
            break;
        case 4:
        case 37: {  // a dive
            Pose d = prone();
            d.arm[0] = d.arm[1] = 175;
            d.elbow[0] = d.elbow[1] = 5;
            d.arm_out[0] = d.arm_out[1] = 8;
            f = {mix(run(0.25), d, t), WIDE};
            break;
        }
        case 5:
        case 38:
        case 26: f = {fall(t, false), WIDE}; break;
        case 27:
        case 28:
        case 39: f = {fall(t, true), WIDE}; break;
        case 6:
        case 40: f = {get_up(t, true), WIDE}; break;
        case 7:
        case 41: f = {get_up(t, false), WIDE}; break;
        case 61: f = {prone(), WIDE}; break;
        case 62: f = {supine(), WIDE}; break;
        case 10:  // the huddle: bent over, hands on the knees
        case 22:
        case 20:
        case 21:
        case 43: f = {mix(stand(), crouch_ready(), t), STANDING}; break;
        case 11:
        case 32:
        case 19: f = {jog(ph), STANDING}; break;
        case 24:
        case 33: f = {run(ph), STANDING}; break;
        case 25: f = {carry(ph), STANDING}; break;
        case 29:
        case 34: f = {walk(ph), STANDING}; break;
        case 58: {  // a fake step with the ball
            Pose p = carry(ph);
            p.twist = 30 * std::sin(2 * PI * ph);
            p.leg_out[0] = p.leg_out[1] = 12;
            f = {p, STANDING};
            break;
        }
        case 12:
        case 23:
        case 63: {  // a catch in front of the chest, then the ball tucked away
            Pose reach = stand();
            reach.arm[0] = reach.arm[1] = 85;
            reach.elbow[0] = reach.elbow[1] = 30;
            reach.arm_out[0] = reach.arm_out[1] = 4;
            Pose tuck = stand();
            tuck.arm[1] = 45;
            tuck.elbow[1] = 115;
            tuck.arm_out[1] = 4;
            tuck.ball = 3;
            f = {mix(reach, tuck, t), STANDING};
            if (record != 63 && t > 0.3) f.pose.ball = t < 0.7 ? 4 : 3;
            if (record == 63) f.pose.ball = t < 0.5 ? 4 : 3;
            break;
        }
        case 13: f = {throw_pose(t), TALL}; break;
        case 15: {  // under the center
            Pose p = crouch_ready();
            p.lean = 30;
            p.arm[0] = p.arm[1] = 70;
            p.elbow[0] = p.elbow[1] = 15;
            p.arm_out[0] = p.arm_out[1] = 2;
            f = {mix(stand(), p, t), STANDING};
            break;
        }
        case 18: {  // the drop back with the ball held high
            Pose p = ball_at_chest(walk(1.0 - ph));
            p.lean = -4;
            f = {i == 0 ? ball_at_chest(crouch_ready()) : p, STANDING};
            break;
        }
        case 16:
        case 17: {  // the hand-off, to the right or to the left
            const int s = record == 16 ? 1 : 0;
            Pose p = stand();
            p.twist = s ? 35 : -35;
            p.arm[s] = 70;
            p.arm_out[s] = 35;
            p.elbow[s] = 15;
            p.ball = t < 0.9 ? (s ? 1 : 2) : 0;
            f = {p, STANDING};
            break;
        }
        case 35:
        case 31: {  // into the stance; the snapper then swings the ball back
            f = {mix(stand(), three_point(), std::min(1.0, t * 1.4)), LOW};
            if (record == 31) {
                Pose p = three_point();
                p.arm[1] = 72 - 70 * t;
                p.ball = t < 0.8 ? 1 : 0;
                f.pose = p;
            }
            break;
        }
        case 36: f = {block(ph), STANDING}; break;
        case 54: {  // backing into the pass block
            Pose p = block(0);
            p.lean = 20;
            p.arm[0] = p.arm[1] = 70;
            p.elbow[0] = p.elbow[1] = 100;
            f = {mix(stand(), p, t), STANDING};
            break;
        }
        case 55: f = {mix(block(0.5), stand(), t), STANDING}; break;
        case 44:
        case 46: f = {arms_up(stand(), 1.0), TALL}; break;
        case 45:
        case 47: f = {crouch_ready(), STANDING}; break;
        case 48: {  // beaten: turning round with a reaching arm
            Pose p = run(ph);
            p.twist = 80 * t;
            p.arm[1] = 120;
            p.elbow[1] = 10;
            f = {p, STANDING};
            break;
        }
        case 49: f = {kick(t, true, 8.0 / 9.0), TALL}; break;
        case 51: f = {kick(t, false, 5.0 / 8.0), TALL}; break;
        case 64: f = {kick(t, true, 7.0 / 9.0), TALL}; break;
        case 50:
        case 53: {  // the holder on one knee
            Pose p = kneel();
            p.arm[0] = p.arm[1] = 65;
            p.ball = record == 50 && t < 0.6 ? 4 : 0;
            f = {p, LOW};
            break;
        }
        case 52: {  // a plant and a cut
            Pose p = crouch_ready();
            p.lean = 20;
            p.leg_out[0] = 25;
            p.knee[0] = p.knee[1] = 40;
            p.hip[0] = p.hip[1] = 25;
            p.arm[0] = p.arm[1] = 30;
            f = {p, STANDING};
            break;
        }
        case 57: {  // the passer side-steps with the ball
            Pose p = ball_at_chest(stand());
            p.leg_out[0] = 8 + 12 * std::sin(PI * t);
            p.leg_out[1] = 8 + 12 * std::cos(PI * t);
            f = {p, STANDING};
            break;
        }
        case 59: {
            Pose p = stand();
            p.arm[1] = 150;
            p.elbow[1] = 95;
            p.arm_out[1] = 25;
            p.arm[0] = 60;
            p.elbow[0] = 40;
            p.ball = 1;
            f = {p, TALL};
            break;
        }
        case 60: f = {ball_at_chest(jog(ph)), STANDING}; break;
        case 66: {  // a missed tackle: lunging and stumbling
            Pose p = run(0.25);
            p.lean = 40 + 15 * t;
            p.arm[0] = p.arm[1] = 110;
            p.elbow[0] = p.elbow[1] = 10;
            f = {p, STANDING};
            break;
        }
        case 67: {  // jumping with the arms up
            Pose p = arms_up(stand(), 1.0);
            p.lift = 8 * std::fabs(std::sin(PI * i / 4.0));
            p.knee[0] = p.knee[1] = 5 + 50 * std::fabs(std::cos(PI * i / 4.0));
            p.hip[0] = p.hip[1] = p.knee[0] / 2;
            f = {p, TALL};
            break;
        }
        case 68: {  // the spike
            Pose p = stand();
            p.arm[1] = t < 0.5 ? 170 : 170 - 200 * (t - 0.5);
            p.arm_out[1] = 20;
            p.elbow[1] = 10;
            p.ball = t < 0.6 ? 1 : 0;
            f = {p, TALL};
            break;
        }
        case 69: {  // a dance
            Pose p = arms_up(stand(), 0.5 + 0.5 * std::sin(2 * PI * ph));
            p.arm[0] = 10 + 160 * (0.5 - 0.5 * std::sin(2 * PI * ph));
            p.twist = 30 * std::sin(4 * PI * ph);
            p.hip[0] = 30 * std::max(0.0, std::sin(2 * PI * ph));
            p.knee[0] = 2 * p.hip[0];
            f = {p, TALL};
            break;
        }
        default:  // standing (9, 1, 8, 30, 42 and the rest)
            f = {stand(), STANDING};
            if (n > 1) f.pose.arm[0] = f.pose.arm[1] = 8 + 4 * (i % 2);
            break;
    }
    return f;
}

// --- the figure ------------------------------------------------------------------------------------------

struct Figure {
    std::vector<Capsule> parts;
    ChestFrame chest{};
};

Figure build_figure(const Pose& p, int era, bool mirrored) {
    Figure fig;
    auto add = [&](V3 a, V3 b, double r, Material m) { fig.parts.push_back({a, b, r, m}); };
    const double pad = era == 0 ? 2.7 : era == 3 ? 3.9 : 3.3;
    const double shoulder = era == 3 ? 7.2 : 6.6;
    const V3 down{0, 0, -1};
    // Legs.
    for (int s = 0; s < 2; ++s) {
        const double side = s == 1 ? 1 : -1;
        const V3 hip{0, 3.0 * side, 0};
        auto leg = [&](double swing, V3 v) {
            return rot_forward_axis(rot_right_axis(v, swing * DEG), side * p.leg_out[s] * DEG);
        };
        const V3 knee = hip + leg(p.hip[s], down) * 10.0;
        const double shin_angle = p.hip[s] - p.knee[s];
        const V3 ankle = knee + leg(shin_angle, down) * 9.5;
        const V3 toe = ankle + leg(shin_angle, V3{1, 0, -0.25}) * 3.6;
        add(hip, knee, 2.7, PANTS);
        add(knee, knee + (ankle - knee) * 0.2, 2.2, PANTS);
        add(knee + (ankle - knee) * 0.2, ankle, 1.9, TRIM);
        add(ankle, toe, 1.5, BOOT);
    }
    add({0, -2.8, 0.5}, {0, 2.8, 0.5}, 3.0, PANTS);
    // The upper body, bent and turned about the hips.
    auto upper = [&](V3 v) { return rot_up_axis(rot_right_axis(v, -p.lean * DEG), p.twist * DEG); };
    for (int s = 0; s < 2; ++s) {
        const double side = s == 1 ? 1 : -1;
        add(upper({0, 2.4 * side, 2}), upper({0, 3.6 * side, 10.5}), 3.4, JERSEY);
        add(upper({0, (shoulder - 1.8) * side, 11.8}), upper({0, (shoulder - 1.8) * side, 11.8}), pad, JERSEY);
    }
    // The chest and back, and the pads across the shoulders, give the body its depth.
    add(upper({0.2, 0, 2.5}), upper({0.2, 0, 9.5}), 4.0, JERSEY);
    fig.parts.back().numbered = true;
    fig.chest = {upper({0.2, 0, NUMBER_MIDDLE}), upper({1.2, 0, NUMBER_MIDDLE}), upper({0.2, 1, NUMBER_MIDDLE}),
                 upper({0.2, 0, NUMBER_MIDDLE + 1})};
    add(upper({0, 0, 11}), upper({0, 0, 11}), pad + 0.9, JERSEY);
    add(upper({0, 0, 13}), upper({0, 0, 15}), 1.6, SKIN);
    const V3 head = upper({-0.3, 0, 17.8});
    add(head, head, 4.2, era == 0 ? BALL : HELMET);
    add(upper({2.4, 0, 15.8}), upper({2.4, 0, 15.8}), 2.4, SKIN);  // the face
    if (era > 0) {
        // The face mask: bars in front of the lower face, held from the sides of the helmet.
        const int bars = era == 1 ? 1 : era == 2 ? 2 : 3;
        for (int b = 0; b < bars; ++b) {
            const double z = 16.4 - 1.3 * b;
            add(upper({5.3, -2.0, z}), upper({5.3, 2.0, z}), 0.55, MASK);
            for (double side : {-1.0, 1.0}) add(upper({1.6, 3.7 * side, z}), upper({5.3, 2.0 * side, z}), 0.55, MASK);
        }
        if (era == 3) add(upper({5.3, 0, 17}), upper({5.3, 0, 14}), 0.55, MASK);
    }
    // Arms.
    V3 hands[2];
    for (int s = 0; s < 2; ++s) {
        const double side = s == 1 ? 1 : -1;
        const V3 sh = upper({0, shoulder * side, 11.5});
        auto arm = [&](double swing) {
            return upper(rot_forward_axis(rot_right_axis(down, swing * DEG), side * p.arm_out[s] * DEG));
        };
        const V3 elbow = sh + arm(p.arm[s]) * 6.5;
        const V3 hand = elbow + arm(p.arm[s] + p.elbow[s]) * 6.3;
        hands[s] = hand;
        add(sh, sh + (elbow - sh) * 0.55, 2.3, JERSEY);
        add(sh + (elbow - sh) * 0.55, elbow, 2.1, era <= 1 ? JERSEY : TRIM);
        add(elbow, hand, 1.75, era == 0 ? JERSEY : SKIN);
        add(hand, hand, 1.6, SKIN);
    }
    // The ball.
    auto football = [&](V3 centre, V3 axis) {
        add(centre - axis * 1.9, centre + axis * 1.9, 2.2, BALL);
        add(centre + V3{0, 0, 2.0} - axis * 0.8, centre + V3{0, 0, 2.0} + axis * 0.8, 0.45, LACE);
    };
    if (p.ball == 1) football(hands[1] + V3{0.5, 0, 0.8}, upper({1, 0, 0}));
    if (p.ball == 2) football(hands[0] + V3{0.5, 0, 0.8}, upper({1, 0, 0}));
    if (p.ball == 3) football(hands[1] + upper({-1.5, -1.2, 1.5}), upper({0.8, 0, 0.6}));
    if (p.ball == 4) football((hands[0] + hands[1]) * 0.5 + upper({0.8, 0, 0.5}), upper({0, 1, 0}));
    // The whole body tips about the hips, then stands on the ground with its hips over the foot
    // point (a lying body is centred on it).
    double low = 1e9, front = -1e9, back = 1e9;
    for (V3* v : {&fig.chest.origin, &fig.chest.forward, &fig.chest.right, &fig.chest.up})
        *v = rot_right_axis(*v, -p.pitch * DEG);
    for (Capsule& c : fig.parts) {
        c.a = rot_right_axis(c.a, -p.pitch * DEG);
        c.b = rot_right_axis(c.b, -p.pitch * DEG);
        low = std::min({low, c.a.z - c.r, c.b.z - c.r});
        front = std::max({front, c.a.x + c.r, c.b.x + c.r});
        back = std::min({back, c.a.x - c.r, c.b.x - c.r});
    }
    const double lying = std::min(1.0, std::fabs(p.pitch) / 80.0);
    const V3 shift{-(front + back) / 2 * lying, 0, -low + p.lift};
    for (Capsule& c : fig.parts) {
        c.a = c.a + shift;
        c.b = c.b + shift;
        if (mirrored) c.a.y = -c.a.y, c.b.y = -c.b.y;
    }
    for (V3* v : {&fig.chest.origin, &fig.chest.forward, &fig.chest.right, &fig.chest.up}) {
        *v = *v + shift;
        if (mirrored) v->y = -v->y;
    }
    return fig;
}

// Figure space to the camera's: x to the right of the screen, y up, z away from the eye. View 0
// shows the back, 2 the figure facing the screen's right, 4 the front, 6 facing left.
V3 to_camera(V3 p, int view) {
    const double a = view * 45.0 * DEG;
    const double gx = p.x * std::sin(a) + p.y * std::cos(a);
    const double gd = p.x * std::cos(a) - p.y * std::sin(a);
    return {gx, p.z * std::cos(ELEVATION) + gd * std::sin(ELEVATION),
            gd * std::cos(ELEVATION) - p.z * std::sin(ELEVATION)};
}

// Distance along +z from z = -1000 at (x, y) to the capsule, or a negative value.
double hit(const Capsule& c, double x, double y) {
    const V3 ro{x, y, -1000};  // the ray runs along +z
    const V3 ba = c.b - c.a, oa = ro - c.a;
    const double baba = dot(ba, ba), bard = ba.z, baoa = dot(ba, oa), rdoa = oa.z, oaoa = dot(oa, oa);
    const double a = baba - bard * bard;
    if (a > 1e-9) {
        const double b = baba * rdoa - baoa * bard;
        const double cc = baba * oaoa - baoa * baoa - c.r * c.r * baba;
        const double h = b * b - a * cc;
        if (h < 0) return -1;
        const double t = (-b - std::sqrt(h)) / a;
        const double along = baoa + t * bard;
        if (along > 0 && along < baba) return t;
        const V3 oc = along <= 0 ? oa : ro - c.b;
        const double b2 = oc.z, c2 = dot(oc, oc) - c.r * c.r, h2 = b2 * b2 - c2;
        return h2 > 0 ? -b2 - std::sqrt(h2) : -1;
    }
    // Seen end on: the nearer of the two end spheres.
    double best = -1;
    for (const V3& e : {c.a, c.b}) {
        const V3 oc = ro - e;
        const double b2 = oc.z, c2 = dot(oc, oc) - c.r * c.r, h2 = b2 * b2 - c2;
        if (h2 > 0) {
            const double t = -b2 - std::sqrt(h2);
            if (best < 0 || t < best) best = t;
        }
    }
    return best;
}

V3 normal_at(const Capsule& c, V3 p) {
    const V3 ba = c.b - c.a, pa = p - c.a;
    const double len = dot(ba, ba);
    const double h = len > 0 ? std::clamp(dot(pa, ba) / len, 0.0, 1.0) : 0.0;
    return (pa - ba * h) * (1.0 / c.r);
}

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
};

Image render(const Figure& fig, int view, int w, int h, double scale) {
    std::vector<Capsule> parts;
    for (const Capsule& c : fig.parts)
        parts.push_back({to_camera(c.a * scale, view), to_camera(c.b * scale, view), c.r * scale, c.m, c.numbered});
    const V3 origin = to_camera(fig.chest.origin * scale, view);
    const V3 forward = to_camera(fig.chest.forward * scale, view) - origin;
    const V3 right = to_camera(fig.chest.right * scale, view) - origin;
    const V3 up = to_camera(fig.chest.up * scale, view) - origin;
    // Whether a point of the chest's surface lies on a stroke of the number. Seen from the back
    // the figure's right is the viewer's; from the front it is the viewer's left.
    auto on_number = [&](V3 at) {
        const V3 d = at - origin;
        const double f = dot(d, forward), across = dot(d, right), height = dot(d, up);
        if (std::fabs(f) < 2.0) return false;
        const double x = (f > 0 ? -across : across) / (NUMBER_CELL * scale) + 3.5;
        const double y = 2.5 - height / (NUMBER_CELL * scale);
        if (x < 0 || y < 0 || x >= 7 || y >= 5) return false;
        return NUMBER_ROWS[int(y)][int(x)] == '#';
    };
    const int sw = w * SUPER, sh = h * SUPER;
    std::vector<int16_t> texel(size_t(sw) * sh, -1);
    const V3 light = V3{-0.45, 0.75, -0.5} * (1.0 / std::sqrt(0.45 * 0.45 + 0.75 * 0.75 + 0.25));
    // Depth test per sample across all parts.
    std::vector<double> depth(size_t(sw) * sh, 1e18);
    for (const Capsule& c : parts) {
        const double x0 = std::min(c.a.x, c.b.x) - c.r, x1 = std::max(c.a.x, c.b.x) + c.r;
        const double y0 = std::min(c.a.y, c.b.y) - c.r, y1 = std::max(c.a.y, c.b.y) + c.r;
        const int sx0 = std::max(0, int(std::floor((x0 + w / 2.0) * SUPER))),
                  sx1 = std::min(sw - 1, int(std::ceil((x1 + w / 2.0) * SUPER)));
        const int sy0 = std::max(0, int(std::floor((h - y1) * SUPER))),
                  sy1 = std::min(sh - 1, int(std::ceil((h - y0) * SUPER)));
        for (int sy = sy0; sy <= sy1; ++sy) {
            for (int sx = sx0; sx <= sx1; ++sx) {
                const double x = (sx + 0.5) / SUPER - w / 2.0, y = h - (sy + 0.5) / SUPER;
                const double t = hit(c, x, y);
                const size_t k = size_t(sy) * sw + sx;
                if (t < 0 || t >= depth[k]) continue;
                depth[k] = t;
                const V3 n = normal_at(c, V3{x, y, -1000 + t});
                const double lit = std::clamp(0.3 + 0.8 * std::max(0.0, dot(n, light)), 0.0, 1.0);
                const Material m = c.numbered && on_number(V3{x, y, -1000 + t}) ? TRIM : c.m;
                const Ramp r = RAMPS[m];
                texel[k] = int16_t(m * 16 + std::min(int(r.count) - 1, int(lit * r.count)));
            }
        }
    }
    // Down to pixels: a pixel is the figure's when half its samples are, and takes the shade
    // of its first covered sample.
    Image img{w, h, std::vector<uint8_t>(size_t(w) * h, 0)};
    std::vector<int16_t> cell(size_t(w) * h, -1);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int covered = 0;
            int16_t pick = -1;
            for (int j = 0; j < SUPER; ++j) {
                for (int i = 0; i < SUPER; ++i) {
                    const int16_t v = texel[size_t(y * SUPER + j) * sw + x * SUPER + i];
                    if (v < 0) continue;
                    ++covered;
                    if (pick < 0 || (j == SUPER - 1 && i == SUPER - 1)) pick = v;
                }
            }
            if (covered * 2 >= SUPER * SUPER) cell[size_t(y) * w + x] = pick;
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int16_t v = cell[size_t(y) * w + x];
            if (v < 0) continue;
            const Ramp r = RAMPS[v / 16];
            int shade = v % 16;
            // The outline: a pixel beside the clear background is drawn in its darkest shade.
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1 || cell[size_t(y) * w + x - 1] < 0 ||
                              cell[size_t(y) * w + x + 1] < 0 || cell[size_t(y - 1) * w + x] < 0 ||
                              cell[size_t(y + 1) * w + x] < 0;
            if (edge) shade = 0;
            img.px[size_t(y) * w + x] = uint8_t(r.first + std::min(shade, int(r.count) - 1));
        }
    }
    return img;
}

Image render_ball(double turn, int view) {
    Figure fig;
    const V3 axis = rot_right_axis(V3{1, 0, 0}, turn * DEG);
    fig.parts.push_back({axis * -1.7, axis * 1.7, 2.1, BALL});
    fig.parts.push_back({V3{0, 0, 2.0} + axis * -0.7, V3{0, 0, 2.0} + axis * 0.7, 0.4, LACE});
    for (Capsule& c : fig.parts) c.a.z += 2.6, c.b.z += 2.6;
    return render(fig, view, 8, 12, 1.0);
}

void frame_size(Size s, int* w, int* h) {
    switch (s) {
        case TALL: *w = 32, *h = 56; break;
        case WIDE: *w = 40, *h = 44; break;
        case LOW: *w = 32, *h = 44; break;
        case BALL_SIZE: *w = 8, *h = 12; break;
        default: *w = 32, *h = 48; break;
    }
}

std::string key_of(const FramePlan& f, int view, bool mirrored) {
    const Pose& p = f.pose;
    char text[512];
    std::snprintf(text, sizeof text,
                  "%d%d%d%.0f|%.1f %.1f %.1f %.1f|%.1f %.1f %.1f %.1f %.1f %.1f|%.1f %.1f %.1f %.1f %.1f %.1f|%d",
                  int(f.size), view, int(mirrored), f.ball_turn, p.lean, p.twist, p.pitch, p.lift, p.hip[0], p.hip[1],
                  p.knee[0], p.knee[1], p.leg_out[0], p.leg_out[1], p.arm[0], p.arm[1], p.arm_out[0], p.arm_out[1],
                  p.elbow[0], p.elbow[1], p.ball);
    return text;
}

struct Owner {
    int record = -1, view = 0, index = 0, count = 0;
    bool mirrored = false;
};

}  // namespace

AnimSet anim_set(int32_t era) {
    // Who draws each frame number: the views shown as they stand first, so that a record that
    // shows another's frames mirrored takes them as they are drawn.
    std::vector<Owner> owners;
    for (int pass = 0; pass < 2; ++pass) {
        for (int r = 0; r < ANIM_RECORDS; ++r) {
            for (int v = 0; v < ANIM_VIEWS; ++v) {
                const AnimViewEntry& e = AnimSequences[r].views[v];
                if ((e.mirror != 0) != (pass == 1)) continue;
                int n = 0;
                while (e.frames[n] >= 0) ++n;
                for (int i = 0; i < n; ++i) {
                    const size_t number = size_t(e.frames[i]);
                    if (number >= owners.size()) owners.resize(number + 1);
                    if (owners[number].record < 0) owners[number] = {r, v, i, n, e.mirror != 0};
                }
            }
        }
    }
    AnimSet out;
    le_append_32(out.table, uint32_t(owners.size()));
    std::map<std::string, std::array<uint32_t, 3>> drawn;  // offset, width, height
    for (const Owner& o : owners) {
        std::array<uint32_t, 3> place{0, 32, 48};
        if (o.record >= 0) {
            const FramePlan f = plan(o.record, o.index, o.count);
            // A mirrored view is stored as the mirror image of the view across the screen.
            const int view = o.mirrored ? (8 - o.view) % 8 : o.view;
            const std::string key = key_of(f, view, o.mirrored);
            auto it = drawn.find(key);
            if (it == drawn.end()) {
                int w = 0, h = 0;
                frame_size(f.size, &w, &h);
                const Image img = f.is_ball ? render_ball(f.ball_turn, view)
                                            : render(build_figure(f.pose, era, o.mirrored), view, w, h, 1.0);
                const std::vector<uint8_t> code = sprite_encode_run_length(img.px.data(), uint32_t(img.px.size()));
                place = {uint32_t(out.bank.size()), uint32_t(w), uint32_t(h)};
                out.bank.insert(out.bank.end(), code.begin(), code.end());
                it = drawn.emplace(key, place).first;
            }
            place = it->second;
        } else if (!drawn.empty()) {
            place = drawn.begin()->second;  // a number no list shows
        }
        le_append_32(out.table, place[0]);
        le_append_32(out.table, 0);
        out.table.push_back(uint8_t(place[1]));
        out.table.push_back(uint8_t(place[2]));
        out.table.push_back(0);
        out.table.push_back(FEET_ON_BOTTOM_ROW);
    }
    return out;
}

namespace {

bool write_anim_banks(const Context& ctx) {
    static const char* const kNames[4] = {"anims\\ANIM32", "anims\\ANIM50", "anims\\ANIM68", "anims\\ANIM96"};
    // The eras are drawn side by side.
    std::array<std::future<AnimSet>, 4> sets;
    for (int era = 0; era < 4; ++era) sets[size_t(era)] = std::async(std::launch::async, anim_set, era);
    bool ok = true;
    for (int era = 0; era < 4; ++era) {
        const AnimSet set = sets[size_t(era)].get();
        ok = ok && set.bank.size() <= SPRITE_BANK_BYTES - 4;
        ok = ok && ctx.write(match_file(std::string(kNames[era]) + ".DEF"), set.table);
        ok = ok && ctx.write(match_file(std::string(kNames[era]) + ".BNK"), set.bank);
    }
    return ok;
}

}  // namespace

}  // namespace kit

KIT_STEP("anim-banks", kit::write_anim_banks);
