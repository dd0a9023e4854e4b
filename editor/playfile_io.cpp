/*
 * Copies players field by field between the editor's model and the codec, keeping the order of
 * players and route entries. Whole files go through ResolvePlayFile for their path, so reading and
 * writing find the same file for a name. Failures leave through Fail, which stores the reason if
 * the caller wants one and returns false.
 */
#include "editor/playfile_io.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "editor/files.h"

std::vector<playfile::Player> ToFilePlayers(const CPlayerArray& players) {
    std::vector<playfile::Player> out;
    out.reserve(players.size());
    for (const CPlayer& p : players) {
        playfile::Player fp;
        fp.receiver = p.receiver;
        fp.type = p.type;
        fp.tag = p.tag;
        for (const CRoutePoint& e : p.route) fp.route.push_back({e.x, e.y, e.action, e.speed});
        out.push_back(std::move(fp));
    }
    return out;
}

CPlayerArray FromFilePlayers(const std::vector<playfile::Player>& players) {
    CPlayerArray out;
    out.reserve(players.size());
    for (const playfile::Player& fp : players) {
        CPlayer p;
        p.receiver = fp.receiver;
        p.type = fp.type;
        p.tag = fp.tag;
        for (const playfile::RouteEntry& e : fp.route) p.route.push_back({e.x, e.y, e.action, e.speed});
        out.push_back(std::move(p));
    }
    return out;
}

namespace {

bool Fail(QString* reason, const QString& why) {
    if (reason) *reason = why;
    return false;
}

}  // namespace

bool ReadWholeFile(const QString& name, std::vector<uint8_t>* bytes, QString* reason) {
    QFile f(ResolvePlayFile(name));
    if (!f.open(QIODevice::ReadOnly)) return Fail(reason, f.errorString());
    const QByteArray data = f.readAll();
    // readAll() returns what it got even after an error, so the error is checked before the
    // caller's bytes are replaced.
    if (f.error() != QFileDevice::NoError) return Fail(reason, f.errorString());
    bytes->assign(data.begin(), data.end());
    return true;
}

bool WriteWholeFile(const QString& name, const std::vector<uint8_t>& bytes, QString* reason) {
    QSaveFile f(ResolvePlayFile(name));
    if (!f.open(QIODevice::WriteOnly)) return Fail(reason, f.errorString());
    if (f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size())) {
        // Copied first, because cancelWriting() sets an error text of its own.
        const QString why = f.errorString();
        f.cancelWriting();
        return Fail(reason, why);
    }
    // The target is replaced here; until then the data sits in a temporary file.
    if (!f.commit()) return Fail(reason, f.errorString());
    return true;
}
