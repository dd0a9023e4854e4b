// The engine's five font slots: loaded at match start, freed at match end.
#include "platform/font.h"

#include "Game/engine.h"
#include "platform/fileio.h"
#include "platform/heap.h"

FontSlot* gamefont_slots[GAMEFONT_SLOTS] = {};

void gamefont_load(const char* name, int32_t slot) {
    if (slot < 0 || slot >= GAMEFONT_SLOTS || !name) return;
    // A font already in the slot is released first, so that loading over it does not leak it.
    if (gamefont_slots[slot]) {
        font_slot_release(gamefont_slots[slot]);
        gamefont_slots[slot] = nullptr;
    }
    uint32_t size = 0;
    void* image = fileio_read_file(name, &size);
    if (!image) return;
    gamefont_slots[slot] = font_slot_from_image(image, size);
    heap_free(image, "Game\\Font", __LINE__);
}

void gamefont_free_all() {
    for (FontSlot*& slot : gamefont_slots) {
        if (slot) font_slot_release(slot);
        slot = nullptr;
    }
}
