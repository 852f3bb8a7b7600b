#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include "platform/GeoCoordinate.h"
#include "platform/HttpTransport.h"

// One place a reverse search found: what a merchant reads in the list.
struct GeoPlace
{
    QString name;
    QString address;
    GeoCoordinate coordinate;
};

// Asks a geocoding service for the places at a coordinate. The service
// speaks the common reverse-search dialect: GET <address>?format=jsonv2&lat=..&lon=..
// answering either one place object, a list of them, or {"error": "..."}.
// A place carries "lat" and "lon" (text or number), "display_name" (its
// address) and "name" (else the first part of the address names it).
//
// Every search gets a serial number, and results carry it: a screen that
// starts a new search can tell a late answer to an earlier one and drop it.
class ReverseGeocoder : public QObject
{
    Q_OBJECT
public:
    // Error codes of a result; 0 means the places are the answer.
    enum ErrorCode {
        NoError = 0,
        ServiceError = 1, // the service said {"error": ...} or answered with an HTTP error
        BadAnswer = 2,    // not the JSON the dialect promises, or longer than a service answer may be
        NetworkError = 3, // no answer at all
        NotConfigured = 4 // no service address
    };

    explicit ReverseGeocoder(QObject *parent = nullptr);
    ~ReverseGeocoder() override;

    void setServiceUrl(const QUrl &url) { m_serviceUrl = url; }
    QUrl serviceUrl() const { return m_serviceUrl; }
    // Not owned; searches fail with NetworkError without one.
    void setTransport(HttpTransport *transport) { m_transport = transport; }

    // Starts a search; returns its serial (counting up from 1). The result
    // always arrives later, through reverseGeoCodeResult.
    int reverseGeoCode(const GeoCoordinate &coordinate);
    int lastSerial() const { return m_serial; }

    // Reads one answer of the service; errorCode receives NoError,
    // ServiceError or BadAnswer. Places keep the answer's order; places
    // without a usable position are left out.
    static QList<GeoPlace> readAnswer(const QByteArray &body, int *errorCode);

signals:
    void reverseGeoCodeResult(int serial, int errorCode, const QList<GeoPlace> &places);

private:
    void finished(int serial, HttpCall *reply, const BoundedBody &body);

    QUrl m_serviceUrl;
    HttpTransport *m_transport = nullptr;
    int m_serial = 0;
    QList<QPointer<HttpCall>> m_pending;
};
