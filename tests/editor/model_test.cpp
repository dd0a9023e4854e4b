#include <gtest/gtest.h>

#include "editor/model.h"
#include "tests/editor/editor_fixture.h"

namespace {

CPlayer PlayerWithRoute(int entries) {
    CPlayer p;
    p.route.push_back({10, 20, ACT_START, 2});
    for (int i = 1; i + 1 < entries; ++i) p.route.push_back({i, i, ACT_MOVE_TO_POINT, 3});
    p.route.push_back({0, 0, ACT_END, 2});
    return p;
}

TEST(RouteEditing, DeleteRouteKeepsStartAndEnd) {
    for (int entries : {2, 3, 9}) {
        CPlayer p = PlayerWithRoute(entries);
        p.DeleteRoute();
        ASSERT_EQ(p.route.size(), 2u) << entries;
        EXPECT_EQ(p.route[0].action, ACT_START);
        EXPECT_EQ(p.route[0].x, 10);
        EXPECT_EQ(p.route[1].action, ACT_END);
    }
}

TEST(RouteEditing, RemoveRoutePointClosesTheGap) {
    CPlayer p = PlayerWithRoute(5);
    p.RemoveRoutePoint(2);
    ASSERT_EQ(p.route.size(), 4u);
    EXPECT_EQ(p.route[1].x, 1);
    EXPECT_EQ(p.route[2].x, 3);
    CPlayer q = PlayerWithRoute(3);
    q.RemoveRoutePoint(1);
    ASSERT_EQ(q.route.size(), 2u);
    EXPECT_EQ(q.route[0].action, ACT_START);
    EXPECT_EQ(q.route[1].action, ACT_END);
    q.RemoveRoutePoint(7);  // out of range: nothing
    EXPECT_EQ(q.route.size(), 2u);
}

TEST(PlayerTypes, ChangingTypeKeepsTagsWithoutGaps) {
    // The built-in offence has WR 0 (player 0), WR 1 (player 7) and TE 0 (player 6).
    auto f = edtest::MakeFormation(FORM_OFFENSIVE);
    ASSERT_EQ(f->players[0].type, PTYPE_WR);
    ASSERT_EQ(f->players[7].tag, 1);
    f->ChangePlayerType(0, PTYPE_TE);
    EXPECT_EQ(f->players[7].tag, 0);  // the remaining receiver closes the gap
    EXPECT_EQ(f->players[0].type, PTYPE_TE);
    EXPECT_EQ(f->players[0].tag, 1);  // after the tight end already there
    EXPECT_EQ(f->CountTag(PTYPE_WR), 1);
    EXPECT_EQ(f->CountTag(PTYPE_TE), 2);
    // Back again: the type gets the next free tag.
    f->ChangePlayerType(6, PTYPE_WR);
    EXPECT_EQ(f->players[0].tag, 0);
    EXPECT_EQ(f->players[6].tag, 1);
}

}  // namespace
