// The key ring, the menu keys and the menu controller word.
#include "platform/keys.h"

uint8_t KeyFlags[256];
KeyRingState KeyRing;
uint32_t MenuKeyBits = 0;
uint16_t menu_ctrl_down = 0;

void pcfluff_push_key(uint32_t key) {
    // Dropping the key when the next slot is the read slot keeps a full ring distinct from an
    // empty one: with read at 0 and write at 49, next wraps to 0.
    int32_t next = (KeyRing.write + 1) % KEY_RING_SLOTS;
    if (next == KeyRing.read) return;  // full: the key is dropped
    KeyRing.keys[KeyRing.write] = key;
    KeyRing.write = next;
}

uint32_t pcfluff_pop_key() {
    if (KeyRing.read == KeyRing.write) return 0;
    uint32_t key = KeyRing.keys[KeyRing.read];
    KeyRing.read = (KeyRing.read + 1) % KEY_RING_SLOTS;
    return key;
}

void input_menu_keys_to_controller() {
    // Saved before the rebuild, so that the two words can be compared.
    MenuControllerPrevWord = MenuControllerWord;
    ControllerBits w = 0;
    if (MenuKeyBits & MENU_UP) w |= JOY_UP;
    if (MenuKeyBits & MENU_DOWN) w |= JOY_DOWN;
    if (MenuKeyBits & MENU_LEFT) w |= JOY_LEFT;
    if (MenuKeyBits & MENU_RIGHT) w |= JOY_RIGHT;
    if (MenuKeyBits & MENU_ENTER) w |= JOY_BUTTON_A;
    if (MenuKeyBits & MENU_ESC) w |= JOY_BUTTON_B;
    if (MenuKeyBits & MENU_R) w |= JOY_BUTTON_C;
    MenuControllerWord = w;
    // Clearing the bits makes a key press last for one call; without new keys the next call gives
    // a word of 0.
    MenuKeyBits = 0;
}
