/*
 * Saves formations and plays through the document and checks the files that come out. The Folder
 * fixture holds the directory, the document, the view and a scripted prompter. Dialog scripts and
 * answers are queued before the call that needs them, in the order they will be used, because a
 * save runs its dialogs before it returns. File names carry the formation number in three base-36
 * digits, then one digit for the type, then the play number, which is how the tests tell what was
 * written. The last test edits through view commands and reads the result back with the game's own
 * loader.
 */
#include <gtest/gtest.h>

#include "editor/commands.h"
#include "leaguedb/playdb.h"
#include "platform/fileio.h"
#include "tests/editor/files_fixture.h"

namespace {

using edtest::Folder;

// Finds where the player's route starts by scanning the file, then decodes the 12-byte record at
// the index. The index counts records in the file, so for the player who takes the snap it
// includes the extra record after the start, which the editor's route does not have. A failed scan
// is reported but does not stop the test, since a function that returns a value cannot use ASSERT.
RoutePoint Record(const std::vector<uint8_t>& file, int player, int index) {
    PlayScan scan{};
    PlayfileError err{};
    EXPECT_TRUE(playfile_scan_play(file.data(), file.size(), &scan, &err)) << err.text;
    return playfile_decode_route_point(file.data() + scan.route_at[player] + 12 * index);
}

TEST(SavingFormations, NewFormationTakesTheLowestFreeNumber) {
    Folder f;
    f.Formation(0, 0, "Alpha");
    // Number 0 is an offence and 2 a defence. The new defence must get 1, so numbers are shared
    // between the types and the gap is filled first.
    f.Formation(2, 1, "Gamma");
    f.prompter.dialogs.push_back([](QDialog& d) {
        auto& dlg = dynamic_cast<CNewFormationDialog&>(d);
        // Offence is the choice when the dialog opens; the click on the other button is what makes
        // the formation defensive.
        EXPECT_TRUE(dlg.button(1002)->isChecked());
        dlg.button(1003)->click();
        dlg.accept();
        return dlg.result();
    });
    f.doc.NewFormation();
    ASSERT_NE(f.doc.formation(), nullptr);
    EXPECT_EQ(f.doc.title(), "New Formation");
    EXPECT_EQ(f.doc.formation()->type, FORM_DEFENSIVE);
    EXPECT_EQ(f.doc.formation()->players[0].type, PTYPE_DE);
    f.Name("Beta");
    EXPECT_TRUE(f.doc.OnFileSave());
    EXPECT_TRUE(f.Exists("F0011000.PLY"));
    EXPECT_EQ(f.Title("F0011000.PLY"), "Beta");
    EXPECT_EQ(f.doc.formation()->number, 1);
    EXPECT_EQ(f.doc.title(), "Beta");
}

TEST(SavingFormations, OverwriteAcrossTypesIsRefusedAndSameTypeAdjustsPlays) {
    Folder f;
    f.Formation(0, 0, "Wing");
    f.Formation(1, 1, "Nickel");
    f.doc.SetFormation(edtest::MakeFormation(FORM_DEFENSIVE));
    f.Name("Wing");
    EXPECT_FALSE(f.doc.OnFileSave());
    ASSERT_EQ(f.prompter.messages.size(), 1u);
    // A refused save must not hand out a number, or the next save would treat the formation as
    // already stored.
    EXPECT_EQ(f.doc.formation()->number, -1);
    EXPECT_EQ(f.Title("F0000000.PLY"), "Wing");

    // The same type: asked, and Yes takes the number and carries the change into the plays.
    f.Play(1, PLAY_DEFENSE, 1, "Blitz");
    f.Name("Nickel");
    f.prompter.dialogs.push_back([](QDialog& d) {
        auto& dlg = dynamic_cast<COverwriteDialog&>(d);
        EXPECT_EQ(dlg.message,
                  "A formation called 'Nickel' already exists.  Do you want to overwrite this formation "
                  "and adjust all of the plays to fit in the new formation?");
        dlg.accept();
        return dlg.result();
    });
    f.doc.formation()->players[0].route[0].y = 40;
    EXPECT_TRUE(f.doc.OnFileSave());
    EXPECT_EQ(f.doc.formation()->number, 1);
    // The play's start follows the formation's new y of 40. A is the digit for a defensive play,
    // and the next check makes sure play 1 was not also written under digit 0.
    EXPECT_EQ(Record(f.Bytes("F001A001.PLY"), 0, 0).y, 40);
    EXPECT_FALSE(f.Exists("F0010001.PLY"));
}

TEST(SavingFormations, ResaveAsksFirstAndCarriesStartsIntoThePlays) {
    Folder f;
    f.Formation(0, 0, "Wing");
    f.Play(0, PLAY_PASS, 1, "Deep", [](playfile::PlayDoc& pd) {
        auto& r9 = pd.players[9].route;  // halfback at (42, 24)
        // Inserting before the last entry keeps the end record last.
        r9.insert(r9.end() - 1, {10, 290, ACT_MOVE_TO_POINT, 3});
        auto& r10 = pd.players[10].route;  // halfback at (42, -24)
        r10.insert(r10.end() - 1, {10, -290, ACT_GET_HANDOFF, 3});
        auto& r1 = pd.players[1].route;  // tackle at (6, 24)
        r1.insert(r1.end() - 1, {10, 280, ACT_MOVE_TO_POINT, 3});
        r1.insert(r1.end() - 1, {20, 280, ACT_LOOK_FOR_BALL, 3});
    });
    f.Play(0, PLAY_RUN, 2, "Dive");
    const std::vector<uint8_t> deep_before = f.Bytes("F0002001.PLY");
    ASSERT_TRUE(f.doc.OpenFile("F0000000.PLY", "Wing", ""));
    CFormation& w = *f.doc.formation();
    // The four starts are moved so that the plays' points land beyond the edge, on it, or have to
    // stay put, as checked below.
    w.players[9].route[0].y = 44;                   // +20
    w.players[10].route[0].y = -44;                 // -20
    w.players[1].route[0].y = 44;                   // +20
    w.players[8].route[0] = {24, 6, ACT_START, 2};  // the quarterback, the plays' hike target
    w.players[0].type = PTYPE_TE;
    w.players[0].tag = 1;

    // The first answer is No, and the byte comparison shows that the play was not touched. The
    // edits stay in the document for the second try.
    f.prompter.answers.push_back(false);
    EXPECT_FALSE(f.doc.OnFileSave());
    ASSERT_EQ(f.prompter.questions.size(), 1u);
    EXPECT_EQ(f.prompter.questions[0],
              "Saving this will change all plays in this formation.  Do you want to continue?");
    EXPECT_EQ(f.Bytes("F0002001.PLY"), deep_before);

    f.prompter.answers.push_back(true);
    EXPECT_TRUE(f.doc.OnFileSave());
    const std::vector<uint8_t> deep = f.Bytes("F0002001.PLY");
    // Player entries in a play file start at byte 20 and take three bytes each, beginning with
    // type and tag.
    EXPECT_EQ(deep[20 + 3 * 0], PTYPE_TE);
    EXPECT_EQ(deep[20 + 3 * 0 + 1], 1);
    EXPECT_EQ(Record(deep, 9, 0).y, 44);
    // The start moved from 24 to 44, so the point at 290 would go to 310. Beyond 300 it is set to
    // 299, and the mirrored point at -310 to -299, while 280 + 20 is exactly 300 and is kept.
    EXPECT_EQ(Record(deep, 9, 1).y, 299);  // 310 comes back inside the field
    EXPECT_EQ(Record(deep, 10, 1).y, -299);
    EXPECT_EQ(Record(deep, 1, 1).y, 300);  // exactly on the edge stays
    EXPECT_EQ(Record(deep, 1, 2).y, 280);  // other actions keep their place
    EXPECT_EQ(Record(deep, 1, 1).x, 10);   // x is never moved
    // The snap record and the end records follow the moved starts.
    const RoutePoint extra = Record(deep, 8, 1);
    EXPECT_EQ(extra.action, ACT_WAIT_FOR_BALL);
    EXPECT_EQ(extra.x, 24);
    EXPECT_EQ(extra.y, 6);
    // Record 2 is the end here, because the snap record takes place 1. An end lies where the
    // record before it does.
    EXPECT_EQ(Record(deep, 8, 2).x, 24);
    EXPECT_EQ(Record(deep, 8, 2).y, 6);
    EXPECT_EQ(Record(deep, 9, 2).y, 299);
    EXPECT_EQ(Record(deep, 3, 1).x, Record(deep, 3, 0).x);
    // The other play and the formation itself were written too.
    EXPECT_EQ(Record(f.Bytes("F0001002.PLY"), 9, 0).y, 44);
    // Formation entries take six bytes each, so player 9 starts at byte 74 and its y shows at byte
    // 76.
    EXPECT_EQ(f.Bytes("F0000000.PLY")[20 + 6 * 9 + 2], 44);
}

TEST(SavingFormations, SaveAsGivesANewNumberAndLeavesTheOldPlays) {
    Folder f;
    f.Formation(0, 0, "Wing");
    f.Play(0, PLAY_RUN, 1, "Dive");
    const std::vector<uint8_t> dive = f.Bytes("F0001001.PLY");
    ASSERT_TRUE(f.doc.OpenFile("F0000000.PLY", "Wing", ""));
    f.doc.formation()->players[9].route[0].y = 60;
    f.Name("Wing Two");
    EXPECT_TRUE(f.doc.OnFileSaveAs());
    EXPECT_EQ(f.Title("F0010000.PLY"), "Wing Two");
    // Compared byte for byte: the play belongs to formation 0 and must not follow the start moved
    // in the copy.
    EXPECT_EQ(f.Bytes("F0001001.PLY"), dive);
    EXPECT_EQ(f.doc.title(), "Wing Two");
}

TEST(SavingFormations, NumberingStopsWhenEveryNumberIsTaken) {
    Folder f;
    // Three base-36 digits give 46656 numbers. The types alternate, so a search that looked at one
    // type only would find free numbers.
    for (int n = 0; n < 36 * 36 * 36; ++n) {
        char name[16];
        playfile_make_name(n, n % 2, 0, name);
        // The files stay empty, as it is the names that take up the numbers.
        std::ofstream(f.dir.path() / name);
    }
    EXPECT_EQ(FreeFormationNumber(nullptr), -1);
    ASSERT_EQ(f.prompter.messages.size(), 1u);
    char freed[16];
    // This is 1261, an odd number, so its file was made with type 1; the name must repeat that
    // type or nothing would be removed.
    playfile_make_name(36 * 35 + 1, 1, 0, freed);
    std::filesystem::remove(f.dir.path() / freed);
    EXPECT_EQ(FreeFormationNumber(nullptr), 36 * 35 + 1);
}

TEST(SavingPlays, NamingOverwritesOnlyWhenConfirmed) {
    Folder f;
    f.Formation(0, 0, "Wing");
    f.Play(0, PLAY_RUN, 1, "Dive");
    f.Play(0, PLAY_RUN, 3, "Sweep");
    // Gives the document a fresh, unsaved play in formation 0. The number -1 marks it as never
    // saved, which is what makes the next save ask for a name.
    auto new_play = [&] {
        auto p = edtest::MakePlay(FORM_OFFENSIVE, PLAY_RUN);
        p->name = "Wing";
        p->number = 0;
        p->hikeTarget = 8;
        p->categoryBits = 1;
        p->playName = "new play";
        p->playNumber = -1;
        f.doc.SetPlay(std::move(p));
    };
    new_play();
    const std::vector<uint8_t> dive = f.Bytes("F0001001.PLY");
    f.Name("Dive");
    f.prompter.dialogs.push_back([](QDialog& d) {
        auto& dlg = dynamic_cast<COverwriteDialog&>(d);
        EXPECT_EQ(dlg.message,
                  "A play called 'Dive' in formation 'Wing' already exists.  Do you want to overwrite this play?");
        dlg.reject();
        return dlg.result();
    });
    EXPECT_FALSE(f.doc.OnFileSave());
    EXPECT_EQ(f.doc.play()->playNumber, -1);
    EXPECT_EQ(f.Bytes("F0001001.PLY"), dive);

    // The added point makes the contents differ from the old Dive, so the byte comparison below
    // can tell that the file was replaced.
    f.doc.play()->players[9].route.insert(f.doc.play()->players[9].route.begin() + 1, {20, 24, ACT_GET_HANDOFF, 3});
    f.Name("Dive");
    f.Answer(true);
    EXPECT_TRUE(f.doc.OnFileSave());
    EXPECT_EQ(f.doc.play()->playNumber, 1);
    EXPECT_NE(f.Bytes("F0001001.PLY"), dive);
    EXPECT_EQ(f.doc.title(), "Wing - Dive");

    // A pass play of the same name takes the run play's number; both files stay.
    new_play();
    // The play type is part of the file name, so number 1 gives F0002001 for the pass and leaves
    // F0001001 to the run.
    f.doc.play()->playType = PLAY_PASS;
    f.Name("Dive");
    f.Answer(true);
    EXPECT_TRUE(f.doc.OnFileSave());
    EXPECT_TRUE(f.Exists("F0002001.PLY"));
    EXPECT_TRUE(f.Exists("F0001001.PLY"));

    // A new name takes the lowest free play number.
    new_play();
    f.Name("Toss");
    EXPECT_TRUE(f.doc.OnFileSave());
    // Dive has 1 and Sweep has 3, so 2 is the lowest number left.
    EXPECT_EQ(f.doc.play()->playNumber, 2);
    EXPECT_EQ(f.Title("F0001002.PLY"), "Toss");
    // Saved before: written again without a question.
    EXPECT_TRUE(f.doc.OnFileSave());
    EXPECT_TRUE(f.prompter.questions.empty());
}

TEST(SavingPlays, RefusalsAndTheTitleOfAPlayWhoseFormationWentAway) {
    Folder f;
    f.Formation(0, 0, "Wing");
    auto p = edtest::MakePlay(FORM_OFFENSIVE, PLAY_PASS);
    p->name = "Wing";
    p->number = 0;
    p->categoryBits = 1;
    f.doc.SetPlay(std::move(p));
    EXPECT_FALSE(f.doc.OnFileSave());
    ASSERT_EQ(f.prompter.messages.size(), 1u);
    EXPECT_EQ(f.prompter.messages[0], "You must selected a player to receive the snap");
    // No dialog was opened: the missing snap receiver is found before a name is asked for.
    EXPECT_TRUE(f.prompter.dialogTitles.empty());

    f.doc.play()->hikeTarget = 8;
    // With the formation file gone, the title can only come from the name the play itself holds.
    // The message count below stays at 1, so the missing file is no reason to complain.
    std::filesystem::remove(f.dir.path() / "F0000000.PLY");
    f.Name("Slant");
    EXPECT_TRUE(f.doc.OnFileSave());
    EXPECT_EQ(f.doc.title(), "Wing - Slant");
    EXPECT_EQ(f.prompter.messages.size(), 1u);
    EXPECT_TRUE(f.Exists("F0002001.PLY"));
}

TEST(NewPlay, DefensivePlayGetsTypeTenAndTheCategoryDialogRunsFirst) {
    Folder f;
    f.Formation(0, 1, "Nickel");
    f.Answer(true);  // New Play: the only formation, no options
    f.doc.NewPlay();
    CPlay* play = f.doc.play();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->playType, PLAY_DEFENSE);
    EXPECT_EQ(play->type, FORM_DEFENSIVE);
    EXPECT_EQ(play->players[3].route.back().speed, 0);
    EXPECT_EQ(f.doc.title(), "Nickel - New Play");

    // Category bits of 0: the defence category dialog first; its Cancel still saves.
    f.prompter.dialogs.push_back([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Defense Play Category");
        d.reject();
        return d.result();
    });
    f.Name("Zone");
    f.view->OnFileSave(false);
    EXPECT_TRUE(f.Exists("F000A001.PLY"));
    EXPECT_EQ(play->categoryBits, 0);
    // The three are New Play, the category and the name.
    EXPECT_EQ(f.prompter.dialogTitles.size(), 3u);
}

TEST(EditedPlay, TheGameReadsWhatWasDrawn) {
    Folder f;
    f.Formation(0, 0, "Wing");
    f.prompter.dialogs.push_back([](QDialog& d) {
        auto& dlg = dynamic_cast<CNewPlayDialog&>(d);
        EXPECT_TRUE(dlg.runButton()->isChecked());
        dlg.passButton()->click();
        dlg.accept();
        return dlg.result();
    });
    f.view->OnCommand(ID_NEW_PLAY);
    CPlay* play = f.doc.play();
    ASSERT_NE(play, nullptr);
    CChalkwright2View& v = *f.view;
    // At this size one pixel is one field unit.
    v.drawWidth = 601;
    v.drawHeight = 1201;
    // The quarterback takes the snap and drops back; a receiver runs a route and looks.
    ASSERT_TRUE(v.HitTest(18, 0));
    v.OnCommand(ID_HIKE_BALL);
    v.OnCommand(ID_ADD_ROUTE_POINT);
    ASSERT_TRUE(v.HitTest(12, 54));
    v.OnCommand(ID_ADD_ROUTE_POINT);
    v.OnCommand(ID_ADD_ROUTE_POINT);
    // Two points were added, so entry 1 is the first of them; entry 2 becomes the look for the
    // ball below.
    v.selEntry = 1;
    v.dragging = 1;
    v.DragTo(-100, 70);
    v.dragging = 0;
    play->players[0].route[2].action = ACT_LOOK_FOR_BALL;
    // With a category set, the save does not open the category dialog, and the queued name goes to
    // the right one.
    play->categoryBits = OPG_LONGYARDAGE;
    f.Name("Post");
    v.OnCommand(ID_FILE_SAVE);
    ASSERT_TRUE(f.Exists("F0002001.PLY"));

    const std::vector<uint8_t> file = f.Bytes("F0002001.PLY");
    PlayScan scan{};
    PlayfileError err{};
    ASSERT_TRUE(playfile_scan_play(file.data(), file.size(), &scan, &err)) << err.text;
    EXPECT_EQ(scan.hike_target, 8);
    EXPECT_EQ(scan.category, OPG_LONGYARDAGE);
    EXPECT_EQ(scan.players[0].receiver, 0);  // looks for the ball: the primary receiver

    // The match engine's loader, from the game's folder of plays.
    const std::filesystem::path root = f.dir.path() / "root";
    std::filesystem::create_directories(root / "plays");
    std::filesystem::copy_file(f.dir.path() / "F0002001.PLY", root / "plays" / "F0002001.PLY");
    // Cleared before and after the load, so that roots set elsewhere cannot supply the file and
    // this one does not outlive the temporary directory.
    datapath_reset();
    datapath_push_root((root.string() + "/").c_str());
    Play* loaded = fileio_load_play("plays\\F0002001.PLY");
    datapath_reset();
    ASSERT_NE(loaded, nullptr);
    for (int k = 0; k < 11; ++k) {
        const CPlayer& pl = play->players[k];
        // The loader may keep the players in another order, so they are matched by type and tag, a
        // pair no two players share.
        int slot = -1;
        for (int s = 0; s < 11; ++s)
            if (loaded->file.players[s].type == pl.type && loaded->file.players[s].tag == pl.tag) slot = s;
        ASSERT_GE(slot, 0) << k;
        const RoutePoint* r = loaded->routes[slot];
        // Here e counts the editor's entries and j the file's records. They run together until the
        // quarterback's snap record, after which j is one ahead.
        int j = 0;
        for (size_t e = 0; e < pl.route.size(); ++e, ++j) {
            if (k == 8 && e == 1) {  // the snap record after the start
                EXPECT_EQ(r[j].action, ACT_WAIT_FOR_BALL);
                ++j;
            }
            // The file puts the end where the entry before it is, whatever position the editor's
            // own end entry has.
            const bool end = e + 1 == pl.route.size();
            EXPECT_EQ(r[j].action, pl.route[e].action) << k << "/" << e;
            EXPECT_EQ(r[j].x, end ? pl.route[e - 1].x : pl.route[e].x) << k << "/" << e;
            EXPECT_EQ(r[j].y, end ? pl.route[e - 1].y : pl.route[e].y) << k << "/" << e;
        }
        // After the loop j is the number of records, and the stored count is one less. The
        // receiver's start, two points and end make 4 records and a count of 3.
        EXPECT_EQ(loaded->file.counts[slot], j - 1) << k;
    }
    fileio_free_play(loaded);
    // The drag to (-100, 70) landed on the grid: each coordinate became the next multiple of 6
    // towards zero.
    EXPECT_EQ(play->players[0].route[1].x, -96);
    EXPECT_EQ(play->players[0].route[1].y, 66);
}

}  // namespace
