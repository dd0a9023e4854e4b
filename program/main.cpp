// gridmoor98: the game. Registers the calls that the platform layer makes up into the higher
// layers, then runs the game.
#include "platform/host/host.h"
#include "platform/winmain.h"
#include "program/links.h"

#ifndef GM_INSTALLED_DATA
#define GM_INSTALLED_DATA ""
#endif

int main() {
    if (!host::choose_backend_from_environment()) return 2;
    program_register_links();
    const int32_t result = WinMain(GM_INSTALLED_DATA "/");
    // A key script whose step waited in vain fails the run.
    return host::script_failed() ? 1 : result;
}
