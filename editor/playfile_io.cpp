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

bool SettleMovedStarts(std::vector<uint8_t>& file) {
    PlayScan scan{};
    PlayfileError err{};
    if (!playfile_scan_play(file.data(), file.size(), &scan, &err)) return false;
    for (int k = 0; k < PLAYFILE_PLAYERS; ++k) {
        uint8_t* first = file.data() + scan.route_at[k];
        const RoutePoint start = playfile_decode_route_point(first);
        if (k == scan.hike_target && scan.counts[k] >= 2) {
            RoutePoint extra = playfile_decode_route_point(first + 12);
            extra.x = start.x;
            extra.y = start.y;
            playfile_encode_route_point(extra, first + 12);
        }
        const int last = scan.counts[k];
        RoutePoint before = playfile_decode_route_point(first + 12 * (last - 1));
        RoutePoint end = playfile_decode_route_point(first + 12 * last);
        end.x = before.x;
        end.y = before.y;
        playfile_encode_route_point(end, first + 12 * last);
    }
    return true;
}
