// ".FNT" fonts: built from a file image, then measured and drawn with every character, also
// across the edges of the picture.
#include <vector>

#include "fuzz/fuzz_common.h"
#include "platform/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    fuzz::HeapWatch watch;
    std::vector<uint8_t> image(data, data + size);
    FontSlot* font = font_slot_from_image(image.data(), uint32_t(size));
    if (!font) return 0;
    char text[256];
    for (int i = 0; i < 255; ++i) text[i] = char(i + 1);
    text[255] = 0;
    font_slot_text_width(font, text);
    constexpr int32_t W = 96, H = 40;
    std::vector<uint8_t> pixels(W * H);
    const int32_t places[][2] = {{0, 0}, {-30, -10}, {50, 30}, {-2000, 5}};
    for (const auto& at : places) {
        font_slot_draw(font, pixels.data(), W, H, W, at[0], at[1], 7, at[0] & 1, text);
    }
    font_slot_release(font);
    return 0;
}
