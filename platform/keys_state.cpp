// The key ring, the menu keys and the menu controller word.
#include "platform/keys.h"

uint8_t KeyFlags[256];
KeyRingState KeyRing;
uint32_t MenuKeyBits = 0;
uint16_t menu_ctrl_down = 0;
uint32_t MenuControllerWord = 0;
uint32_t MenuControllerPrevWord = 0;

namespace {
constexpr uint32_t WORD_UP = 0x1;
constexpr uint32_t WORD_DOWN = 0x2;
constexpr uint32_t WORD_LEFT = 0x4;
constexpr uint32_t WORD_RIGHT = 0x8;
constexpr uint32_t WORD_BUTTON_A = 0x10000;
constexpr uint32_t WORD_BUTTON_B = 0x20000;
constexpr uint32_t WORD_BUTTON_C = 0x40000;
}  // namespace

void pcfluff_push_key(uint32_t key) {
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
    MenuControllerPrevWord = MenuControllerWord;
    uint32_t w = 0;
    if (MenuKeyBits & MENU_UP) w |= WORD_UP;
    if (MenuKeyBits & MENU_DOWN) w |= WORD_DOWN;
    if (MenuKeyBits & MENU_LEFT) w |= WORD_LEFT;
    if (MenuKeyBits & MENU_RIGHT) w |= WORD_RIGHT;
    if (MenuKeyBits & MENU_ENTER) w |= WORD_BUTTON_A;
    if (MenuKeyBits & MENU_ESC) w |= WORD_BUTTON_B;
    if (MenuKeyBits & MENU_R) w |= WORD_BUTTON_C;
    MenuControllerWord = w;
    MenuKeyBits = 0;
}
