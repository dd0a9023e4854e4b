/*
 * Defines the shared display record, which starts without a work buffer.
 */
#include "platform/display.h"

DisplayState display_state;
