// The application: start-up, dialog colours, the command line and the recent-file list.
#pragma once
#include <QStringList>
#include <memory>

class CChalkwright2Doc;
class CMainFrame;

// The four most recent files, kept in the settings.
class CRecentFileList {
public:
    static constexpr int kSize = 4;
    void Load();
    void Save() const;
    void Add(const QString& path);
    const QStringList& files() const { return files_; }

private:
    QStringList files_;
};

class CChalkwright2App {
public:
    CChalkwright2App();
    ~CChalkwright2App();

    // Sets up the dialog colours, the settings and the frame with its view and document, then
    // handles the command line (arguments after the program name): an optional file name and the
    // print switch "/p" (or "-p"). False when the program is to end.
    bool InitInstance(const QStringList& args);

    CMainFrame* frame() const { return frame_.get(); }
    CChalkwright2Doc* doc() const { return doc_.get(); }
    CRecentFileList& recentFiles() { return recent_; }

private:
    std::unique_ptr<CChalkwright2Doc> doc_;
    std::unique_ptr<CMainFrame> frame_;
    CRecentFileList recent_;
};
