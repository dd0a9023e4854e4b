// Play files in the working folder, found the way the editor always found them: by wildcard
// patterns and names in any case.
#pragma once
#include <QString>
#include <QStringList>
#include <string>

class QWidget;

// Names in the current folder matching a pattern with "*" and "?", in any case, sorted.
QStringList FindPlayFiles(const QString& pattern);
// The name of an existing file in the current folder spelt in any case; the name itself when no
// file matches.
QString ResolvePlayFile(const QString& name);
// Reads the 16-byte title at the start of a play file. False when the file cannot be read, with
// the reason.
bool ReadPlayFileTitle(const QString& name, std::string* title, QString* reason = nullptr);
// Messages for a file that could not be read or written, with the system's reason.
QString ReadErrorText(const QString& name, const QString& reason);
QString WriteErrorText(const QString& name, const QString& reason);
// Tells why a play file was refused.
void ReportRefusedFile(QWidget* owner, const QString& name, const std::string& reason);
