// gridmoor98: the game. Registers the calls that the platform layer makes up into the higher
// layers, then runs the game.
#include "Game/sndlib/snddriv.h"
#include "front/front_end.h"
#include "platform/host/host.h"
#include "platform/winmain.h"

#ifndef GM_INSTALLED_DATA
#define GM_INSTALLED_DATA ""
#endif

namespace {
void run_front_end() { menu_run_front_end(); }
}  // namespace

int main() {
    host::choose_backend_from_environment();
    winmain_set_front_end(run_front_end);
    winmain_set_sound_shutdown(SND_shutdown);
    return WinMain(GM_INSTALLED_DATA "/");
}
