// New formation, new play, open, save and save as.
#include <QApplication>
#include <QCursor>

#include "editor/catalogue.h"
#include "editor/dialogs.h"
#include "editor/doc.h"
#include "editor/files.h"
#include "editor/names.h"
#include "playfile/playfile_model.h"
#include "editor/playfile_io.h"
#include "editor/prompter.h"

namespace {

// Names are held as Latin-1 bytes, matching the toLatin1 conversion in ConfirmSaveTarget.
QString Line(const std::string& s) { return QString::fromLatin1(s); }

}  // namespace

// Nothing changes until the dialog is accepted. After that the old content is cleared before the
// new formation goes in, so the views are signalled once with an empty document and once with the
// finished one.
void CChalkwright2Doc::NewFormation() {
    CNewFormationDialog dlg(owner);
    if (prompter().Exec(dlg) != QDialog::Accepted) return;
    OnNewDocument();
    auto f = std::make_unique<CFormation>();
    // A negative number means that no file exists yet; SaveFile then asks for a name even on a
    // plain Save.
    f->number = -1;
    f->type = int16_t(dlg.formationType);
    f->name = "new formation";
    f->players =
        FromFilePlayers(playfile::default_formation(dlg.formationType == 1 ? FORM_DEFENSIVE : FORM_OFFENSIVE).players);
    SetFormation(std::move(f));
    ballX = 0;
    ballY = 0;
    UpdateAllViews();
    SetTitle(QStringLiteral("New Formation"));
    // SetFormation already took a saved copy, but with the old ball spot. Taking it again here
    // includes the zeroed spot and whatever the views changed on update, so a new formation starts
    // unmodified.
    MarkSaved();
}

// Builds a play on a saved formation. Each step that can fail, from parsing the name to decoding,
// comes before OnNewDocument, so an early return leaves the current document as it was.
void CChalkwright2Doc::NewPlay() {
    CNewPlayDialog dlg(owner);
    if (prompter().Exec(dlg) != QDialog::Accepted || dlg.fileName.isEmpty()) return;
    PlayFileName parsed{};
    std::vector<uint8_t> bytes;
    playfile::FormationDoc fd;
    QString reason;
    if (!playfile_parse_name(dlg.fileName.toLatin1().constData(), &parsed)) {
        prompter().Message(owner, QStringLiteral("%1 is not a play file.").arg(dlg.fileName));
        return;
    }
    if (!ReadWholeFile(dlg.fileName, &bytes, &reason)) {
        prompter().Message(owner, ReadErrorText(dlg.fileName, reason));
        return;
    }
    const playfile::ReadResult r = playfile::decode_formation_file(bytes.data(), bytes.size(), fd);
    if (!r.ok) {
        ReportRefusedFile(owner, dlg.fileName, r.error);
        return;
    }
    OnNewDocument();
    auto p = std::make_unique<CPlay>();
    p->number = int16_t(parsed.formation);
    p->type = int16_t(parsed.type);
    p->name = fd.title;
    p->playNumber = -1;
    p->playName = "new play";
    // No player receives the snap yet. For an offensive play SaveFile refuses to write until this
    // is zero or more.
    p->hikeTarget = -1;
    p->categoryBits = 0;
    p->playType = int16_t(dlg.playType);
    p->players = FromFilePlayers(fd.players);
    // The last point of a route gets speed 0. A route with a single point is left alone, as it has
    // no leg leading to an end point.
    for (CPlayer& pl : p->players)
        if (pl.route.size() >= 2) pl.route.back().speed = 0;
    SetPlay(std::move(p));
    // The play starts from the formation's ball spot, which has to be set before UpdateAllViews so
    // that the views see it.
    ballX = fd.ball_x;
    ballY = fd.ball_y;
    UpdateAllViews();
    SetTitle(Line(fd.title) + QStringLiteral(" - New Play"));
    MarkSaved();
}

void CChalkwright2Doc::OnFileOpen() {
    CPlayFileDialog dlg(owner);
    if (prompter().Exec(dlg) != QDialog::Accepted || dlg.fileName.isEmpty()) return;
    OpenFile(dlg.fileName, dlg.formationTitle, dlg.playTitle);
}

// Works in stages: check the snap receiver, settle the target number and name, adjust dependent
// plays, encode, write, and only then copy the target into the document. Each early return comes
// before that last stage.
bool CChalkwright2Doc::SaveFile(bool save_as) {
    if (play_ && play_->type == FORM_OFFENSIVE && play_->hikeTarget < 0) {
        prompter().Message(owner, QStringLiteral("You must selected a player to receive the snap"));
        return false;
    }
    if (!current()) return false;
    // The document takes its new name and number only once the file is written, so a save that
    // fails or stops leaves it exactly as it was.
    SaveTarget target;
    // For a play this is the play number, not the formation's. Play 3 of formation 12 gives
    // target.number 3, while the 12 still comes from play_->number when the file name is built.
    target.number = formation_ ? formation_->number : play_->playNumber;
    target.name = formation_ ? formation_->name : play_->playName;
    // A plain Save of a numbered play skips both branches and writes without asking. A numbered
    // formation needs a yes first, because its plays are rewritten too.
    if (save_as || target.number < 0) {
        if (!ConfirmSaveTarget(&target)) return false;
    } else if (formation_) {
        if (!prompter().AskYesNo(owner, QStringLiteral("Saving this will change all plays in this formation.  "
                                                       "Do you want to continue?")))
            return false;
        target.resavePlays = true;
    }
    // The plays go first, so one that cannot be adjusted stops the save before the formation's own
    // file is written.
    if (target.resavePlays && !ResavePlaysOf(target.number)) return false;

    // Write.
    QString file;
    std::vector<uint8_t> bytes;
    // Declared outside the branch because the receiver indexes in it are read back after the
    // write.
    playfile::PlayDoc pd;
    if (formation_) {
        file = MakeFormationFileName(target.number, formation_->type);
        playfile::FormationDoc fd;
        fd.title = target.name;
        fd.players = ToFilePlayers(formation_->players);
        fd.ball_x = ballX;
        fd.ball_y = ballY;
        bytes = playfile::encode_formation_file(fd);
    } else {
        file = MakePlayFileName(play_->number, play_->playType, target.number);
        pd.title = target.name;
        pd.players = ToFilePlayers(play_->players);
        pd.hike_target = play_->hikeTarget;
        pd.category = uint32_t(play_->categoryBits);
        bytes = playfile::encode_play_file(pd, play_->playType, gapWait != 0);
    }
    QString reason;
    if (!WriteWholeFile(file, bytes, &reason)) {
        prompter().Message(owner, WriteErrorText(file, reason) + QLatin1Char('\n') +
                                      (formation_ ? QStringLiteral("The formation was not saved.")
                                                  : QStringLiteral("The play was not saved.")));
        return false;
    }
    if (formation_) {
        formation_->number = int16_t(target.number);
        formation_->name = target.name;
    } else {
        play_->playNumber = int16_t(target.number);
        play_->playName = target.name;
        // The receiver indexes worked out for the file are the play's from now on.
        for (size_t k = 0; k < pd.players.size() && k < play_->players.size(); ++k)
            play_->players[k].receiver = pd.players[k].receiver;
    }
    // The title comes from the names the document holds, so a save never fails on a formation
    // file that went away meanwhile.
    if (formation_)
        SetTitle(Line(formation_->name));
    else
        SetTitle(Line(play_->name) + QStringLiteral(" - ") + Line(play_->playName));
    // Has to follow the new number, name and receiver indexes, so that the saved copy holds them
    // as well.
    MarkSaved();
    UpdateAllViews();
    return true;
}

// Fills the target in one of two ways: a name already in use gives the number of the file found,
// once the user agrees to overwrite, and an unused name gets a free number. The target is written
// only just before returning true.
bool CChalkwright2Doc::ConfirmSaveTarget(SaveTarget* target) {
    CRenameDialog dlg(owner, QString());
    if (prompter().Exec(dlg) != QDialog::Accepted) return false;
    const std::string name = dlg.name.toLatin1().toStdString();
    QString found;
    if (play_) {
        // A false result means the search itself failed and ends the save. An empty found after a
        // true result means the name is unused.
        if (!FindPlayTitled(owner, play_->number, name, QString(), &found)) return false;
        if (!found.isEmpty()) {
            COverwriteDialog ask(owner, QStringLiteral("A play called '%1' in formation '%2' already exists.  "
                                                       "Do you want to overwrite this play?")
                                            .arg(dlg.name, Line(play_->name)));
            if (prompter().Exec(ask) != QDialog::Accepted) return false;
            PlayFileName parsed{};
            playfile_parse_name(found.toLatin1().constData(), &parsed);
            target->number = parsed.play;
            target->name = name;
            return true;
        }
        // A negative number means there is none to use, and the save stops here.
        const int32_t n = FreePlayNumber(owner, play_->number);
        if (n < 0) return false;
        target->number = n;
        target->name = name;
        return true;
    }
    if (!formation_) return false;
    if (!FindFormationTitled(owner, name, QString(), &found)) return false;
    if (!found.isEmpty()) {
        PlayFileName parsed{};
        playfile_parse_name(found.toLatin1().constData(), &parsed);
        // A formation of the other side cannot take the place of this one: its plays would be
        // rewritten with players of the wrong side, and two formation files would share a number.
        if (parsed.type != formation_->type) {
            prompter().Message(owner, QStringLiteral("A formation called '%1' already exists and is not of the same "
                                                     "type.  Choose another name.")
                                          .arg(dlg.name));
            return false;
        }
        COverwriteDialog ask(owner, QStringLiteral("A formation called '%1' already exists.  Do you want to overwrite "
                                                   "this formation and adjust all of the plays to fit in the new "
                                                   "formation?")
                                        .arg(dlg.name));
        if (prompter().Exec(ask) != QDialog::Accepted) return false;
        target->number = parsed.formation;
        target->name = name;
        // The plays stored under that number were laid out for the formation being replaced, so
        // SaveFile must fit them to the new players. A free number leaves this false.
        target->resavePlays = true;
        return true;
    }
    const int32_t n = FreeFormationNumber(owner);
    if (n < 0) return false;
    target->number = n;
    target->name = name;
    return true;
}

// Rewrites the play files of one formation number, one at a time: the bytes are read, changed in
// memory and written back under the same name. The first failure shows its message and ends the
// loop.
bool CChalkwright2Doc::ResavePlaysOf(int32_t number) {
    if (!formation_) return false;
    // Qt stacks override cursors, so each way out below must restore exactly once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<playfile::Player> players = ToFilePlayers(formation_->players);
    for (const QString& file :
         FindPlayFiles(QStringLiteral("F") + Base36Text(number, 3) + QStringLiteral("????.PLY"))) {
        PlayFileName parsed{};
        // The pattern matches on the formation number alone, so the formation's own file, whose
        // play number is 0, can turn up here and must be skipped.
        if (!playfile_parse_name(file.toLatin1().constData(), &parsed) || parsed.play == 0) continue;
        std::vector<uint8_t> bytes;
        std::string error;
        QString text;
        QString reason;
        if (!ReadWholeFile(file, &bytes, &reason)) {
            text = ReadErrorText(file, reason);
        } else if (!playfile::adjust_play_to_formation(bytes, players, &error)) {
            if (error.empty()) error = "it is not a valid play file";
            text = QStringLiteral("The play %1 could not be adjusted: %2.").arg(file, QString::fromStdString(error));
        } else if (!WriteWholeFile(file, bytes, &reason)) {
            text = WriteErrorText(file, reason);
        }
        // The text doubles as the failure flag: it stays empty only if reading, adjusting and
        // writing all succeeded. The cursor is restored before the message so that the user does
        // not answer it under a wait cursor.
        if (!text.isEmpty()) {
            QApplication::restoreOverrideCursor();
            prompter().Message(owner, text + QStringLiteral("\nThe formation was not saved."));
            return false;
        }
    }
    QApplication::restoreOverrideCursor();
    return true;
}
