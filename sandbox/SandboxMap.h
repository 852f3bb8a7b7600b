#pragma once

#include <QByteArray>
#include <QString>
#include <QUrlQuery>

// The sandbox's stand-in for the outside map services, so the store
// position picker works offline:
//   /tiles/<z>/<x>/<y>.png      a map tile it draws itself (streets, blocks, parks)
//   /geocode/reverse?lat=&lon=  places around the coordinate, in the usual
//                               reverse-search JSON (a list of places)
class SandboxMap
{
public:
    SandboxMap() = delete;

    // The PNG of a tile path such as "15/27301/13391.png"; empty when the
    // path names no tile of the world.
    static QByteArray tile(const QString &endpoint);
    static QByteArray drawTile(int z, int x, int y);

    // The JSON answer for a reverse search; {"error": ...} without a usable
    // coordinate.
    static QByteArray reverse(const QUrlQuery &query);
};
