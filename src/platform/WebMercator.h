#pragma once

#include "platform/GeoCoordinate.h"

#include <QPoint>
#include <QPointF>

// The maths of the standard web-map tiles (z/x/y, Web Mercator): at zoom z
// the world is a square of 256 x 2^z pixels, cut into 2^z x 2^z tiles, x
// growing eastwards from longitude -180 and y southwards from latitude
// about 85.05.
class WebMercator
{
public:
    WebMercator() = delete;

    static constexpr int kTileSize = 256;
    static constexpr double kMaxLatitude = 85.0511287798066;

    // Tiles along one side at a zoom.
    static double worldTiles(double zoom);
    // The world pixel of a coordinate at a zoom (latitude clamped to the
    // projection's range). Fractional zooms scale between the whole ones.
    static QPointF coordinateToPixel(const GeoCoordinate &coordinate, double zoom);
    static GeoCoordinate pixelToCoordinate(const QPointF &pixel, double zoom);
    // The tile holding a world pixel (x and y may fall outside the world;
    // callers wrap x and skip y).
    static QPoint tileForPixel(const QPointF &pixel);
    // The tile x brought into 0 .. 2^z - 1 (the world repeats east and west).
    static int wrapTileX(int x, int zoom);
    // A latitude in -90 .. 90 and a longitude in -180 .. 180.
    static bool isValidCoordinate(const GeoCoordinate &coordinate);
};
