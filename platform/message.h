// The game's error-message routine. Its callers pass an error text and a caption; the game shows
// and logs nothing. Diagnostics that someone should read go to winmain_debug_printf instead.
#pragma once

void debug_message(const char* text, const char* caption);
