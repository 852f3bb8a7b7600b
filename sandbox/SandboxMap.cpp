/*
 * Draws map tiles and invents reverse-search places, each a pure function of its input. tile
 * checks a z/x/y path and hands it to drawTile, which lays blocks and streets in world-pixel
 * coordinates so that adjacent tiles line up. reverse turns a coordinate into five places derived
 * from its block. Both hash with mix, so the same input always gives the same picture or the same
 * places.
 */
#include "sandbox/SandboxMap.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>

namespace {
constexpr int kTile = 256;

// A stable small number for a block, so neighbouring tiles agree.
quint32 mix(qint64 a, qint64 b)
{
    quint64 h = quint64(a) * 0x9E3779B97F4A7C15ULL ^ (quint64(b) + 0x632BE59BD9B4E019ULL);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 32;
    return quint32(h);
}
} // namespace

QByteArray SandboxMap::tile(const QString &endpoint)
{
    // Anything that does not match this shape of digits, a query suffix included, yields an empty
    // answer.
    static const QRegularExpression path(QStringLiteral("^(\\d{1,2})/(\\d{1,7})/(\\d{1,7})\\.png$"));
    const QRegularExpressionMatch m = path.match(endpoint);
    if (!m.hasMatch())
        return {};
    const int z = m.captured(1).toInt();
    const int x = m.captured(2).toInt();
    const int y = m.captured(3).toInt();
    // At zoom z the world is 1 << z tiles across; the cap of 22 gives 4194304, which fits in the
    // seven digits allowed.
    if (z > 22 || x >= (1 << z) || y >= (1 << z))
        return {};
    return drawTile(z, x, y);
}

QByteArray SandboxMap::drawTile(int z, int x, int y)
{
    // Streets run along fixed lines of the world's pixels at this zoom, so
    // tiles meet seamlessly; every fourth street is a main road.
    const int spacing = z >= 15 ? 128 : (z >= 10 ? 64 : 32);
    QImage image(kTile, kTile, QImage::Format_RGB32);
    image.fill(QColor(0xf2, 0xef, 0xe9));
    QPainter p(&image);
    // qint64 keeps x * 256 exact. Example: z 15, x 27301 and spacing 128 give left 6989056 and
    // vertical streets on columns 54602 to 54604.
    const qint64 left = qint64(x) * kTile;
    const qint64 top = qint64(y) * kTile;
    const qint64 firstCol = left / spacing;
    const qint64 firstRow = top / spacing;
    for (qint64 col = firstCol - 1; col <= (left + kTile) / spacing; ++col) {
        for (qint64 row = firstRow - 1; row <= (top + kTile) / spacing; ++row) {
            // Folding z into the column gives each zoom level its own blocks; kinds 0 to 2, three
            // blocks in ten, get a fill and the rest stay bare.
            const quint32 kind = mix(col + qint64(z) * 7919, row) % 10;
            if (kind > 2)
                continue;
            const QColor fill = kind == 0 ? QColor(0xc8, 0xe6, 0xc0) : (kind == 1 ? QColor(0xe3, 0xdc, 0xd0) : QColor(0xd4, 0xe4, 0xf4));
            p.fillRect(QRectF(col * spacing - left + 8, row * spacing - top + 8, spacing - 16, spacing - 16), fill);
        }
    }
    for (qint64 line = firstCol; line <= (left + kTile) / spacing; ++line) {
        // Streets are centred on their grid line, 10 pixels wide for main roads and 6 otherwise; a
        // street on the tile's edge shows only its inner half.
        const bool main = line % 4 == 0;
        const double at = double(line * spacing - left);
        p.fillRect(QRectF(at - (main ? 5 : 3), 0, main ? 10 : 6, kTile), main ? QColor(0xfc, 0xd6, 0x8a) : Qt::white);
    }
    for (qint64 line = firstRow; line <= (top + kTile) / spacing; ++line) {
        const bool main = line % 4 == 0;
        const double at = double(line * spacing - top);
        p.fillRect(QRectF(0, at - (main ? 5 : 3), kTile, main ? 10 : 6), main ? QColor(0xfc, 0xd6, 0x8a) : Qt::white);
    }
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QByteArray SandboxMap::reverse(const QUrlQuery &query)
{
    bool latOk = false;
    bool lonOk = false;
    const double lat = query.queryItemValue(QStringLiteral("lat")).toDouble(&latOk);
    const double lon = query.queryItemValue(QStringLiteral("lon")).toDouble(&lonOk);
    // Missing or non-numeric values, or a coordinate out of range, get the error object instead of
    // a list.
    if (!latOk || !lonOk || std::abs(lat) > 90 || std::abs(lon) > 180)
        return QJsonDocument(QJsonObject{{QStringLiteral("error"), QStringLiteral("Unable to geocode")}}).toJson(QJsonDocument::Compact);

    static const char *const names[] = {"澄禾广场", "湖滨商业街", "城西银泰", "明珠大厦", "西溪印象城",
                                        "滨江宝龙", "武林广场", "和平小区", "世纪联华", "文化创意园"};
    static const char *const streets[] = {"平海路", "延安路", "文三路", "天目山路", "江南大道", "解放路"};
    // The same block (about a hundred metres) always gives the same places.
    const qint64 blockLat = qint64(std::floor(lat * 1000));
    const qint64 blockLon = qint64(std::floor(lon * 1000));
    QJsonArray places;
    for (int i = 0; i < 5; ++i) {
        // One hash per place i supplies the name (h % 10), the street ((h / 10) % 6) and a house
        // number from 1 to 300.
        const quint32 h = mix(blockLat * 31 + i, blockLon);
        const QString name = QString::fromUtf8(names[h % 10]) + (i == 0 ? QString() : QStringLiteral("%1号楼").arg(i));
        const QString street = QString::fromUtf8(streets[(h / 10) % 6]);
        const QString address = QStringLiteral("%1%2号").arg(street).arg(1 + h % 300);
        // Place 0 sits exactly on the coordinate; the others move by (h % 200 - 100) / 200000
        // degrees, at most 0.0005.
        const double dLat = (i == 0 ? 0 : ((int(h % 200) - 100) / 200000.0));
        const double dLon = (i == 0 ? 0 : ((int((h / 200) % 200) - 100) / 200000.0));
        places.append(QJsonObject{
            {QStringLiteral("place_id"), qint64(h)},
            {QStringLiteral("name"), name},
            {QStringLiteral("display_name"), address + QStringLiteral(", 杭州市, 浙江省, 中国")},
            {QStringLiteral("lat"), QString::number(lat + dLat, 'f', 7)},
            {QStringLiteral("lon"), QString::number(lon + dLon, 'f', 7)},
        });
    }
    return QJsonDocument(places).toJson(QJsonDocument::Compact);
}
