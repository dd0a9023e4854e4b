// The play-file codec on a file image of any version: the checking scanners of plays and
// formations and the object readers of the editor and the kit. What the reader accepts must
// write out again and read back to the same thing.
#include <vector>

#include "fuzz/fuzz_common.h"
#include "playfile/playfile.h"
#include "playfile/playfile_model.h"

namespace {

bool same_players(const std::vector<playfile::Player>& a, const std::vector<playfile::Player>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].type != b[i].type || a[i].tag != b[i].tag) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    std::vector<uint8_t> image(data, data + size);
    PlayScan play_scan;
    PlayfileError error{};
    playfile_scan_play(image.data(), size, &play_scan, &error);
    FormationScan formation_scan;
    playfile_scan_formation(image.data(), size, &formation_scan, &error);

    playfile::FormationDoc formation;
    if (playfile::decode_formation_file(image.data(), size, formation).ok) {
        std::vector<uint8_t> again = playfile::encode_formation_file(formation);
        playfile::FormationDoc back;
        if (!playfile::decode_formation_file(again.data(), again.size(), back).ok ||
            !same_players(formation.players, back.players)) {
            fuzz::fail("a formation read does not write back");
        }
    }
    playfile::PlayDoc play;
    playfile::decode_play_file(image.data(), size, play);
    return 0;
}
