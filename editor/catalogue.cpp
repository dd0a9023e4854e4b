/*
 * Finds formations and plays by file name, reads their titles, and runs the dialogs that load,
 * rename and delete them or pick the formation for a new play. A name is matched as one character,
 * three base-36 digits for the formation, one more character, then three digits for the play,
 * where 000 marks the formation itself. Scans turn matching files into entries; the dialogs show
 * only titles, so a chosen line is looked up by title to reach its file. After a delete or rename
 * the lists are scanned again from disk. Unreadable files are gathered and reported together
 * instead of stopping a scan.
 */
#include "editor/catalogue.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/dialogs.h"
#include "editor/files.h"
#include "editor/names.h"
#include "playfile/playfile_model.h"
#include "editor/playfile_io.h"
#include "editor/prompter.h"

const char* const kAllPlays = "All Plays";
const char* const kEditFormation = "Edit Formation";
// FillPlayList builds the All Plays rows with this text and SelectedPlay splits them on it, so
// both must use the same constant.
const char* const kPlayJoin = " <-> ";

namespace {

// Three base-36 digits give 46656 numbers, 0 to 46655.
constexpr int32_t kNumbers = 36 * 36 * 36;

// Latin-1 maps each byte to one character, so a title survives the trip to a list row and back
// through Bytes. Typed characters outside Latin-1 do not survive Bytes.
QString Line(const std::string& s) { return QString::fromLatin1(s); }
std::string Bytes(const QString& s) { return s.toLatin1().toStdString(); }

// A failed read is recorded with its reason and the caller moves on to the next file.
bool TitleOf(const QString& file, std::string* title, UnreadableFiles* unreadable) {
    QString reason;
    if (ReadPlayFileTitle(file, title, &reason)) return true;
    unreadable->push_back({file, reason});
    return false;
}

// Reports unreadable files; false when there were any.
bool NoneUnreadable(QWidget* owner, const UnreadableFiles& unreadable) {
    if (unreadable.empty()) return true;
    prompter().Message(owner, UnreadableText(unreadable));
    return false;
}

// Two formations of one title always resolve to the first found.
const CFormationEntry* FirstTitled(const std::vector<CFormationEntry>& formations, const std::string& title) {
    // The result points into the given vector, so it is valid only until that vector is changed.
    for (const CFormationEntry& e : formations)
        if (e.title == title) return &e;
    return nullptr;
}

bool LessLine(const QString& a, const QString& b) {
    // Case counts only as a tie-break, which gives lines differing in case alone a fixed order:
    // "ACE" comes before "Ace", and both before "blitz".
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

}  // namespace

QString UnreadableText(const UnreadableFiles& files) {
    QString text = files.size() == 1 ? QStringLiteral("This file could not be read and is not listed:")
                                     : QStringLiteral("These files could not be read and are not listed:");
    for (const UnreadableFile& f : files) {
        // The reason is trimmed and loses one final full stop, so "Access denied." is shown as
        // "Access denied". A reason with nothing left gets the stand-by words below.
        QString reason = f.reason.trimmed();
        if (reason.endsWith(QLatin1Char('.'))) reason.chop(1);
        text += QStringLiteral("\n%1: %2").arg(f.name, reason.isEmpty() ? QStringLiteral("reason unknown") : reason);
    }
    return text;
}

// Replaces what out held but adds to unreadable, so failures from several scans can gather in one
// list.
void ScanFormations(std::vector<CFormationEntry>* out, UnreadableFiles* unreadable) {
    out->clear();
    for (const QString& file : FindPlayFiles(QStringLiteral("?????000.PLY"))) {
        PlayFileName parsed{};
        // A name that fits the pattern but does not parse is skipped silently; only a failed title
        // read is recorded.
        if (!playfile_parse_name(file.toLatin1().constData(), &parsed)) continue;
        CFormationEntry e;
        if (!TitleOf(file, &e.title, unreadable)) continue;
        e.number = parsed.formation;
        e.type = parsed.type;
        e.fileName = file;
        out->push_back(std::move(e));
    }
}

// Appends to out, unlike ScanFormations, so a caller that wants the plays of one formation alone
// must pass an empty vector.
void ScanPlays(int32_t formation_number, std::vector<CPlayEntry>* out, UnreadableFiles* unreadable) {
    for (const QString& file :
         FindPlayFiles(QStringLiteral("?") + Base36Text(formation_number, 3) + QStringLiteral("????.PLY"))) {
        PlayFileName parsed{};
        // The pattern also matches the formation's own file, whose play number is 0; it is dropped
        // here.
        if (!playfile_parse_name(file.toLatin1().constData(), &parsed) || parsed.play == 0) continue;
        CPlayEntry e;
        if (!TitleOf(file, &e.title, unreadable)) continue;
        e.formationNumber = parsed.formation;
        e.playNumber = parsed.play;
        e.playType = parsed.type;
        e.fileName = file;
        out->push_back(std::move(e));
    }
}

// Walks to the first row that sorts after the line and inserts before it, so equal lines keep the
// order in which they arrive. The rows must already be in order, which holds while they all go in
// through here. Adding "Blitz" to "Ace" and "Draw" returns row 1.
int InsertSorted(QComboBox* box, const QString& line) {
    int row = 0;
    while (row < box->count() && !LessLine(line, box->itemText(row))) ++row;
    box->insertItem(row, line);
    return row;
}

int InsertSorted(QListWidget* list, const QString& line) {
    int row = 0;
    while (row < list->count() && !LessLine(line, list->item(row)->text())) ++row;
    list->insertItem(row, line);
    return row;
}

bool FindFormationTitled(QWidget* owner, const std::string& title, const QString& except, QString* found) {
    found->clear();
    std::vector<CFormationEntry> all;
    UnreadableFiles unreadable;
    ScanFormations(&all, &unreadable);
    // The search goes on after unreadable files are reported. A false result then warns that one
    // of them may hold the title, whatever found says.
    const bool ok = NoneUnreadable(owner, unreadable);
    // Titles must match exactly, case included, while the excepted file is compared without case.
    // Leaving that file out lets a formation be renamed to the title it already has.
    for (const CFormationEntry& e : all)
        if (e.title == title && e.fileName.compare(except, Qt::CaseInsensitive) != 0) {
            *found = e.fileName;
            break;
        }
    return ok;
}

// Works like FindFormationTitled but within one formation, so plays of different formations may
// share a title.
bool FindPlayTitled(QWidget* owner, int32_t formation_number, const std::string& title, const QString& except,
                    QString* found) {
    found->clear();
    std::vector<CPlayEntry> all;
    UnreadableFiles unreadable;
    ScanPlays(formation_number, &all, &unreadable);
    const bool ok = NoneUnreadable(owner, unreadable);
    for (const CPlayEntry& e : all)
        if (e.title == title && e.fileName.compare(except, Qt::CaseInsensitive) != 0) {
            *found = e.fileName;
            break;
        }
    return ok;
}

namespace {

// The lowest number from `from` up that no file takes in the three characters at `at`; -1 when all
// are taken.
int32_t LowestFree(const QStringList& files, int at, int32_t from) {
    std::vector<bool> taken(kNumbers, false);
    for (const QString& f : files) {
        const QByteArray name = f.toLatin1();
        // A name that is too short, or has a character that is no digit in the three places, takes
        // no number.
        if (name.size() < at + 3) continue;
        bool digits = true;
        for (int i = at; i < at + 3; ++i) digits = digits && playfile_digit_value(name[i]) >= 0;
        if (!digits) continue;
        // 1296 is 36 * 36, so the digits 0, 1, 0 give 36 and 1, 0, 2 give 1298.
        const int32_t n = playfile_digit_value(name[at]) * 1296 + playfile_digit_value(name[at + 1]) * 36 +
                          playfile_digit_value(name[at + 2]);
        taken[size_t(n)] = true;
    }
    // Gaps are filled first: with 1, 2 and 4 taken and a start of 1, the result is 3.
    for (int32_t n = from; n < kNumbers; ++n)
        if (!taken[size_t(n)]) return n;
    return -1;
}

}  // namespace

int32_t FreeFormationNumber(QWidget* owner) {
    // The formation digits start at index 1 of the name, and 0 is a usable number. Nothing is
    // reserved: the same number comes back until a file that uses it exists.
    const int32_t n = LowestFree(FindPlayFiles(QStringLiteral("?????000.PLY")), 1, 0);
    if (n < 0) prompter().Message(owner, QStringLiteral("Every formation number is taken; delete a formation first."));
    return n;
}

int32_t FreePlayNumber(QWidget* owner, int32_t formation_number) {
    // The play digits start at index 5. Counting begins at 1 because 000 belongs to the
    // formation's own file.
    const int32_t n = LowestFree(
        FindPlayFiles(QStringLiteral("?") + Base36Text(formation_number, 3) + QStringLiteral("????.PLY")), 5, 1);
    if (n < 0)
        prompter().Message(owner, QStringLiteral("Every play number of this formation is taken; delete a play first."));
    return n;
}

// Reads the whole file, encodes the new title over the start of the buffer and writes everything
// back. Each failure is shown to the user here, so callers need no message of their own.
bool WritePlayFileTitle(QWidget* owner, const QString& file, const std::string& title) {
    std::vector<uint8_t> bytes;
    QString reason;
    if (!ReadWholeFile(file, &bytes, &reason)) {
        prompter().Message(owner, ReadErrorText(file, reason));
        return false;
    }
    // encode_title gets a bare pointer and no length, so the buffer must be known to hold a full
    // title before the call.
    if (bytes.size() < size_t(PLAYFILE_TITLE_SIZE)) {
        prompter().Message(owner, ReadErrorText(file, QStringLiteral("it is too short to hold a title")));
        return false;
    }
    playfile::encode_title(title, bytes.data());
    if (!WriteWholeFile(file, bytes, &reason)) {
        prompter().Message(owner, WriteErrorText(file, reason));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The load dialog

CPlayFileDialog::CPlayFileDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Load a play or formation"));
    formationList_ = new QComboBox(this);
    formationList_->setObjectName(QStringLiteral("1123"));
    playList_ = new QListWidget(this);
    playList_->setObjectName(QStringLiteral("1124"));
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    deleteFormation_ = new QPushButton(QStringLiteral("Delete &Formation"), this);
    renameFormation_ = new QPushButton(QStringLiteral("Rename Formation"), this);
    deletePlay_ = new QPushButton(QStringLiteral("Delete &Play"), this);
    renamePlay_ = new QPushButton(QStringLiteral("Rename Play"), this);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Choose a formation:"), this));
    left->addWidget(formationList_);
    left->addWidget(new QLabel(QStringLiteral("Choose a play:"), this));
    left->addWidget(playList_);
    auto* right = new QVBoxLayout;
    for (QPushButton* b : {ok_, cancel_, deleteFormation_, renameFormation_, deletePlay_, renamePlay_})
        right->addWidget(b);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    connect(ok_, &QPushButton::clicked, this, &CPlayFileDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(formationList_, &QComboBox::currentIndexChanged, this, [this] { FillPlayList(); });
    connect(playList_, &QListWidget::currentRowChanged, this, [this] { OnPlaySelection(); });
    connect(deleteFormation_, &QPushButton::clicked, this, &CPlayFileDialog::OnDeleteFormation);
    connect(renameFormation_, &QPushButton::clicked, this, &CPlayFileDialog::OnRenameFormation);
    connect(deletePlay_, &QPushButton::clicked, this, &CPlayFileDialog::OnDeletePlay);
    connect(renamePlay_, &QPushButton::clicked, this, &CPlayFileDialog::OnRenamePlay);
    // With no formations FillPlayList is not run at start-up, so the play buttons keep this state.
    deletePlay_->setEnabled(false);
    renamePlay_->setEnabled(false);
    // Filling comes last because it uses the lists and buttons made above.
    FillFormationList();
}

// Gives null for any id but these four, so the result must be tested when the id may be another.
QPushButton* CPlayFileDialog::control(int id) const {
    switch (id) {
        case 1057: return deleteFormation_;
        case 1174: return renameFormation_;
        case 1171: return deletePlay_;
        case 1172: return renamePlay_;
        default: return nullptr;
    }
}

// Rebuilds both lists from disk. Entries in formations and plays are destroyed, so pointers from
// ChosenFormation or SelectedPlay must not be used after this call.
void CPlayFileDialog::FillFormationList() {
    // Without the block, clearing and inserting rows could run FillPlayList on a half-built list;
    // it is called once below instead.
    const QSignalBlocker block(formationList_);
    formationList_->clear();
    formations.clear();
    playList_->clear();
    plays.clear();
    ScanFormations(&formations, &pending_);
    for (const CFormationEntry& e : formations) InsertSorted(formationList_, Line(e.title));
    InsertSorted(formationList_, QString::fromLatin1(kAllPlays));
    formationList_->setCurrentIndex(-1);
    if (!formations.empty()) {
        // The All Plays row is sorted in with the titles, so it may be first. With only "Shotgun"
        // it takes row 0 and row 1 is chosen; with "Ace" present, row 0 is a formation already.
        formationList_->setCurrentIndex(formationList_->itemText(0) == QLatin1String(kAllPlays) ? 1 : 0);
        FillPlayList();
    }
    ok_->setEnabled(true);
    Report();
}

bool CPlayFileDialog::AllPlaysChosen() const {
    return formationList_->currentIndex() >= 0 && formationList_->currentText() == QLatin1String(kAllPlays);
}

// Null means either that nothing is chosen or that the All Plays row is; AllPlaysChosen tells the
// two apart.
const CFormationEntry* CPlayFileDialog::ChosenFormation() const {
    if (formationList_->currentIndex() < 0 || AllPlaysChosen()) return nullptr;
    return FirstTitled(formations, Bytes(formationList_->currentText()));
}

void CPlayFileDialog::FillPlayList() {
    ok_->setEnabled(true);
    plays.clear();
    // Row changes made here do not reach OnPlaySelection, so both branches below have to bring the
    // buttons up to date themselves.
    const QSignalBlocker block(playList_);
    playList_->clear();
    if (AllPlaysChosen()) {
        for (QPushButton* b : {deleteFormation_, renameFormation_, deletePlay_, renamePlay_}) b->setEnabled(false);
        std::vector<CFormationEntry> all;
        ScanFormations(&all, &pending_);
        for (const CFormationEntry& f : all) {
            std::vector<CPlayEntry> of_formation;
            ScanPlays(f.number, &of_formation, &pending_);
            for (CPlayEntry& p : of_formation) {
                // The row is built before the entry is moved into plays, as the move may empty its
                // title.
                InsertSorted(playList_, Line(p.title) + QLatin1String(kPlayJoin) + Line(f.title));
                plays.push_back(std::move(p));
            }
        }
        Report();
        // No row starts out selected, so the play buttons stay off until the user picks one.
        playList_->setCurrentRow(-1);
        return;
    }
    // This row is sorted in among the plays and need not be first: a play called "Blitz" comes
    // before it. Code that looks for it must compare the text, not the row number.
    InsertSorted(playList_, QString::fromLatin1(kEditFormation));
    deleteFormation_->setEnabled(true);
    renameFormation_->setEnabled(true);
    const CFormationEntry* f = ChosenFormation();
    if (!f) {
        // With no formation chosen there is nothing to open, so OK is turned off until a later
        // fill turns it on.
        ok_->setEnabled(false);
        return;
    }
    ScanPlays(f->number, &plays, &pending_);
    for (const CPlayEntry& p : plays) InsertSorted(playList_, Line(p.title));
    playList_->setCurrentRow(0);
    // Called by hand because the signal for the new current row is blocked.
    OnPlaySelection();
    ok_->setEnabled(true);
    Report();
}

void CPlayFileDialog::Report() {
    UnreadableFiles fresh;
    // Each fill scans the disk again and meets the same bad files, so a name already in reported_
    // is dropped. The user hears of a file once in the dialog's life, even if it is pending twice.
    for (const UnreadableFile& f : pending_)
        if (!reported_.contains(f.name, Qt::CaseInsensitive)) {
            reported_.append(f.name);
            fresh.push_back(f);
        }
    pending_.clear();
    if (!fresh.empty()) prompter().Message(this, UnreadableText(fresh));
}

void CPlayFileDialog::OnPlaySelection() {
    QListWidgetItem* item = playList_->currentItem();
    // Under All Plays each row contains the join text and so never equals this one, which means
    // any selected row turns the buttons on.
    const bool on = item && playList_->currentRow() >= 0 && item->text() != QLatin1String(kEditFormation);
    deletePlay_->setEnabled(on);
    renamePlay_->setEnabled(on);
}

// Finds the entry behind the current row, or null. The formation argument is optional and may be
// set even when no play is found, so callers test the result first. The play pointer lasts until
// plays is next refilled.
const CPlayEntry* CPlayFileDialog::SelectedPlay(const CFormationEntry** formation) const {
    QListWidgetItem* item = playList_->currentItem();
    if (!item || playList_->currentRow() < 0) return nullptr;
    const QString line = item->text();
    if (AllPlaysChosen()) {
        // In "Blitz <-> Shotgun" the join is found at 5 and is 5 characters long, so the play is
        // the left 5 characters and the formation starts at 10.
        const int at = line.indexOf(QLatin1String(kPlayJoin));
        if (at < 0) return nullptr;
        const std::string play_title = Bytes(line.left(at));
        const std::string formation_title = Bytes(line.mid(at + int(strlen(kPlayJoin))));
        const CFormationEntry* f = FirstTitled(formations, formation_title);
        if (!f) return nullptr;
        if (formation) *formation = f;
        // The title alone is not enough here, since plays of several formations are in the list
        // and may share one; the formation number decides.
        for (const CPlayEntry& p : plays)
            if (p.title == play_title && p.formationNumber == f->number) return &p;
        return nullptr;
    }
    if (formation) *formation = ChosenFormation();
    const std::string title = Bytes(line);
    for (const CPlayEntry& p : plays)
        if (p.title == title) return &p;
    return nullptr;
}

// Clears the results first, so nothing is left from an earlier use. An empty playTitle with a
// fileName means the formation itself was picked. With no usable row the dialog still closes as
// accepted with all three empty, so the caller has to test fileName.
void CPlayFileDialog::accept() {
    fileName.clear();
    playTitle.clear();
    formationTitle.clear();
    QListWidgetItem* item = playList_->currentItem();
    if (const CFormationEntry* f = ChosenFormation()) {
        formationTitle = f->title;
        if (item && item->text() == QLatin1String(kEditFormation)) {
            fileName = f->fileName;
        } else if (const CPlayEntry* p = SelectedPlay()) {
            fileName = p->fileName;
            playTitle = p->title;
        }
    } else if (AllPlaysChosen()) {
        const CFormationEntry* of = nullptr;
        // In this mode SelectedPlay sets the formation before it returns a play, so the pointer is
        // not null inside this branch.
        if (const CPlayEntry* p = SelectedPlay(&of)) {
            fileName = p->fileName;
            playTitle = p->title;
            formationTitle = of->title;
        }
    }
    if (fileName.isEmpty()) formationTitle.clear();
    QDialog::accept();
}

void CPlayFileDialog::OnDeleteFormation() {
    const CFormationEntry* f = ChosenFormation();
    if (!f) return;
    CDeleteDialog confirm(this,
                          QStringLiteral("Are you sure you want to delete the formation '%1' and its associated plays?")
                              .arg(Line(f->title)));
    if (prompter().Exec(confirm) != QDialog::Accepted) return;
    // The star covers the formation's own file as well as its plays, since they share the three
    // digits after the first character.
    for (const QString& file : FindPlayFiles(QStringLiteral("?") + Base36Text(f->number, 3) + QStringLiteral("*.PLY")))
        QFile::remove(file);
    FillFormationList();
}

void CPlayFileDialog::OnRenameFormation() {
    const CFormationEntry* f = ChosenFormation();
    if (!f) return;
    // A copy, so the steps after the rename dialog do not depend on a pointer into formations.
    const CFormationEntry chosen = *f;
    CRenameDialog dlg(this, Line(chosen.title));
    if (prompter().Exec(dlg) != QDialog::Accepted) return;
    const std::string title = Bytes(dlg.name);
    QString clash;
    // False means that some file could not be read, so a clash cannot be ruled out and the rename
    // stops.
    if (!FindFormationTitled(this, title, chosen.fileName, &clash)) return;
    if (!clash.isEmpty()) {
        prompter().Message(this, QStringLiteral("A formation called '%1' already exists.").arg(dlg.name));
        return;
    }
    // A failed write has already shown its message, and the lists are rebuilt either way to match
    // the disk.
    WritePlayFileTitle(this, chosen.fileName, title);
    FillFormationList();
}

void CPlayFileDialog::OnDeletePlay() {
    QListWidgetItem* item = playList_->currentItem();
    const CPlayEntry* p = SelectedPlay();
    if (!item || !p) return;
    // The question uses the whole row, so under All Plays it names the formation too, as in 'Blitz
    // <-> Shotgun'.
    CDeleteDialog confirm(this, QStringLiteral("Are you sure you want to delete the play '%1'?").arg(item->text()));
    if (prompter().Exec(confirm) != QDialog::Accepted) return;
    QFile::remove(ResolvePlayFile(p->fileName));
    // Only the plays are scanned again, which keeps the chosen formation.
    FillPlayList();
}

void CPlayFileDialog::OnRenamePlay() {
    const CFormationEntry* f = nullptr;
    const CPlayEntry* p = SelectedPlay(&f);
    if (!p) return;
    // Copied for the same reason as in OnRenameFormation; the formation title is copied next for
    // the clash message.
    const CPlayEntry chosen = *p;
    const std::string formation_title = f ? f->title : std::string();
    CRenameDialog dlg(this, Line(chosen.title));
    if (prompter().Exec(dlg) != QDialog::Accepted) return;
    const std::string title = Bytes(dlg.name);
    QString clash;
    if (!FindPlayTitled(this, chosen.formationNumber, title, chosen.fileName, &clash)) return;
    if (!clash.isEmpty()) {
        prompter().Message(this, QStringLiteral("A play called '%1' in formation '%2' already exists.")
                                     .arg(dlg.name, Line(formation_title)));
        return;
    }
    WritePlayFileTitle(this, chosen.fileName, title);
    FillPlayList();
}

// ---------------------------------------------------------------------------------------------
// The New Play dialog

CNewPlayDialog::CNewPlayDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("New Play..."));
    formationList_ = new QComboBox(this);
    formationList_->setObjectName(QStringLiteral("1129"));
    auto* options = new QGroupBox(QStringLiteral("  Options"), this);
    run_ = new QPushButton(QStringLiteral("Run"), options);
    pass_ = new QPushButton(QStringLiteral("Pass"), options);
    for (QPushButton* b : {run_, pass_}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
    }
    auto* option_row = new QHBoxLayout(options);
    option_row->addWidget(run_);
    option_row->addWidget(pass_);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Formation Name:"), this));
    left->addWidget(formationList_);
    left->addWidget(options);
    auto* right = new QVBoxLayout;
    right->addWidget(ok_);
    right->addWidget(cancel_);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    connect(ok_, &QPushButton::clicked, this, &CNewPlayDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(formationList_, &QComboBox::currentIndexChanged, this, [this] { OnSelection(); });

    // Signals stay blocked to the end of the constructor, so OnSelection is called by hand once
    // the first row is set.
    const QSignalBlocker block(formationList_);
    UnreadableFiles unreadable;
    ScanFormations(&formations, &unreadable);
    // The message belongs to the parent because this dialog is not on screen yet.
    if (!unreadable.empty()) prompter().Message(parent, UnreadableText(unreadable));
    for (const CFormationEntry& e : formations) InsertSorted(formationList_, Line(e.title));
    formationList_->setCurrentIndex(-1);
    run_->hide();
    pass_->hide();
    ok_->setEnabled(false);
    if (!formations.empty()) {
        formationList_->setCurrentIndex(0);
        OnSelection();
    }
}

const CFormationEntry* CNewPlayDialog::ChosenFormation() const {
    if (formationList_->currentIndex() < 0) return nullptr;
    return FirstTitled(formations, Bytes(formationList_->currentText()));
}

// Keeps the Run and Pass buttons in step with the chosen formation. Their checked state matters
// even while they are hidden, because accept reads the play type from it.
void CNewPlayDialog::OnSelection() {
    auto clear_and_hide = [this] {
        for (QPushButton* b : {run_, pass_}) {
            // Qt does not let the checked button of an exclusive group be unchecked, so
            // exclusiveness is lifted for the moment it takes to clear it.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
            b->hide();
        }
    };
    if (formationList_->currentIndex() < 0) {
        clear_and_hide();
        ok_->setEnabled(false);
        return;
    }
    ok_->setEnabled(true);
    const CFormationEntry* f = ChosenFormation();
    if (!f) return;
    if (f->type == FORM_OFFENSIVE) {
        run_->show();
        pass_->show();
        // Run is the starting choice after each change to an offensive formation; the exclusive
        // group unchecks Pass.
        run_->setChecked(true);
    } else if (f->type == FORM_DEFENSIVE) {
        clear_and_hide();
    }
}

void CNewPlayDialog::accept() {
    const CFormationEntry* f = ChosenFormation();
    // Without a formation the dialog stays open and its results are left as they were.
    if (!f) return;
    fileName = f->fileName;
    // Neither button is checked after a defensive formation was selected, and that is what yields
    // PLAY_DEFENSE.
    playType = run_->isChecked() ? PLAY_RUN : pass_->isChecked() ? PLAY_PASS : PLAY_DEFENSE;
    QDialog::accept();
}
