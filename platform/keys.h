// Keyboard state that the window procedure keeps: one flag per virtual-key code, 1 while the key
// is down during a match; outside a match, the key ring and the menu keys.
#pragma once
#include <cstdint>

#include "platform/joystick.h"

extern uint8_t KeyFlags[256];

// The key ring: virtual-key codes pushed by key-downs outside a match, popped by the front end.
// One slot always stays free, so it holds up to 49 keys.
constexpr int32_t KEY_RING_SLOTS = 50;
struct KeyRingState {
    uint32_t keys[KEY_RING_SLOTS];
    int32_t write;
    int32_t read;
};
extern KeyRingState KeyRing;

void pcfluff_push_key(uint32_t key);
uint32_t pcfluff_pop_key();  // 0 when empty

// Menu keys outside a match, turned at once into the menu controller word.
enum MenuKeyBit : uint32_t {
    MENU_UP = 0x1,
    MENU_DOWN = 0x2,
    MENU_LEFT = 0x4,
    MENU_RIGHT = 0x8,
    MENU_R = 0x10,
    MENU_ENTER = 0x100,
    MENU_ESC = 0x800,
};
extern uint32_t MenuKeyBits;
extern uint16_t menu_ctrl_down;  // Ctrl is held (outside a match)

// Turns the menu bits into the menu controller word (MenuControllerWord, device 21 of the
// controller words) and clears them; the word's old value becomes its previous value.
void input_menu_keys_to_controller();
