// The game keeps its state in globals. The test programs put every global that the tests touch
// back to where it starts, before and after each test, so no test sees what another left behind:
// the checking heap (live, 64 MB, empty), the display state, the data folders, the menu flags, the keys,
// the headless host and the settings file, the links that tests install (front end, debug sink,
// clock, replay query), $XDG_DATA_HOME and the current folder.
#pragma once

namespace gmtest {

// The arena of the checking heap that every test starts with.
constexpr unsigned kTestHeapBytes = 64u * 1024u * 1024u;

// Puts the globals back to their start. test_main runs it around every test; a suite needs it
// only when it must start again within one test.
void reset_globals();

// Registers the listener that runs reset_globals before and after every test (test_main does).
void install_globals_reset();

}  // namespace gmtest
