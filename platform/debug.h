// Diagnostics of the game: the debug print that every subsystem uses and the fatal stop.
#pragma once
#include <cstdarg>

// printf-style print to the debugger output (standard error here), at most 255 characters.
void winmain_debug_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where the debug print goes; tests install their own sink to read it. nullptr restores stderr.
using DebugSink = void (*)(const char* text);
void winmain_set_debug_sink(DebugSink sink);

// The fatal stop: releases the display and ends in the crash report. Tests may install a
// handler that throws or long-jumps instead.
void winmain_debug_break();
using FatalHandler = void (*)();
void winmain_set_fatal_handler(FatalHandler handler);

// Set while the crash report runs: the fatal stop then returns, so an allocation that cannot be
// served gives null instead of starting a second report.
extern bool winmain_fatal_stop_quiet;
