/*
 * Starts and ends the program. InitInstance names the application, sets the dialog look, loads the
 * recent files, builds the document and then the frame that points to it, and last acts on the
 * arguments. It returns true only after showing the frame; a file that cannot be opened or a print
 * switch gives false. The recent list lives in memory until the destructor writes it back.
 */
#include "editor/app.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QSettings>

#include "editor/commands.h"
#include "editor/doc.h"
#include "editor/files.h"
#include "editor/mainframe.h"
#include "editor/pictures.h"
#include "editor/prompter.h"
#include "editor/view.h"

void CRecentFileList::Load() {
    QSettings s;
    files_.clear();
    for (int i = 1; i <= kSize; ++i) {
        const QString f = s.value(QStringLiteral("Recent File List/File%1").arg(i)).toString();
        if (!f.isEmpty()) files_.append(f);
    }
}

void CRecentFileList::Save() const {
    QSettings s;
    for (int i = 1; i <= kSize; ++i) {
        const QString key = QStringLiteral("Recent File List/File%1").arg(i);
        // Slots past the end of a shorter list are removed, so old entries do not come back at the
        // next Load.
        if (i <= files_.size())
            s.setValue(key, files_[i - 1]);
        else
            s.remove(key);
    }
}

void CRecentFileList::Add(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    // Removing the path first keeps it from appearing twice: with A, B, C, D held, adding C gives
    // C, A, B, D, while adding E gives E, A, B, C.
    files_.removeAll(full);
    files_.prepend(full);
    while (files_.size() > kSize) files_.removeLast();
}

CChalkwright2App::CChalkwright2App() = default;

CChalkwright2App::~CChalkwright2App() {
    recent_.Save();
    // The frame was given a plain pointer to the document, so it goes first.
    frame_.reset();
    doc_.reset();
}

bool CChalkwright2App::InitInstance(const QStringList& args) {
    // A QSettings built without arguments finds its store by these two names, so they are set
    // before recent_.Load().
    QApplication::setApplicationName(QStringLiteral("Chalkwright2"));
    QApplication::setOrganizationName(QStringLiteral("Gridmoor98"));
    QApplication::setApplicationDisplayName(QLatin1String(kAppTitle));
    QApplication::setWindowIcon(PictureIcon(Picture::IconApp));

    // Dialogs and message boxes: a warm grey background with black text.
    QPalette dialog_palette = QApplication::palette();
    dialog_palette.setColor(QPalette::Window, QColor(155, 150, 145));
    dialog_palette.setColor(QPalette::WindowText, Qt::black);
    QApplication::setPalette(dialog_palette, "QDialog");
    // Dialog buttons are raised 3-D buttons; choice buttons look pressed in while they are chosen.
    qApp->setStyleSheet(QStringLiteral(
        "QDialog QPushButton { background-color: rgb(198, 194, 190); border: 2px outset rgb(170, 166, 162);"
        " padding: 3px 10px; min-width: 56px; }"
        "QDialog QPushButton:checked, QDialog QPushButton:pressed { background-color: rgb(222, 218, 214);"
        " border: 2px inset rgb(170, 166, 162); padding: 4px 9px 2px 11px; }"
        "QDialog QPushButton:disabled { color: rgb(128, 124, 120); }"
        "QDialog QPushButton:default { border-color: rgb(90, 88, 86); }"));

    recent_.Load();

    doc_ = std::make_unique<CChalkwright2Doc>();
    frame_ = std::make_unique<CMainFrame>(doc_.get());

    QString file;
    bool print = false;
    for (const QString& a : args) {
        if (a.compare(QStringLiteral("/p"), Qt::CaseInsensitive) == 0 ||
            a.compare(QStringLiteral("-p"), Qt::CaseInsensitive) == 0)
            print = true;
        else if (file.isEmpty())
            file = a;
    }

    doc_->OnNewDocument();
    if (!file.isEmpty()) {
        // The document keeps no contents of its own: a file named here gives an empty document
        // titled with the file's name.
        QFile f(ResolvePlayFile(file));
        // Opening only tests that the file can be read; one that cannot is not added to the recent
        // list.
        if (!f.open(QIODevice::ReadOnly)) {
            prompter().Message(frame_.get(), ReadErrorText(file, f.errorString()));
            return false;
        }
        doc_->SetTitle(QFileInfo(file).fileName());
        recent_.Add(file);
    }
    if (print) {
        // The frame is not shown on this path, so the view's initial update is called directly
        // before printing.
        frame_->view()->OnInitialUpdate();
        frame_->OnCommand(ID_FILE_PRINT_DIRECT);
        return false;
    }
    frame_->show();
    return true;
}
