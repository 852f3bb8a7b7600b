/*
 * Converts between coordinates and world pixels, and from pixels to tiles, using the Web Mercator
 * formulas.
 */
#include "platform/WebMercator.h"

#include <QtMath>
#include <cmath>

double WebMercator::worldTiles(double zoom)
{
    // A fractional zoom gives a fractional count, which scales the world between whole zooms.
    return std::pow(2.0, zoom);
}

QPointF WebMercator::coordinateToPixel(const GeoCoordinate &coordinate, double zoom)
{
    const double world = kTileSize * worldTiles(zoom);
    // Clamped because at ±90 sinLat is ±1, and the logarithm below would divide by zero.
    const double latitude = qBound(-kMaxLatitude, coordinate.latitude(), kMaxLatitude);
    const double x = (coordinate.longitude() + 180.0) / 360.0 * world;
    const double sinLat = std::sin(qDegreesToRadians(latitude));
    // Example at zoom 0 (world 256): latitude 0 gives sinLat 0 and log 1 = 0, so y = 128, the
    // middle; longitude 0 gives x = 128.
    const double y = (0.5 - std::log((1 + sinLat) / (1 - sinLat)) / (4 * M_PI)) * world;
    return {x, y};
}

GeoCoordinate WebMercator::pixelToCoordinate(const QPointF &pixel, double zoom)
{
    const double world = kTileSize * worldTiles(zoom);
    double longitude = pixel.x() / world * 360.0 - 180.0;
    // Longitudes repeat; bring them back into -180 .. 180.
    longitude = std::fmod(longitude + 180.0, 360.0);
    if (longitude < 0)
        longitude += 360.0;
    longitude -= 180.0;
    // The inverse of the y formula: y = 0 gives latitude about 85.05, and y = world/2 gives 0.
    const double n = M_PI - 2.0 * M_PI * pixel.y() / world;
    const double latitude = qRadiansToDegrees(std::atan(std::sinh(n)));
    return GeoCoordinate(qBound(-kMaxLatitude, latitude, kMaxLatitude), longitude);
}

QPoint WebMercator::tileForPixel(const QPointF &pixel)
{
    return QPoint(int(std::floor(pixel.x() / kTileSize)), int(std::floor(pixel.y() / kTileSize)));
}

int WebMercator::wrapTileX(int x, int zoom)
{
    // Example: at zoom 2, n = 4. In C++, -1 % 4 is -1, which is then raised to 3, the easternmost
    // tile.
    const int n = 1 << zoom;
    const int wrapped = x % n;
    return wrapped < 0 ? wrapped + n : wrapped;
}

bool WebMercator::isValidCoordinate(const GeoCoordinate &coordinate)
{
    return coordinate.isValid() && coordinate.latitude() >= -90 && coordinate.latitude() <= 90
        && coordinate.longitude() >= -180 && coordinate.longitude() <= 180;
}
