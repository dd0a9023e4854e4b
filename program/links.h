// The calls that the lower layers make up into the higher ones, registered once at start-up.
#pragma once

// Registers every link: the front end's main and the sound machine's shut-down with the platform
// layer, and the match state with the league database.
void program_register_links();
