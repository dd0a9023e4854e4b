// The motion step of the moving objects: forces to accelerations, the speed cap with the boost
// and the burst, friction and the dead zone around standing still, the position update and the
// facing; and the eight- and sixteen-way headings of a vector.
//
// All of it is 32-bit integer arithmetic with arithmetic shifts and divisions that truncate
// toward zero; products that can leave 32 bits are taken in 64 bits and wrapped back, so that a
// large value wraps the way a 32-bit machine word does instead of being undefined.
#include <cmath>

#include "Game/engine.h"

int32_t SpeedBoost = 0;

namespace {

constexpr int32_t BURST_TIME = 8192;  // 1/8 s

// The low 32 bits of a value, as a signed word (a 32-bit machine product or sum).
constexpr int32_t wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// a / b in a 32-bit word, truncated toward zero; -2^31 / -1 wraps to -2^31. b is not 0.
int32_t divide32(int32_t a, int32_t b) { return b == -1 ? wrap32(-int64_t(a)) : a / b; }

// The slope y / x in 16.16, computed as the engine always has: ((y * 256) / x) * 256 in 32-bit
// words, so that large differences wrap. x is not 0.
int32_t slope16(int32_t x, int32_t y) {
    const int32_t scaled = wrap32(int64_t(y) * 256);
    const int32_t quotient = divide32(scaled, x);
    return wrap32(int64_t(quotient) * 256);
}

// The acceleration of one axis in 16.16: ((force * 256) / mass) * 256 in 32-bit words.
int32_t acceleration(int32_t force, int32_t mass) {
    if (force == 0) return 0;
    return wrap32(int64_t(divide32(wrap32(int64_t(force) * 256), mass)) * 256);
}

// One axis of the step: the velocity after the acceleration, the friction and the dead zone.
int32_t step_velocity(int32_t velocity, int32_t accel, int32_t friction) {
    velocity = wrap32(int64_t(velocity) + ((int64_t(DT60 >> 8) * accel) >> 8));
    if (friction != 0) velocity -= velocity / friction;
    if (velocity >= ((-DT) >> 1) && velocity <= (DT >> 1)) velocity = 0;
    return velocity;
}

int32_t advance(int32_t pos, int32_t velocity) { return wrap32(int64_t(pos) + ((int64_t(DT60 >> 8) * velocity) >> 8)); }

// Scales the velocity v (x, y, z) down to the limit when its horizontal length reaches it.
inline void clamp_speed(int32_t* v, int32_t maximum) {
    // Single-precision components, a double-precision length of the horizontal part.
    const float fx = static_cast<float>(v[0]);
    const float fy = static_cast<float>(v[1]);
    const float fz = static_cast<float>(v[2]);
    const double square = double(fx) * double(fx) + double(fy) * double(fy);
    // Most objects move below their limit: when the square of the length is short of the
    // limit's square by more than the roundings of either could make up, the length is surely
    // below the limit and the square root need not be taken.
    constexpr double SURELY_BELOW = 1.0 - 0x1p-40;
    if (maximum > 0 && square < double(maximum) * double(maximum) * SURELY_BELOW) return;
    const double length = std::sqrt(square);
    // A standing object has nothing to scale (and 0 / 0 would be no number at all).
    if (length < double(maximum) || length == 0.0) return;
    const double k = double(maximum) / length;
    v[0] = static_cast<int32_t>(double(fx) * k);
    v[1] = static_cast<int32_t>(double(fy) * k);
    v[2] = static_cast<int32_t>(double(fz) * k);
}

}  // namespace

void motion_integrate(FieldObject* o) {
    if (!o || o->Mass == 0) return;
    int32_t ax = acceleration(o->ForceX, o->Mass);
    int32_t ay = acceleration(o->ForceY, o->Mass);
    int32_t az = acceleration(o->ForceZ, o->Mass);

    int32_t cap = o->TopSpeed;
    if (SpeedBoost) cap += static_cast<int32_t>(double(o->TopSpeed) * 0.15);
    if (o->Burst) {
        o->BurstTimer -= DT;
        if (o->BurstTimer >= 0) {
            cap += static_cast<int32_t>(double(cap) * 0.25);
            ax = wrap32(int64_t(ax) * 3);
            ay = wrap32(int64_t(ay) * 3);
            az = wrap32(int64_t(az) * 3);
        } else {
            o->Burst = 0;
        }
    }
    o->AccelX = ax;
    o->AccelY = ay;
    o->AccelZ = az;

    // A friction divisor of 0 would divide by zero: such an object simply keeps its speed.
    int32_t v[3] = {step_velocity(o->VelX, ax, o->Friction), step_velocity(o->VelY, ay, o->Friction),
                    step_velocity(o->VelZ, az, o->Friction)};
    clamp_speed(v, cap);
    o->VelX = v[0];
    o->VelY = v[1];
    o->VelZ = v[2];

    o->PosX = advance(o->PosX, v[0]);
    o->PosY = advance(o->PosY, v[1]);
    o->ForceX = o->ForceY = o->ForceZ = 0;
    o->PosZ = advance(o->PosZ, v[2]);

    const int32_t d = motion_direction8(v);
    if (d != -1) o->Facing = static_cast<uint16_t>(d);
}

void motion_start_burst(int32_t object) {
    if (object < 0 || object >= OBJECT_COUNT) return;
    FieldObjects[object].Burst = 1;
    FieldObjects[object].BurstTimer = BURST_TIME;
}

void motion_clamp_speed(int32_t* vx, int32_t* vy, int32_t* vz, int32_t maximum) {
    int32_t v[3] = {*vx, *vy, *vz};
    clamp_speed(v, maximum);
    *vx = v[0];
    *vy = v[1];
    *vz = v[2];
}

int32_t motion_direction8(const int32_t* v) {
    const int32_t x = v[0];
    const int32_t y = v[1];
    if (x == 0) return y > 0 ? 6 : y == 0 ? -1 : 2;
    if (y == 0) return x > 0 ? 4 : 0;
    constexpr int32_t low = 27146;    // tan 22.5 degrees
    constexpr int32_t high = 158218;  // tan 67.5 degrees
    const int32_t t = slope16(x, y);
    if (x < 0) {
        if (t >= 0) return t < low ? 0 : t >= high ? 2 : 1;
        return t > -low ? 0 : t < -(high - 1) ? 6 : 7;
    }
    if (t <= 0) return t > -low ? 4 : t < -(high - 1) ? 2 : 3;
    return t < low ? 4 : t >= high ? 6 : 5;
}

int32_t motion_direction16(const int32_t* v) {
    const int32_t x = v[0];
    const int32_t y = v[1];
    if (x == 0) return y > 0 ? 12 : y == 0 ? -1 : 4;
    if (y == 0) return x > 0 ? 8 : 0;
    // tan 11.25, 33.75, 56.25 and 78.75 degrees
    constexpr int32_t b1 = 13036, b2 = 43790, b3 = 98081, b4 = 329472;
    const int32_t t = slope16(x, y);
    if (x < 0 && y < 0) return t < b1 ? 0 : t < b2 ? 1 : t < b3 ? 2 : t < b4 ? 3 : 4;
    if (x < 0) return t < -b4 ? 12 : t < -b3 ? 13 : t < -b2 ? 14 : t < -b1 ? 15 : 0;
    if (y < 0) return t < -b4 ? 4 : t < -b3 ? 5 : t < -b2 ? 6 : t < -b1 ? 7 : 8;
    return t < b1 ? 8 : t < b2 ? 9 : t < b3 ? 10 : t < b4 ? 11 : 12;
}
