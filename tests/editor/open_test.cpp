/*
 * Opens play files through the document and checks both what it then holds and where the view
 * paints it. The files are written into a temporary directory, or taken from the game's data, and
 * are opened by bare name, so each test makes that directory current before it calls OpenFile. A
 * successful open is compared with the values put into the file or with a separate decoding of the
 * same bytes, while a refused one must leave the old play in place. Pixels are looked up by field
 * coordinates in an image rendered from the view.
 */
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "editor/catalogue.h"
#include "editor/doc.h"
#include "playfile/playfile_model.h"
#include "editor/view.h"
#include "tests/common/temp_dir.h"
#include "tests/editor/editor_fixture.h"

namespace {

// Writes a formation and one run play of it the way every writer of play files does.
void WriteWing(const gmtest::TempDir& dir) {
    playfile::FormationDoc fd = playfile::default_formation(FORM_OFFENSIVE);
    fd.title = "Wing";
    fd.ball_x = -100;
    fd.ball_y = 30;
    // The names are written in lower case and opened in upper case below, so the open has to find
    // them even where the file system tells the cases apart.
    dir.write("f0000000.ply", playfile::encode_formation_file(fd));
    playfile::PlayDoc pd;
    pd.title = "Dive";
    // The play takes over the formation's players, so both files agree on types, tags and starts;
    // only the two routes changed below differ.
    pd.players = fd.players;
    pd.hike_target = 8;
    pd.category = OPG_NORMAL | OPG_KICKOFF;
    // A route here is just a start and an end entry, so inserting at begin() + 1 puts the new
    // point between them and keeps the end last.
    pd.players[9].route.insert(pd.players[9].route.begin() + 1, {12, 60, ACT_MOVE_TO_POINT, 3});
    pd.players[8].route.insert(pd.players[8].route.begin() + 1, {30, 0, ACT_DROP, 2});
    dir.write("f0001001.ply", playfile::encode_play_file(pd, PLAY_RUN, false));
}

TEST(OpenFile, FormationKeepsItsBallSpotAndPlayers) {
    edtest::EnsureApp();
    gmtest::TempDir dir;
    gmtest::CurrentDir cd(dir.path());
    WriteWing(dir);
    CChalkwright2Doc doc;
    ASSERT_TRUE(doc.OpenFile("F0000000.PLY", "Wing", ""));
    ASSERT_NE(doc.formation(), nullptr);
    EXPECT_EQ(doc.title(), "Wing");
    EXPECT_EQ(doc.formation()->number, 0);
    EXPECT_EQ(doc.formation()->type, FORM_OFFENSIVE);
    // The two values differ in size and sign, so a swapped pair or a ball left at midfield fails
    // here.
    EXPECT_EQ(doc.ballX, -100);
    EXPECT_EQ(doc.ballY, 30);
    ASSERT_EQ(doc.formation()->players.size(), 11u);
    EXPECT_EQ(doc.formation()->players[7].type, PTYPE_WR);
    EXPECT_EQ(doc.formation()->players[7].tag, 1);
    EXPECT_EQ(doc.formation()->players[7].route[0].x, 24);
}

TEST(OpenFile, LaterVersionsWarnAndAreReadAnyway) {
    edtest::EnsureApp();
    gmtest::TempDir dir;
    gmtest::CurrentDir cd(dir.path());
    playfile::FormationDoc fd = playfile::default_formation(FORM_DEFENSIVE);
    fd.title = "Future";
    std::vector<uint8_t> bytes = playfile::encode_formation_file(fd);
    // Patched after encoding, so the rest of the file stays well formed and the version alone
    // brings up the message.
    bytes[18] = 4;  // version 1.4
    dir.write("f0011000.ply", bytes);
    edtest::ScriptedPrompter prompter;
    CChalkwright2Doc doc;
    // The first three digits of the name give the formation number, 001, and the fourth its type,
    // 1 for defence.
    ASSERT_TRUE(doc.OpenFile("F0011000.PLY", "Future", ""));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], "This play was written with the wrong verison of the play editor");
    EXPECT_EQ(doc.formation()->type, FORM_DEFENSIVE);
    EXPECT_EQ(doc.formation()->number, 1);
}

TEST(OpenFile, PlayIsDrawnWhereTheFileSaysAndTitledFromItsFormation) {
    edtest::EnsureApp();
    gmtest::TempDir dir;
    gmtest::CurrentDir cd(dir.path());
    WriteWing(dir);
    CChalkwright2Doc doc;
    ASSERT_TRUE(doc.OpenFile("F0001001.PLY", "Wing", "Dive"));
    const CPlay* play = doc.play();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(doc.title(), "Wing - Dive");
    EXPECT_EQ(play->playType, PLAY_RUN);
    EXPECT_EQ(play->type, FORM_OFFENSIVE);
    EXPECT_EQ(play->playNumber, 1);
    EXPECT_EQ(play->hikeTarget, 8);
    EXPECT_EQ(play->categoryBits, int32_t(OPG_NORMAL | OPG_KICKOFF));
    EXPECT_EQ(doc.ballX, 0);                       // a play is shown with the ball at midfield
    ASSERT_EQ(play->players[8].route.size(), 3u);  // the extra snap record is not an entry
    EXPECT_EQ(play->players[8].route[1].action, ACT_DROP);

    // With the ball at midfield, the points looked up below are the file's own x and y without any
    // shift.
    CChalkwright2View view(&doc);
    const QImage img = edtest::RenderField(view);
    auto at = [&](int x, int y) { return edtest::FieldPixel(img, x, y); };
    EXPECT_EQ(at(18, 0), QColor(255, 0, 0));     // the hike target
    EXPECT_EQ(at(6, 24), QColor(0, 0, 128));     // a tackle
    EXPECT_EQ(at(12, 60), QColor(255, 128, 0));  // the halfback's route point
    EXPECT_EQ(at(30, 0), QColor(255, 128, 0));   // the quarterback's drop

    // A refused file leaves the document as it was and says why.
    edtest::ScriptedPrompter prompter;
    dir.write("f0001002.ply", std::string("short"));
    EXPECT_FALSE(doc.OpenFile("F0001002.PLY", "Wing", "Bad"));
    // The pointer itself is compared: a failed open must not even swap in an equal play.
    EXPECT_EQ(doc.play(), play);
    EXPECT_EQ(prompter.messages.size(), 1u);
    EXPECT_FALSE(doc.OpenFile("F0001003.PLY", "Wing", "Missing"));
    EXPECT_EQ(prompter.messages.size(), 2u);
}

TEST(OpenFile, TheDataSetsPlaysOpenAsTheyWereWritten) {
    edtest::EnsureApp();
    gmtest::CurrentDir cd(std::filesystem::path(GM_DATA_DIR) / "game" / "plays");
    CPlayFileDialog dlg(nullptr);
    ASSERT_FALSE(dlg.formations.empty());
    // The first play of the formation the dialog chooses when it opens.
    QString chosen_line;
    // Rows reading "Edit Formation" open the formation itself, so the search passes over them to
    // the first real play.
    for (int row = 0; row < dlg.playList()->count() && chosen_line.isEmpty(); ++row)
        if (dlg.playList()->item(row)->text() != "Edit Formation") chosen_line = dlg.playList()->item(row)->text();
    ASSERT_FALSE(chosen_line.isEmpty());
    // Clearing the current row first makes the selection below a real change of row, even if that
    // line was already current.
    dlg.playList()->setCurrentRow(-1);
    for (int row = 0; row < dlg.playList()->count(); ++row)
        if (dlg.playList()->item(row)->text() == chosen_line) dlg.playList()->setCurrentRow(row);
    dlg.accept();
    ASSERT_FALSE(dlg.fileName.isEmpty());

    CChalkwright2Doc doc;
    ASSERT_TRUE(doc.OpenFile(dlg.fileName, dlg.formationTitle, dlg.playTitle));
    ASSERT_NE(doc.play(), nullptr);
    EXPECT_EQ(doc.title().toStdString(), dlg.formationTitle + " - " + dlg.playTitle);

    std::ifstream in(std::filesystem::path(GM_DATA_DIR) / "game" / "plays" / dlg.fileName.toStdString(),
                     std::ios::binary);
    // The empty braces become a default iterator, which marks the end of the stream, so the whole
    // file is read.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    playfile::PlayDoc pd;
    ASSERT_TRUE(playfile::decode_play_file(bytes.data(), bytes.size(), pd).ok);
    ASSERT_EQ(doc.play()->players.size(), pd.players.size());
    EXPECT_EQ(doc.play()->hikeTarget, pd.hike_target);

    CChalkwright2View view(&doc);
    const QImage img = edtest::RenderField(view);
    int boxes = 0;
    for (size_t k = 0; k < pd.players.size(); ++k) {
        const auto& want = pd.players[k].route;
        const CRoutePointArray& got = doc.play()->players[k].route;
        ASSERT_EQ(got.size(), want.size()) << k;
        for (size_t e = 0; e < want.size(); ++e) {
            EXPECT_EQ(got[e].x, want[e].x);
            EXPECT_EQ(got[e].y, want[e].y);
            EXPECT_EQ(got[e].action, want[e].action);
            const int a = want[e].action;
            // The first and last entries have no box, and neither do actions 6 to 8, 10 and 104 to
            // 107. In a route of five entries only entries 1 to 3 can have one.
            const bool boxed =
                e > 0 && e + 1 < want.size() && !(a >= 6 && a <= 8) && a != 10 && !(a >= 104 && a <= 107);
            if (boxed) {
                ++boxes;
                EXPECT_EQ(edtest::FieldPixel(img, want[e].x, want[e].y), QColor(255, 128, 0)) << k << "/" << e;
            }
        }
    }
    // Without this the pixel checks could pass by never running, should the chosen play have no
    // boxed points.
    EXPECT_GT(boxes, 0);
}

}  // namespace
