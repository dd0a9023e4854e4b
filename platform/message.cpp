/*
 * Accepts an error text and caption and discards both.
 */
#include "platform/message.h"

void debug_message(const char*, const char*) {}
