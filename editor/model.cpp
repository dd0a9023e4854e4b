/*
 * Edits routes, keeps the tags within a player type running from 0 without gaps, and gets code
 * texts from the playfile library, with "" in place of a null action or receiver text.
 */
#include "editor/model.h"

void CPlayer::RemoveRoutePoint(int index) {
    if (index >= 0 && index < (int)route.size()) route.erase(route.begin() + index);
}

void CPlayer::DeleteRoute() {
    while (route.size() > 2) route.erase(route.begin() + 1);
}

int CFormation::CountTag(int player_type) const {
    int n = 0;
    for (const CPlayer& p : players)
        if (p.type == player_type) ++n;
    return n;
}

void CFormation::RenumberTags(int player_type, int tag) {
    for (CPlayer& p : players)
        if (p.type == player_type && p.tag > tag) --p.tag;
}

void CFormation::ChangePlayerType(int player_index, int new_type) {
    if (player_index < 0 || player_index >= (int)players.size()) return;
    CPlayer& p = players[player_index];
    RenumberTags(p.type, p.tag);
    // Counted before the type changes, so on a move to another type holding tags 0 and 1 the
    // player gets 2.
    p.tag = (uint8_t)CountTag(new_type);
    p.type = (uint8_t)new_type;
}

const char* PlayerTagText(int t) { return playfile_player_tag_text(t); }

const char* ActionTagText(int a) {
    const char* s = playfile_action_tag_text(a);
    return s ? s : "";
}

const char* ReceiverText(int r) {
    const char* s = playfile_receiver_text(r);
    return s ? s : "";
}
