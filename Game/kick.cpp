// The kicking meter and the kick. Kickoffs, punts and field goals are kicked through a power bar
// that swings up and down and an aim needle that moves sideways: a human kicker starts the swing
// with button B, steers the aim, and stops the swing with B again; a computer kicker runs the same
// meter towards targets of its own. When the kicker's animation reaches the ball the kick is
// performed: power, aim and the kicker's strength give the ball's target, and the ball is
// launched. The kick-block test runs right after the launch.
#include "Game/engine.h"

int32_t KickMeterStage = 0;
int32_t KickPower = 0;
int32_t KickAim = 0;
int32_t KickPowerRising = 0;
int32_t BallKicked = 0;
int32_t KickMeterDelay = 0;
int32_t KickComputerStage = 0;
int32_t KickTargetAim = 0;
int32_t KickTargetPower = 0;
int32_t KickMeterArtStale = 0;

namespace {

constexpr int32_t POWER_FULL = 48 << 16;
constexpr int32_t AIM_LOW = -21 << 16;
constexpr int32_t AIM_HIGH = 22 << 16;
constexpr int32_t COMPUTER_WAIT = 2 << 16;  // the computer kicker's pause before the swing
constexpr int32_t KICK_SPEED = 0x30000;     // launch speed in units a tick
constexpr int32_t PUNT_SPEED = 0x20000;
constexpr int32_t BLOCK_HALF_WIDTH = 8;  // a defender this close to the kicker blocks the kick
constexpr float SHORTEST_KICK = 110.0f;  // units; what a kick at zero power still travels
constexpr float AIM_UNIT = 12.17f;       // units of target y per unit of aim

bool kickoff_play(int32_t type) { return type == 21 || type == 210 || type == 2100; }
bool meter_play(int32_t type) { return kickoff_play(type) || type == 20 || type == 22; }

// Clamps the lateral position for the computer's aim: beyond 300 it is taken as 290.
int32_t clamp_aim_y(int32_t y) {
    if (y > 300) return 290;
    if (y < -300) return -290;
    return y;
}

int32_t abs_fixed(int32_t v) { return v < 0 ? -v : v; }

void advance_kicker_script() {
    const int32_t kicker = Offence.StartIndex;
    if (ChasePointNum[kicker] < CHASE_PER_PLAYER - 1) ++ChasePointNum[kicker];
}

// The computer side of the meter: a pause, then the swing up to the target power while the aim
// moves towards the target aim.
void computer_kicker() {
    KickMeterOn = 1;
    if (KickComputerStage == 0) {
        KickMeterDelay += DT;
        if (KickMeterDelay < COMPUTER_WAIT) return;
        ++KickMeterStage;
        KickPower = 0;
        KickComputerStage = 1;
        kick_computer_targets(&KickTargetPower, &KickTargetAim);
        return;
    }
    const int32_t target_aim = KickTargetAim * FIXED_ONE;
    if (KickTargetAim >= 1 && target_aim > KickAim)
        KickAim += 20 * DT;
    else if (KickTargetAim < 1 && target_aim < KickAim)
        KickAim -= 20 * DT;
    if (KickComputerStage == 1 && KickPower + 80 * DT >= KickTargetPower) {
        KickPower = KickTargetPower;
        ++KickMeterStage;
        KickComputerStage = 2;
    }
}

void human_kicker(int32_t controller) {
    if (controller < 0 || controller >= MAX_CONTROLLERS) return;
    const ControllerBits now = ControllerInput[controller];
    const ControllerBits before = ControllerPrevInput[controller];
    if ((now & JOY_BUTTON_B) && !(before & JOY_BUTTON_B)) ++KickMeterStage;
    if (KickMeterStage != 1) return;
    if (now & JOY_LEFT) {
        KickAim -= 30 * DT;
        if (KickAim < AIM_LOW) KickAim = AIM_LOW;
    }
    if (now & JOY_RIGHT) {
        KickAim += 30 * DT;
        if (KickAim > AIM_HIGH) KickAim = AIM_HIGH;
    }
}

}  // namespace

void kick_update_meter() {
    if (!meter_play(TypeofPlay)) return;
    if (MenuOpen || PauseRequest) {
        KickMeterArtStale = 1;
        return;
    }
    if (KickMeterArtStale) {
        KickMeterArtStale = 0;
        kick_release_meter_art();
    }
    if (Set && !BallKicked) kick_meter_input(Offence.Captain);
}

void kick_meter_input(int32_t controller) {
    if (Offence.Human)
        human_kicker(controller);
    else
        computer_kicker();
    switch (KickMeterStage) {
        case 0:
            KickPowerRising = 1;
            KickMeterSwinging = 0;
            KickMeterOn = 1;
            break;
        case 1:
            if (control_audible_selection_open()) {
                KickMeterStage = 0;
                break;
            }
            KickMeterOn = 1;
            KickMeterSwinging = 1;
            KickPower += KickPowerRising ? 80 * DT : -160 * DT;
            if (KickPower > POWER_FULL) {
                KickPower = POWER_FULL;
                KickPowerRising = 0;
            } else if (KickPower < 0) {
                KickPower = 0;
                KickPowerRising = 1;
            }
            break;
        case 2: {
            // The kick is asked for: the kicker starts his run-up and, on a field goal or a punt,
            // the long snapper snaps.
            KickMeterOn = 1;
            KickMeterStage = 3;
            Moveable[Offence.StartIndex] = 0;
            advance_kicker_script();
            if (TypeofPlay == 22 || TypeofPlay == 20) {
                rules_check_offsides();
                PlayerState[Offence.StartIndex + 1] = 44;
            }
            break;
        }
        default: break;
    }
}

void kick_computer_targets(int32_t* out_power, int32_t* out_aim) {
    const int32_t s = Offence.Direction == 4 ? 1 : -1;
    int32_t power = POWER_FULL;
    int32_t aim = 0;
    if (TypeofPlay == 22) {
        aim = 23 * clamp_aim_y(-BallY) / 280;
    } else if (TypeofPlay == 20) {
        aim = 0;
    } else if (OnsideSide != 0) {
        aim = OnsideSide == 1 ? -20 : 20;
        power = 0;
    } else {
        aim = s * (23 * clamp_aim_y(BallY) / 280);
    }
    if (out_power) *out_power = power;
    if (out_aim) *out_aim = aim;
}

void kick_perform() {
    if (BallInAir) return;
    KickMeterOn = 0;
    BallKicked = 1;
    kick_meter_off();
    DrawBall = 1;
    Snap = 1;
    GameUnderway = 1;
    advance_kicker_script();
    const int32_t speed = TypeofPlay == 20 ? PUNT_SPEED : KICK_SPEED;
    if (kickoff_play(TypeofPlay)) rules_check_offsides();
    kick_compute_target();
    FieldObject& ball = FieldObjects[BALL_OBJECT];
    ball_launch(ball.PosX, ball.PosY, BallTargetX, BallTargetY, speed);
    BallInAir = 1;
    BallThrown = 1;
    PlayerWithBall = BALL_OBJECT;
    // The ball leaves the tee, or the early era's drop kick leaves the kicker's foot, a little
    // ahead and above where it lay; the launch is not computed again for it.
    const int32_t forward = Offence.Direction == 4 ? 1 : -1;
    if (kickoff_play(TypeofPlay)) {
        ball.PosZ = 10 * FIXED_ONE;
        ball.PosX += forward * 10 * FIXED_ONE;
    } else if (TypeofPlay == 22 && Era == 0) {
        ball.PosZ = 40 * FIXED_ONE;
        ball.PosX += forward * 34 * FIXED_ONE;
    }
    kick_check_blocked();
    ai_setup_return_actions();
}

void kick_compute_target() {
    const int32_t power = fixed_whole(KickPower);
    int32_t aim = fixed_whole(KickAim);
    const InGamePlayer& kicker = FieldPlayers[Offence.StartIndex];
    int32_t rating = kicker.kick[1];  // kicking strength
    float length = kickoff_play(TypeofPlay) ? 750.0f : 600.0f;
    if (TypeofPlay == 20) {
        rating = kicker.kick[3];  // punting strength
        length = 500.0f;
    }
    float d = (float(power) / 48.0f) * ((float(rating) * 0.01f * 50.0f + 50.0f) * 0.01f) * length;
    if (d < SHORTEST_KICK) d = SHORTEST_KICK;
    const bool plus = Offence.Direction == 4;
    const int32_t spot = BallX * FIXED_ONE;
    const int32_t reach = int32_t(d * 65536.0f);
    BallTargetX = plus ? spot + reach : spot - reach;
    if (!plus) aim = -aim;
    BallTargetY = int32_t(float(aim) * AIM_UNIT * 65536.0f);
    const bool computer = !Offence.Human || Teams[Offence.Team].CoachMode;
    if (computer && (TypeofPlay == 20 || TypeofPlay == 21)) {
        // A computer kicker keeps his punts and deep kickoffs out of the end zone.
        if (BallTargetX > 500 * FIXED_ONE) BallTargetX = 490 * FIXED_ONE;
        if (BallTargetX < -500 * FIXED_ONE) BallTargetX = -490 * FIXED_ONE;
        if (BallTargetY > 280 * FIXED_ONE) BallTargetY = 280 * FIXED_ONE;
        if (BallTargetY < -280 * FIXED_ONE) BallTargetY = -280 * FIXED_ONE;
    }
}

int32_t kick_check_blocked() {
    const FieldObject& kicker = FieldObjects[Offence.StartIndex];
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        const FieldObject& o = FieldObjects[Defence.StartIndex + s];
        if (abs_fixed(o.PosX - kicker.PosX) >= BLOCK_HALF_WIDTH * FIXED_ONE) continue;
        if (abs_fixed(o.PosY - kicker.PosY) >= BLOCK_HALF_WIDTH * FIXED_ONE) continue;
        if (TypeofPlay == 20) KickLoose = 1;  // a blocked punt lies loose
        ball_deflect();
        return 1;
    }
    return 0;
}

void kick_meter_off() {
    KickMeterOn = 0;
    kick_release_meter_art();
}

void kick_reset_meter() {
    KickMeterStage = KickPower = KickAim = KickPowerRising = BallKicked = 0;
    KickMeterDelay = KickComputerStage = KickTargetAim = KickTargetPower = KickMeterArtStale = 0;
    KickMeterSwinging = KickMeterOn = 0;
}
