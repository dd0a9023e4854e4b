// Every test program runs on a fresh checking heap, as the game does.
#include <gtest/gtest.h>

#include "platform/heap.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    heap_create(64u * 1024u * 1024u);
    int rc = RUN_ALL_TESTS();
    heap_destroy();
    return rc;
}
