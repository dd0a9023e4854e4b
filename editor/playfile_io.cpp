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

bool ReadWholeFile(const QString& name, std::vector<uint8_t>* bytes) {
    QFile f(ResolvePlayFile(name));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError) return false;
    bytes->assign(data.begin(), data.end());
    return true;
}

bool WriteWholeFile(const QString& name, const std::vector<uint8_t>& bytes) {
    QSaveFile f(ResolvePlayFile(name));
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size())) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
