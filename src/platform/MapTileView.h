#pragma once

#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include "platform/GeoCoordinate.h"
#include "platform/HttpTransport.h"

#include <functional>
#include <memory>
class QToolButton;

// A map drawn from standard web-map tiles (z/x/y, Web Mercator) fetched from
// an address template such as "https://tiles.example/{z}/{x}/{y}.png". The
// merchant drags it with the mouse or a finger and zooms with the wheel, a
// double tap or the two zoom buttons. After every change of the visible
// region (a drag let go, a zoom, a new centre set by code) it says so once.
// Tiles come through the HTTP transport it is given and are kept in a disk
// cache, so a second visit draws at once and works offline.
class MapTileView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMinZoom = 3;
    static constexpr int kMaxZoom = 19;

    explicit MapTileView(QWidget *parent = nullptr);
    ~MapTileView() override;

    // "{z}", "{x}" and "{y}" are replaced per tile; an empty template draws
    // the background alone.
    void setTileUrlTemplate(const QString &urlTemplate);
    QString tileUrlTemplate() const { return m_template; }
    static QUrl tileUrl(const QString &urlTemplate, int z, int x, int y);

    // Not owned; tiles are not fetched without one.
    void setTransport(HttpTransport *transport);
    // The folder of the tile cache (made when needed); empty turns it off.
    void setCacheDirectory(const QString &directory);
    HttpDiskCache *cache() const { return m_cache.get(); }

    int zoomLevel() const { return m_zoom; }
    void setZoomLevel(int zoom);
    GeoCoordinate centerCoordinate() const { return m_center; }
    void setCenterCoordinate(const GeoCoordinate &coordinate);

    // The coordinate under a point of this view.
    GeoCoordinate convertPoint(const QPointF &point) const;
    // Where a coordinate lies in this view.
    QPointF convertCoordinate(const GeoCoordinate &coordinate) const;

    // The device's position as a blue dot, once one is known.
    void setShowsUserLocation(bool shows);
    bool showsUserLocation() const { return m_showsUser; }
    void updateLocationData(const GeoCoordinate &coordinate);
    GeoCoordinate userLocation() const { return m_user; }

    // The screen's appear events: tiles load only while the map is in view.
    void viewWillAppear();
    void viewWillDisappear();

    // Tiles drawn from memory right now, and those on their way (fetched
    // or being decoded).
    int loadedTileCount() const { return int(m_tiles.size()); }
    int pendingTileCount() const { return int(m_pending.size() + m_decoding.size()); }

    // Moves the map by a drag of the given pixels, as a finger would.
    void panBy(const QPointF &delta);

signals:
    // The visible region changed; sent once per change, after it settled.
    void regionDidChange();
    // A tile arrived (from the cache or the network).
    void tileLoaded(int z, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct TileKey
    {
        int z, x, y;
        friend bool operator==(const TileKey &a, const TileKey &b) { return a.z == b.z && a.x == b.x && a.y == b.y; }
        friend size_t qHash(const TileKey &k, size_t seed = 0) { return qHashMulti(seed, k.z, k.x, k.y); }
    };

    QPointF centerPixel() const;
    void regionChanged();
    void requestVisibleTiles();
    void requestTile(const TileKey &key);
    void fetchTile(const TileKey &key, const QUrl &url);
    void tileFinished(const TileKey &key, HttpCall *reply);
    bool loadFromCache(const TileKey &key, const QUrl &url);
    // Decodes a tile's bytes off the GUI thread, then draws it; `then` is
    // told whether they were a picture (not when the template changed meanwhile).
    void decodeTile(const TileKey &key, const QByteArray &bytes, std::function<void(const TileKey &, bool)> then);
    void storeInCache(const QUrl &url, const QByteArray &body);
    void abortPending();
    void zoomBy(int steps);

    QString m_template;
    HttpTransport *m_transport = nullptr;
    std::unique_ptr<HttpDiskCache> m_cache;
    int m_zoom = 16;
    GeoCoordinate m_center;
    bool m_showsUser = false;
    GeoCoordinate m_user;
    bool m_active = true;

    QHash<TileKey, QPixmap> m_tiles;
    QHash<TileKey, QPointer<HttpCall>> m_pending;
    QSet<TileKey> m_failed;
    // Tiles whose bytes are being decoded, and the template's generation
    // they belong to.
    QSet<TileKey> m_decoding;
    int m_generation = 0;

    bool m_dragging = false;
    bool m_moved = false;
    QPointF m_lastPos;
    QTimer m_regionTimer;
    QToolButton *m_zoomIn = nullptr;
    QToolButton *m_zoomOut = nullptr;
};
