// Keyboard state that the window procedure keeps: one flag per virtual-key code, 1 while the key
// is down during a match; outside a match, the key ring and the menu keys.
#pragma once
#include <cstdint>

#include "platform/joystick.h"

extern uint8_t KeyFlags[256];

// The virtual-key codes the game tests (letters and digits are their upper-case characters).
enum VirtualKey : uint32_t {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_CONTROL = 17,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_DELETE = 46,
    VK_NUMPAD2 = 98,
    VK_NUMPAD4 = 100,
    VK_NUMPAD6 = 102,
    VK_NUMPAD8 = 104,
    VK_F1 = 112,
    VK_F4 = 115,
    VK_F6 = 117,
    VK_F7 = 118,
    VK_F12 = 123,
    VK_BACKQUOTE = 192,
};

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
