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

// The slope y / x in 16.16, computed as the engine always has: ((y * 256) / x) * 256 in 32-bit
// words, so that large differences wrap. x is not 0.
int32_t slope16(int32_t x, int32_t y) {
    const int32_t scaled = wrap32(int64_t(y) * 256);
    const int32_t quotient = wrap32(int64_t(scaled) / x);  // -2^31 / -1 wraps to -2^31
    return wrap32(int64_t(quotient) * 256);
}

// One axis of the step: the velocity after the acceleration, the friction and the dead zone.
int32_t step_velocity(int32_t velocity, int32_t accel, int32_t friction) {
    velocity = wrap32(int64_t(velocity) + ((int64_t(DT60 >> 8) * accel) >> 8));
    if (friction != 0) velocity -= velocity / friction;
    if (velocity >= ((-DT) >> 1) && velocity <= (DT >> 1)) velocity = 0;
    return velocity;
}

int32_t advance(int32_t pos, int32_t velocity) { return wrap32(int64_t(pos) + ((int64_t(DT60 >> 8) * velocity) >> 8)); }

}  // namespace

void motion_integrate(FieldObject* o) {
    if (!o || o->Mass == 0) return;
    o->AccelX = wrap32(int64_t(wrap32(int64_t(o->ForceX) * 256) / o->Mass) * 256);
    o->AccelY = wrap32(int64_t(wrap32(int64_t(o->ForceY) * 256) / o->Mass) * 256);
    o->AccelZ = wrap32(int64_t(wrap32(int64_t(o->ForceZ) * 256) / o->Mass) * 256);

    int32_t cap = o->TopSpeed;
    if (SpeedBoost) cap += static_cast<int32_t>(double(o->TopSpeed) * 0.15);
    if (o->Burst) {
        o->BurstTimer -= DT;
        if (o->BurstTimer >= 0) {
            cap += static_cast<int32_t>(double(cap) * 0.25);
            o->AccelX = wrap32(int64_t(o->AccelX) * 3);
            o->AccelY = wrap32(int64_t(o->AccelY) * 3);
            o->AccelZ = wrap32(int64_t(o->AccelZ) * 3);
        } else {
            o->Burst = 0;
        }
    }

    // A friction divisor of 0 would divide by zero: such an object simply keeps its speed.
    o->VelX = step_velocity(o->VelX, o->AccelX, o->Friction);
    o->VelY = step_velocity(o->VelY, o->AccelY, o->Friction);
    o->VelZ = step_velocity(o->VelZ, o->AccelZ, o->Friction);
    motion_clamp_speed(&o->VelX, &o->VelY, &o->VelZ, cap);

    o->PosX = advance(o->PosX, o->VelX);
    o->PosY = advance(o->PosY, o->VelY);
    o->ForceX = o->ForceY = o->ForceZ = 0;
    o->PosZ = advance(o->PosZ, o->VelZ);

    const int32_t v[2] = {o->VelX, o->VelY};
    const int32_t d = motion_direction8(v);
    if (d != -1) o->Facing = static_cast<uint16_t>(d);
}

void motion_start_burst(int32_t object) {
    if (object < 0 || object >= OBJECT_COUNT) return;
    FieldObjects[object].Burst = 1;
    FieldObjects[object].BurstTimer = BURST_TIME;
}

void motion_clamp_speed(int32_t* vx, int32_t* vy, int32_t* vz, int32_t maximum) {
    // Single-precision components, a double-precision length of the horizontal part.
    const float fx = static_cast<float>(*vx);
    const float fy = static_cast<float>(*vy);
    const float fz = static_cast<float>(*vz);
    const double length = std::sqrt(double(fx) * double(fx) + double(fy) * double(fy));
    // A standing object has nothing to scale (and 0 / 0 would be no number at all).
    if (length < double(maximum) || length == 0.0) return;
    const double k = double(maximum) / length;
    *vx = static_cast<int32_t>(double(fx) * k);
    *vy = static_cast<int32_t>(double(fy) * k);
    *vz = static_cast<int32_t>(double(fz) * k);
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
