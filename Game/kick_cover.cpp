// Kick coverage, returns and escorts. The kicking team runs down the field to cover the kick and
// tackle the returner; the receiving team fields the ball, forms a wedge ahead of the returner
// and blocks for him, and a computer returner deep in his end zone downs the ball when the
// coverage is close. The action interpreter calls these for the special-teams actions.
#include "Game/engine.h"

namespace {

constexpr int32_t COVER_WINDOW = 150;      // a coverage man this close along x goes for the ball
constexpr int32_t OWN_THIRTY = 200;        // the returner past his own 30-yard line: all block
constexpr int32_t ESCORT_LOOK = 25;        // half-width of the escort's search for a man to block
constexpr int32_t TOUCHBACK_DEPTH = 520;   // the returner more than 2 yards deep in his end zone
constexpr int32_t TOUCHBACK_COVER = 350;   // a coverage man within 15 yards of that goal line
constexpr int16_t LEAD_BLOCK_SET_UP = 99;  // the lead blocker sets up before the catch

int32_t clamp(int32_t v, int32_t low, int32_t high) { return v < low ? low : v > high ? high : v; }

bool valid_player(int32_t object) { return object >= 0 && object < PLAYER_OBJECTS; }
bool on_offence(int32_t object) { return object >= Offence.StartIndex && object < Offence.StartIndex + SIDE_PLAYERS; }

// The receiving side's direction of advance: +1 when the kicking side attacks -x.
int32_t receiving_sign() { return Offence.Direction == 4 ? -1 : 1; }

ChasePoint& current_point(int32_t object) {
    SideState& side = on_offence(object) ? Offence : Defence;
    return side.Chase[CHASE_PER_PLAYER * (object - side.StartIndex) + ChasePointNum[object]];
}

// Runs the object at speed 3 towards (x, y) unless he already stands there.
void run_to(int32_t object, int32_t x, int32_t y) {
    ChasePoint target{};
    target.Xpos = int16_t(x);
    target.Ypos = int16_t(y);
    target.Speed = SPEED_RUN;
    if (!ai_near_point(&target, object)) ai_steer_to_point(&target, object);
}

}  // namespace

void ai_escort_returner(int32_t object, int32_t lane, int16_t* progress) {
    if (!valid_player(object) || !progress || PlayerControlFlags[object] != -1) return;
    const int32_t t = receiving_sign();
    if (PlayerWithBall != BALL_OBJECT && valid_player(PlayerWithBall)) {
        // Past his own 30-yard line the carrier has the whole side blocking for him.
        const int32_t x = fixed_whole(FieldObjects[PlayerWithBall].PosX);
        const bool advancing_plus = Defence.Direction == 4;
        if (advancing_plus ? x > -OWN_THIRTY : x < OWN_THIRTY) {
            ai_defence_block_carrier();
            return;
        }
    }
    if (!valid_player(Returner)) return;
    // The wedge: lanes -4..4 form its front 17.5 yards ahead of the returner, 3 yards apart; the
    // outer lanes its back row 7.5 yards ahead, 2 yards apart.
    int32_t depth = 175;
    int32_t spread = 30;
    int32_t k = lane;
    if (k <= -5 || k >= 5) {
        depth = 75;
        spread = 20;
        k += k >= 5 ? -10 : 10;
    }
    const FieldObject& returner = FieldObjects[Returner];
    const int32_t place_x = fixed_whole(returner.PosX) + t * depth;
    const int32_t place_y = fixed_whole(returner.PosY) + t * k * spread;
    FieldObject& me = FieldObjects[object];
    int16_t& word = *progress;
    if (word == 0) {
        if (PlayerWithBall != BALL_OBJECT) {
            word = 1;
            return;
        }
        ChasePoint target{};
        target.Xpos = int16_t(place_x);
        target.Ypos = int16_t(clamp(place_y, -CHASE_CLAMP_Y, CHASE_CLAMP_Y));
        target.Speed = SPEED_RUN;
        if (ai_near_point(&target, object))
            word = 1;
        else
            ai_steer_to_point(&target, object);
        return;
    }
    if (word == 1) {
        const int32_t n = sense_opponent_near(object, fixed_whole(me.PosX + me.VelX), fixed_whole(me.PosY + me.VelY),
                                              ESCORT_LOOK, ESCORT_LOOK);
        if (n >= 0) {
            word = int16_t(n + 100);
            return;
        }
    } else if (word > 99) {
        const int32_t m = word - 100;
        if (!valid_player(m) || ProcessAI[m] == 0) {
            word = 1;
            return;
        }
        contact_players(object, m, progress, 0);
        return;
    }
    // Nobody to block: hold the wedge place, kept inside the field.
    const int32_t y = clamp(place_y, -CHASE_CLAMP_Y, CHASE_CLAMP_Y);
    if (y != place_y) {
        FieldObject& r = FieldObjects[Returner];
        r.ForceY = 0;
        r.VelY = 0;
    }
    run_to(object, clamp(place_x, -300, 300), y);
}

void ai_defence_block_carrier() {
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        const int32_t object = Defence.StartIndex + s;
        if (object == PlayerWithBall) continue;
        current_point(object).Action = 347;
    }
}

void ai_lead_block(int32_t object, int32_t lane, int16_t* progress) {
    if (!valid_player(object) || !progress) return;
    const int32_t t = receiving_sign();
    if (*progress == LEAD_BLOCK_SET_UP) {
        if (PlayerWithBall == BALL_OBJECT) {
            // 10 yards in front of the punt returner, a yard apart per lane.
            const FieldObject& returner = FieldObjects[Defence.StartIndex];
            run_to(object, fixed_whole(returner.PosX) + 100 * t,
                   clamp(fixed_whole(returner.PosY) + 10 * lane, -CHASE_CLAMP_Y, CHASE_CLAMP_Y));
            return;
        }
        const int32_t n = sense_nearest_object(PlayerWithBall, nullptr);
        if (valid_player(n)) contact_players(object, n, progress, 0);
        return;
    }
    int16_t scratch = 0;
    const int32_t n = sense_nearest_object(object, nullptr);
    if (valid_player(n)) contact_players(object, n, &scratch, 0);
}

void ai_cover_kick(ChasePoint* point, int32_t object) {
    if (!point || !valid_player(object) || PlayerControlFlags[object] != -1 || !Moveable[object]) return;
    const int32_t x = fixed_whole(FieldObjects[object].PosX);
    const FieldObject& ball = FieldObjects[BALL_OBJECT];
    if (KickLoose) {
        const int32_t bx = fixed_whole(ball.PosX);
        if (bx - x < COVER_WINDOW && x - bx < COVER_WINDOW) {
            point->Xpos = int16_t(bx);
            point->Ypos = int16_t(fixed_whole(ball.PosY));
        }
    } else {
        const int32_t tx = fixed_whole(BallTargetX);
        if (tx - x < COVER_WINDOW && x - tx < COVER_WINDOW) {
            point->Xpos = int16_t(tx);
            point->Ypos = int16_t(fixed_whole(BallTargetY));
        }
    }
    if (!BallInAir && PlayerWithBall != BALL_OBJECT && valid_player(PlayerWithBall)) {
        if (PlayerWithBall == object) {
            point->Action = 323;  // a covering player who picked the ball up runs with it
        } else if (!on_offence(PlayerWithBall)) {
            int16_t scratch = 0;
            contact_players(object, PlayerWithBall, &scratch, 1);  // the tackle of the returner
        }
        return;
    }
    // The coverage never stops on its own.
    ai_steer_to_point(point, object);
}

int32_t ai_returner_touchback() {
    if (Defence.Human || !valid_player(PlayerWithBall)) return 0;
    const int32_t x = fixed_whole(FieldObjects[PlayerWithBall].PosX);
    const bool deep_plus = x > TOUCHBACK_DEPTH && x < FIELD_END_LINE;
    const bool deep_minus = x < -TOUCHBACK_DEPTH && x > -FIELD_END_LINE;
    if (!deep_plus && !deep_minus) return 0;
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        const int32_t cx = fixed_whole(FieldObjects[Offence.StartIndex + s].PosX);
        if ((deep_plus && cx > TOUCHBACK_COVER) || (deep_minus && cx < -TOUCHBACK_COVER)) {
            PlayIsOver = 17;  // the returner downs the ball
            return 1;
        }
    }
    return 0;
}
