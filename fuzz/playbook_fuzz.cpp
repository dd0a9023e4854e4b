// Team playbooks ("<team id>.plb"): the front end's copy into a user's slot, and the engine's
// load of every play the book names from a small folder of plays. (A user's book from the
// season takes the same path once it is in memory.)
#include <cstring>
#include <vector>

#include "fuzz/fuzz_common.h"
#include "leaguedb/playdb.h"
#include "leaguedb/season.h"
#include "playfile/playfile_model.h"

namespace {

void write_bytes(const char* name, const std::vector<uint8_t>& bytes) {
    fuzz::write_file(name, bytes.data(), bytes.size());
}

// Formations 001 (offence) and 002 (defence) with plays 001 and 002 each.
void write_plays() {
    playfile::FormationDoc offence = playfile::default_formation(FORM_OFFENSIVE);
    offence.title = "Pro Set";
    write_bytes("plays\\F0010000.PLY", playfile::encode_formation_file(offence));
    playfile::FormationDoc defence = playfile::default_formation(FORM_DEFENSIVE);
    defence.title = "Four Three";
    write_bytes("plays\\F0021000.PLY", playfile::encode_formation_file(defence));

    playfile::PlayDoc run{"Dive", offence.players, -1, OPG_NORMAL};
    write_bytes("plays\\F0011001.PLY", playfile::encode_play_file(run, PLAY_RUN, false));
    playfile::PlayDoc pass{"Slant", offence.players, -1, OPG_NORMAL};
    write_bytes("plays\\F0012002.PLY", playfile::encode_play_file(pass, PLAY_PASS, false));
    playfile::PlayDoc zone{"Zone", defence.players, -1, DPG_RUN};
    write_bytes("plays\\F002A001.PLY", playfile::encode_play_file(zone, PLAY_DEFENSE, false));
}

void free_tables(PlaybookTables* tables) {
    for (int r = 0; r < 7; ++r) {
        for (int k = 0; k < 12; ++k) {
            // A row's empty places are filled with copies, so every pointer is its own block.
            fileio_free_play(tables->offence[r][k]);
            fileio_free_play(tables->defence[r][k]);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    static const bool plays_written = (write_plays(), true);
    (void)plays_written;
    fuzz::HeapWatch watch;
    fuzz::write_file("game\\plays\\7.plb", data, size);
    fuzz::write_file("plays\\7.plb", data, size);
    plays_load_team_playbook(7, 0);

    static PlaybookTables tables;
    std::memset(&tables, 0, sizeof tables);
    playerdb_load_playbook(&tables, PLAYBOOK_OWNER_TEAM, 7, nullptr);
    free_tables(&tables);
    return 0;
}
