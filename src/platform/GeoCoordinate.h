#pragma once

#include <QMetaType>

#include <limits>

// A place on the earth in degrees (WGS 84), as the map picker, the tiles and
// the geocoder pass it around. A value of our own, so that the app starts
// without the positioning library: only the device's position source needs
// it (platform/PositionEngine.h).
class GeoCoordinate
{
public:
    // Invalid until both parts are given.
    constexpr GeoCoordinate() = default;
    constexpr GeoCoordinate(double latitude, double longitude)
        : m_latitude(latitude)
        , m_longitude(longitude)
    {
    }

    constexpr double latitude() const { return m_latitude; }
    constexpr double longitude() const { return m_longitude; }
    // A latitude in -90 .. 90 and a longitude in -180 .. 180 (never NaN).
    constexpr bool isValid() const
    {
        return m_latitude >= -90 && m_latitude <= 90 && m_longitude >= -180 && m_longitude <= 180;
    }

    // Two invalid coordinates are the same (no place at all).
    friend bool operator==(const GeoCoordinate &a, const GeoCoordinate &b)
    {
        if (!a.isValid() || !b.isValid())
            return a.isValid() == b.isValid();
        return a.m_latitude == b.m_latitude && a.m_longitude == b.m_longitude;
    }
    friend bool operator!=(const GeoCoordinate &a, const GeoCoordinate &b) { return !(a == b); }

private:
    double m_latitude = std::numeric_limits<double>::quiet_NaN();
    double m_longitude = std::numeric_limits<double>::quiet_NaN();
};

Q_DECLARE_METATYPE(GeoCoordinate)
