// The calls that the lower layers make up into the higher ones, registered once at start-up.
#pragma once

// Registers every link: the front end's main and the sound machine's shut-down with the platform
// layer, the match state with the league database, and the catalogue's team nicknames with the
// match engine.
void program_register_links();
