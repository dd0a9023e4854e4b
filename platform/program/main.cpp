/*
 * Creates a 16 MiB heap, destroys it again and returns 0.
 */
#include "platform/heap.h"

int main() {
    heap_create(16u * 1024u * 1024u);
    heap_destroy();
    return 0;
}
