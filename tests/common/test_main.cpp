// Every test program runs on a fresh checking heap, as the game does, and every test starts and
// ends with the globals back at their start (tests/common/globals.h).
#include <gtest/gtest.h>

#include "platform/heap.h"
#include "tests/common/globals.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    heap_create(gmtest::kTestHeapBytes);
    gmtest::install_globals_reset();
    int rc = RUN_ALL_TESTS();
    heap_destroy();
    return rc;
}
