#include "editor/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "editor/prompter.h"

QStringList FindPlayFiles(const QString& pattern) {
    QDir dir(QDir::currentPath());
    QStringList names = dir.entryList(QStringList{pattern}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    return names;
}

QString ResolvePlayFile(const QString& name) {
    if (QFileInfo::exists(name)) return name;
    QFileInfo fi(name);
    QDir dir = fi.dir();
    const QStringList all = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& n : all)
        if (n.compare(fi.fileName(), Qt::CaseInsensitive) == 0) return dir.filePath(n);
    return name;
}

bool ReadPlayFileTitle(const QString& name, std::string* title) {
    QFile f(ResolvePlayFile(name));
    if (!f.open(QIODevice::ReadOnly)) return false;
    QByteArray head = f.read(16);
    if (head.size() < 16) return false;
    int len = head.indexOf('\0');
    if (len < 0) len = 16;
    title->assign(head.constData(), (size_t)len);
    return true;
}

QString FileErrorText(const QString& name) {
    QFileInfo fi(ResolvePlayFile(name));
    if (!fi.exists()) return QStringLiteral("%1 was not found.").arg(name);
    return QStringLiteral("An error occurred while accessing %1.").arg(name);
}

void ReportRefusedFile(QWidget* owner, const QString& name, const std::string& reason) {
    prompter().Message(owner, QStringLiteral("%1 cannot be read: %2").arg(name, QString::fromStdString(reason)));
}
