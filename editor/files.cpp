/*
 * Finds play files in any letter case, reads their titles and words the messages for failed reads
 * and writes. ReadPlayFileTitle goes through ResolvePlayFile, and both error texts pass the
 * system's reason through Sentence.
 */
#include "editor/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "editor/prompter.h"

QStringList FindPlayFiles(const QString& pattern) {
    QDir dir(QDir::currentPath());
    // QDir::IgnoreCase affects only the sorting; name filters ignore case unless
    // QDir::CaseSensitive is given.
    QStringList names = dir.entryList(QStringList{pattern}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    return names;
}

// An exact match avoids listing the folder. On a miss the name comes back unchanged, so the later
// open fails with the system's own reason.
QString ResolvePlayFile(const QString& name) {
    if (QFileInfo::exists(name)) return name;
    QFileInfo fi(name);
    QDir dir = fi.dir();
    const QStringList all = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& n : all)
        if (n.compare(fi.fileName(), Qt::CaseInsensitive) == 0) return dir.filePath(n);
    return name;
}

bool ReadPlayFileTitle(const QString& name, std::string* title, QString* reason) {
    QFile f(ResolvePlayFile(name));
    if (!f.open(QIODevice::ReadOnly)) {
        if (reason) *reason = f.errorString();
        return false;
    }
    QByteArray head = f.read(16);
    if (head.size() < 16) {
        if (reason)
            *reason =
                f.error() != QFileDevice::NoError ? f.errorString() : QStringLiteral("it is too short to hold a title");
        return false;
    }
    // A title that fills all 16 bytes has no terminator and is taken whole; "Wing" followed by a
    // zero gives length 4.
    int len = head.indexOf('\0');
    if (len < 0) len = 16;
    title->assign(head.constData(), (size_t)len);
    return true;
}

namespace {

// The reason as the end of a sentence.
QString Sentence(const QString& reason) {
    QString r = reason.trimmed();
    if (r.isEmpty()) r = QStringLiteral("the reason is unknown");
    if (!r.endsWith(QLatin1Char('.'))) r += QLatin1Char('.');
    return r;
}

}  // namespace

QString ReadErrorText(const QString& name, const QString& reason) {
    return QStringLiteral("%1 could not be read: %2").arg(name, Sentence(reason));
}

QString WriteErrorText(const QString& name, const QString& reason) {
    return QStringLiteral("%1 could not be written: %2").arg(name, Sentence(reason));
}

void ReportRefusedFile(QWidget* owner, const QString& name, const std::string& reason) {
    prompter().Message(owner, QStringLiteral("%1 cannot be read: %2").arg(name, QString::fromStdString(reason)));
}
