/*
 * Draws a Web Mercator tile map and keeps its tiles coming. Every change of the visible region
 * leads to requestVisibleTiles, which takes each tile in view from the disk cache when it is
 * stored there and otherwise fetches it through the transport. Bytes from either source are
 * decoded off the GUI thread by decodeTile, and the pixmap lands in m_tiles, which paintEvent
 * draws from. requestTile skips any key that is already drawn, fetching, decoding or failed.
 * m_generation and abortPending drop work that belongs to an old template or zoom.
 */
#include "platform/MapTileView.h"

#include "platform/ImageDecoder.h"
#include "platform/WebMercator.h"

#include <QDateTime>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>

namespace {
// Tiles drawn from memory; the ones farthest from view go first.
constexpr int kMaxTilesInMemory = 160;
constexpr qint64 kCacheBytes = 64LL * 1024 * 1024;
// storeInCache sets each stored tile to expire this many days after it is stored.
constexpr int kCacheDays = 7;
constexpr int kZoomButtonSide = 32;
constexpr int kZoomButtonMargin = 10;
const QColor kBackground(0xe8, 0xe4, 0xdc);
const QColor kGrid(0xd8, 0xd4, 0xcc);
const QColor kUserDot(0x2f, 0x80, 0xed);
// Tile servers ask clients to say who they are.
const QByteArray kUserAgent = "chenghe-merchant-map/1.0";
} // namespace

MapTileView::MapTileView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mapView"));
    setMouseTracking(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A zero-interval single shot fires on a later pass of the event loop; regionChanged restarts
    // it, so a burst of changes yields one timeout.
    m_regionTimer.setSingleShot(true);
    m_regionTimer.setInterval(0);
    connect(&m_regionTimer, &QTimer::timeout, this, [this] {
        requestVisibleTiles();
        emit regionDidChange();
    });

    auto makeButton = [this](const QString &name, const QString &text, int steps) {
        auto *button = new QToolButton(this);
        button->setObjectName(name);
        button->setText(text);
        button->setFixedSize(kZoomButtonSide, kZoomButtonSide);
        button->setStyleSheet(QStringLiteral("QToolButton { background: white; color: #333333; border: 1px solid #cccccc;"
                                             " border-radius: 4px; font-size: 18px; }"));
        connect(button, &QToolButton::clicked, this, [this, steps] { zoomBy(steps); });
        return button;
    };
    m_zoomIn = makeButton(QStringLiteral("zoomIn"), QStringLiteral("+"), 1);
    m_zoomOut = makeButton(QStringLiteral("zoomOut"), QStringLiteral("−"), -1);
}

MapTileView::~MapTileView()
{
    // Deleting the calls here, before the members go and before QObject deletes the children, ends
    // them while the view is still whole.
    abortPending();
}

// Every placeholder occurrence is replaced: ".../{z}/{x}/{y}.png" with z 3, x 5, y 2 gives
// ".../3/5/2.png".
QUrl MapTileView::tileUrl(const QString &urlTemplate, int z, int x, int y)
{
    QString text = urlTemplate;
    text.replace(QLatin1String("{z}"), QString::number(z));
    text.replace(QLatin1String("{x}"), QString::number(x));
    text.replace(QLatin1String("{y}"), QString::number(y));
    return QUrl(text);
}

void MapTileView::setTileUrlTemplate(const QString &urlTemplate)
{
    if (m_template == urlTemplate)
        return;
    abortPending();
    m_template = urlTemplate;
    m_tiles.clear();
    m_failed.clear();
    // Tiles of the old template still being decoded are dropped when done.
    m_decoding.clear();
    // The new generation makes the callbacks of decodes started under the old template return
    // without touching the view.
    ++m_generation;
    requestVisibleTiles();
    update();
}

void MapTileView::setTransport(HttpTransport *transport)
{
    m_transport = transport;
    requestVisibleTiles();
}

void MapTileView::setCacheDirectory(const QString &directory)
{
    m_cache.reset();
    if (directory.isEmpty())
        return;
    QDir().mkpath(directory);
    // The cache is opened through the transport set at this moment, or through the shared one; a
    // later setTransport does not reopen it.
    if (HttpTransport *http = m_transport ? m_transport : HttpTransport::instance())
        m_cache = http->openDiskCache(directory, kCacheBytes);
}

void MapTileView::setZoomLevel(int zoom)
{
    // For example 25 is clamped to 19 and 0 to 3; a level equal to the current one after clamping
    // changes nothing.
    zoom = qBound(kMinZoom, zoom, kMaxZoom);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    m_zoomIn->setEnabled(m_zoom < kMaxZoom);
    m_zoomOut->setEnabled(m_zoom > kMinZoom);
    // Fetches for the old level are cancelled, and failure marks are cleared so that failed tiles
    // get another try at the new level.
    abortPending();
    m_failed.clear();
    regionChanged();
}

void MapTileView::setCenterCoordinate(const GeoCoordinate &coordinate)
{
    if (!WebMercator::isValidCoordinate(coordinate))
        return;
    m_center = coordinate;
    regionChanged();
}

QPointF MapTileView::centerPixel() const
{
    return WebMercator::coordinateToPixel(m_center.isValid() ? m_center : GeoCoordinate(0, 0), m_zoom);
}

GeoCoordinate MapTileView::convertPoint(const QPointF &point) const
{
    // The point's offset from the view's middle is added to the centre's world pixel: in a 400 ×
    // 300 view, (200, 150) gives the centre itself.
    const QPointF world = centerPixel() + point - QPointF(width() / 2.0, height() / 2.0);
    return WebMercator::pixelToCoordinate(world, m_zoom);
}

QPointF MapTileView::convertCoordinate(const GeoCoordinate &coordinate) const
{
    return WebMercator::coordinateToPixel(coordinate, m_zoom) - centerPixel() + QPointF(width() / 2.0, height() / 2.0);
}

void MapTileView::setShowsUserLocation(bool shows)
{
    m_showsUser = shows;
    update();
}

void MapTileView::updateLocationData(const GeoCoordinate &coordinate)
{
    m_user = coordinate;
    update();
}

void MapTileView::viewWillAppear()
{
    m_active = true;
    requestVisibleTiles();
}

void MapTileView::viewWillDisappear()
{
    m_active = false;
    abortPending();
}

void MapTileView::panBy(const QPointF &delta)
{
    // The centre moves against the drag: a drag 10 pixels right moves the centre 10 world pixels
    // left, so the map follows the finger.
    const QPointF world = centerPixel() - delta;
    m_center = WebMercator::pixelToCoordinate(world, m_zoom);
    requestVisibleTiles();
    update();
}

void MapTileView::regionChanged()
{
    update();
    // Several changes in one pass of the event loop count as one.
    m_regionTimer.start();
}

void MapTileView::zoomBy(int steps)
{
    setZoomLevel(m_zoom + steps);
}

void MapTileView::requestVisibleTiles()
{
    if (!m_active || m_template.isEmpty() || !m_transport || width() <= 0 || height() <= 0)
        return;
    const QPointF topLeft = centerPixel() - QPointF(width() / 2.0, height() / 2.0);
    const QPoint first = WebMercator::tileForPixel(topLeft);
    const QPoint last = WebMercator::tileForPixel(topLeft + QPointF(width(), height()));
    // The world is n tiles square, 8 × 8 at zoom 3; rows outside 0..n-1 lie past its top or
    // bottom, and columns go through wrapTileX as in paintEvent.
    const int n = 1 << m_zoom;
    for (int ty = first.y(); ty <= last.y(); ++ty) {
        if (ty < 0 || ty >= n)
            continue;
        for (int tx = first.x(); tx <= last.x(); ++tx)
            requestTile({m_zoom, WebMercator::wrapTileX(tx, m_zoom), ty});
    }
    // Forget the tiles farthest from what is shown when memory fills.
    if (m_tiles.size() > kMaxTilesInMemory) {
        // Only tiles of another zoom or outside the visible rows are erased, until 80 remain or
        // the walk ends, so tiles in view are kept.
        for (auto it = m_tiles.begin(); it != m_tiles.end() && m_tiles.size() > kMaxTilesInMemory / 2;) {
            if (it.key().z != m_zoom || it.key().y < first.y() || it.key().y > last.y())
                it = m_tiles.erase(it);
            else
                ++it;
        }
    }
}

void MapTileView::requestTile(const TileKey &key)
{
    if (m_tiles.contains(key) || m_pending.contains(key) || m_decoding.contains(key) || m_failed.contains(key))
        return;
    const QUrl url = tileUrl(m_template, key.z, key.x, key.y);
    if (!url.isValid())
        return;
    if (!loadFromCache(key, url))
        fetchTile(key, url);
}

void MapTileView::fetchTile(const TileKey &key, const QUrl &url)
{
    if (!m_transport)
        return;
    HttpRequest request;
    request.url = url;
    request.headers = {{QByteArrayLiteral("User-Agent"), kUserAgent}};
    request.transferTimeoutMs = 15000;
    HttpCall::Callbacks callbacks;
    // The call is this view's child: the callback never outlives the view.
    callbacks.finished = [this, key](HttpCall *call) { tileFinished(key, call); };
    HttpCall *call = m_transport->send(request, std::move(callbacks));
    call->setParent(this);
    m_pending.insert(key, call);
}

void MapTileView::tileFinished(const TileKey &key, HttpCall *reply)
{
    reply->deleteLater();
    // Only this call's entry is removed, in case a newer call for the same key has replaced it.
    if (m_pending.value(key) == reply)
        m_pending.remove(key);
    const int status = reply->httpStatus();
    // A cancelled call is not marked failed, so the tile can be asked for again.
    if (reply->error() == HttpCall::Error::Cancelled)
        return;
    const QByteArray body = reply->readAll();
    if (reply->error() != HttpCall::Error::None || status != 200 || body.isEmpty()) {
        // Not asked again until the zoom changes or the map is opened anew.
        m_failed.insert(key);
        return;
    }
    const QUrl url = reply->url();
    // The body is cached only after it decodes as a picture; a body that does not decode is marked
    // failed instead.
    decodeTile(key, body, [this, url, body](const TileKey &decodedKey, bool ok) {
        if (ok)
            storeInCache(url, body);
        else
            m_failed.insert(decodedKey);
    });
}

void MapTileView::decodeTile(const TileKey &key, const QByteArray &bytes, std::function<void(const TileKey &, bool)> then)
{
    // Marked at once so that requestTile starts no second fetch or decode while this one runs.
    m_decoding.insert(key);
    const int generation = m_generation;
    ImageDecoder::decode(bytes, this, [this, key, generation, then = std::move(then)](const QImage &image) {
        // Results of decodes started before the last template change are dropped; that change
        // already cleared m_decoding.
        if (generation != m_generation)
            return;
        m_decoding.remove(key);
        if (then)
            then(key, !image.isNull());
        if (image.isNull())
            return;
        m_tiles.insert(key, QPixmap::fromImage(image));
        update();
        emit tileLoaded(key.z, key.x, key.y);
    });
}

bool MapTileView::loadFromCache(const TileKey &key, const QUrl &url)
{
    if (!m_cache)
        return false;
    const QByteArray stored = m_cache->find(url);
    if (stored.isEmpty())
        return false;
    // A stored tile that is no picture is fetched again.
    decodeTile(key, stored, [this, url](const TileKey &decodedKey, bool ok) {
        // A cached body that fails to decode is fetched only while the map is in view and no fetch
        // for the key is running.
        if (!ok && m_active && !m_pending.contains(decodedKey))
            fetchTile(decodedKey, url);
    });
    return true;
}

void MapTileView::storeInCache(const QUrl &url, const QByteArray &body)
{
    if (!m_cache)
        return;
    m_cache->store(url, body, QDateTime::currentDateTimeUtc().addDays(kCacheDays));
}

void MapTileView::abortPending()
{
    // Copied and cleared first, so m_pending is empty afterwards; a null QPointer for an already
    // deleted call makes delete do nothing.
    const auto pending = m_pending;
    m_pending.clear();
    // Deleting a call ends it without calling back.
    for (const QPointer<HttpCall> &reply : pending)
        delete reply.data();
}

void MapTileView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    const QPointF topLeft = centerPixel() - QPointF(width() / 2.0, height() / 2.0);
    const QPoint first = WebMercator::tileForPixel(topLeft);
    const QPoint last = WebMercator::tileForPixel(topLeft + QPointF(width(), height()));
    const int n = 1 << m_zoom;
    for (int ty = first.y(); ty <= last.y(); ++ty) {
        for (int tx = first.x(); tx <= last.x(); ++tx) {
            const QRectF target(tx * double(WebMercator::kTileSize) - topLeft.x(),
                                ty * double(WebMercator::kTileSize) - topLeft.y(), WebMercator::kTileSize,
                                WebMercator::kTileSize);
            if (ty < 0 || ty >= n)
                continue;
            const auto it = m_tiles.constFind({m_zoom, WebMercator::wrapTileX(tx, m_zoom), ty});
            if (it != m_tiles.constEnd()) {
                painter.drawPixmap(target, *it, QRectF(QPointF(0, 0), QSizeF(it->size())));
            } else {
                painter.setPen(kGrid);
                painter.drawRect(target);
            }
        }
    }
    // The dot goes last, over the tiles: a blue disc of radius 7 with a 2-pixel white rim.
    if (m_showsUser && m_user.isValid()) {
        const QPointF at = convertCoordinate(m_user);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(kUserDot);
        painter.drawEllipse(at, 7, 7);
    }
}

void MapTileView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Zoom out sits in the bottom-right corner and zoom in 4 pixels above it: in a 400 × 300 view
    // they land at (358, 258) and (358, 222).
    m_zoomIn->move(width() - kZoomButtonSide - kZoomButtonMargin,
                   height() - 2 * kZoomButtonSide - kZoomButtonMargin - 4);
    m_zoomOut->move(width() - kZoomButtonSide - kZoomButtonMargin, height() - kZoomButtonSide - kZoomButtonMargin);
    requestVisibleTiles();
}

void MapTileView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    // m_moved stays false for a press and release without movement, so such a click reports no
    // region change.
    m_moved = false;
    m_lastPos = event->position();
}

void MapTileView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const QPointF delta = event->position() - m_lastPos;
    m_lastPos = event->position();
    if (delta.isNull())
        return;
    m_moved = true;
    panBy(delta);
}

void MapTileView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_dragging)
        return;
    m_dragging = false;
    if (m_moved)
        regionChanged();
}

void MapTileView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Zooms in one level about the current centre, not about the clicked point.
    if (event->button() == Qt::LeftButton)
        zoomBy(1);
}

void MapTileView::wheelEvent(QWheelEvent *event)
{
    // One notch is 120: a delta of 240 still zooms one level, and a touchpad delta under 120
    // truncates to 0 and zooms nothing.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        zoomBy(steps > 0 ? 1 : -1);
    // Accepted even without a zoom, so the event does not go on to the parent.
    event->accept();
}
