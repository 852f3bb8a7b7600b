/*
 * Turns a coordinate into nearby places by sending one HTTP query per reverseGeoCode() call
 * through the transport and reading the JSON answer. Each call gets a rising serial that is
 * returned at once. The result arrives later through reverseGeoCodeResult with that serial, an
 * error code and the places. Calls in flight are children of this object, listed in m_pending
 * until finished() removes them or the destructor deletes them.
 */
#include "platform/ReverseGeocoder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

namespace {
const QByteArray kUserAgent = "chenghe-merchant-map/1.0";
// 15 seconds, passed as each request's transfer timeout.
constexpr int kTimeoutMs = 15000;

// A coordinate part as the dialect sends it: text ("30.27") or a number.
bool readDegrees(const QJsonValue &value, double *degrees)
{
    // Accepts a number or numeric text; anything else, a missing field included, gives false. For
    // example "30.27" reads as 30.27, and "north" fails.
    bool ok = false;
    if (value.isDouble()) {
        *degrees = value.toDouble();
        ok = true;
    } else if (value.isString()) {
        *degrees = value.toString().toDouble(&ok);
    }
    return ok;
}

bool readPlace(const QJsonObject &entry, GeoPlace *place)
{
    double latitude = 0;
    double longitude = 0;
    if (!readDegrees(entry.value(QLatin1String("lat")), &latitude)
        || !readDegrees(entry.value(QLatin1String("lon")), &longitude))
        return false;
    const GeoCoordinate coordinate(latitude, longitude);
    if (!coordinate.isValid())
        return false;
    place->coordinate = coordinate;
    place->address = entry.value(QLatin1String("display_name")).toString();
    place->name = entry.value(QLatin1String("name")).toString();
    // When there is no name, the first comma part of the address is used: "西湖, 杭州市, 浙江省" gives
    // "西湖".
    if (place->name.isEmpty())
        place->name = place->address.section(u',', 0, 0).trimmed();
    return true;
}
} // namespace

ReverseGeocoder::ReverseGeocoder(QObject *parent)
    : QObject(parent)
{
}

ReverseGeocoder::~ReverseGeocoder()
{
    // Deleting a call ends it without calling back.
    const auto pending = m_pending;
    m_pending.clear();
    for (const QPointer<HttpCall> &reply : pending)
        delete reply.data();
}

int ReverseGeocoder::reverseGeoCode(const GeoCoordinate &coordinate)
{
    const int serial = ++m_serial;
    auto failLater = [this, serial](int code) {
        // Emitted from the event loop, so the caller has the serial before the result arrives,
        // even on an early failure.
        QTimer::singleShot(0, this, [this, serial, code] { emit reverseGeoCodeResult(serial, code, {}); });
        return serial;
    };
    if (!m_serviceUrl.isValid() || m_serviceUrl.isEmpty())
        return failLater(NotConfigured);
    if (!m_transport)
        return failLater(NetworkError);

    QUrl url = m_serviceUrl;
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("jsonv2"));
    // Seven decimals are sent, so 30.27 goes out as "30.2700000".
    query.addQueryItem(QStringLiteral("lat"), QString::number(coordinate.latitude(), 'f', 7));
    query.addQueryItem(QStringLiteral("lon"), QString::number(coordinate.longitude(), 'f', 7));
    query.addQueryItem(QStringLiteral("accept-language"), QStringLiteral("zh-CN"));
    url.setQuery(query);
    HttpRequest request;
    request.url = url;
    request.headers = {{QByteArrayLiteral("User-Agent"), kUserAgent}};
    request.transferTimeoutMs = kTimeoutMs;
    HttpCall::Callbacks callbacks;
    // Answers are read up to the limit of the servers' answers: a broken or
    // hostile search service cannot fill the memory.
    const std::shared_ptr<BoundedBody> body = BoundedBody::watch(callbacks, BoundedBody::kServiceAnswerLimit);
    // The call is this object's child: the callback never outlives it.
    callbacks.finished = [this, serial, body](HttpCall *call) {
        body->finish(call);
        finished(serial, call, *body);
    };
    HttpCall *call = m_transport->send(request, std::move(callbacks));
    call->setParent(this);
    m_pending.append(call);
    return serial;
}

void ReverseGeocoder::finished(int serial, HttpCall *reply, const BoundedBody &body)
{
    // deleteLater, because this runs from the call's own finished callback.
    reply->deleteLater();
    m_pending.removeAll(reply);
    // The checks run in order: an oversized body first, then an error with no HTTP status, then
    // any status but 200. A 404 is therefore ServiceError even when the call also reports an
    // error.
    if (body.tooLarge()) {
        emit reverseGeoCodeResult(serial, BadAnswer, {});
        return;
    }
    const int status = reply->httpStatus();
    if (reply->error() != HttpCall::Error::None && status == 0) {
        emit reverseGeoCodeResult(serial, NetworkError, {});
        return;
    }
    if (status != 200) {
        emit reverseGeoCodeResult(serial, ServiceError, {});
        return;
    }
    int code = NoError;
    const QList<GeoPlace> places = readAnswer(body.data(), &code);
    emit reverseGeoCodeResult(serial, code, places);
}

QList<GeoPlace> ReverseGeocoder::readAnswer(const QByteArray &body, int *errorCode)
{
    QList<GeoPlace> places;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    // Only unparseable JSON is BadAnswer; after that, the shape of the document decides.
    if (error.error != QJsonParseError::NoError) {
        *errorCode = BadAnswer;
        return places;
    }
    *errorCode = NoError;
    if (doc.isObject()) {
        const QJsonObject object = doc.object();
        if (object.contains(QLatin1String("error"))) {
            *errorCode = ServiceError;
            return places;
        }
        // Some services wrap the list: {"places": [...]}.
        if (object.value(QLatin1String("places")).isArray()) {
            const QJsonArray list = object.value(QLatin1String("places")).toArray();
            for (const QJsonValue &value : list) {
                GeoPlace place;
                if (readPlace(value.toObject(), &place))
                    places.append(place);
            }
            return places;
        }
        GeoPlace place;
        // A plain object is read as a single place.
        if (readPlace(object, &place))
            places.append(place);
        return places;
    }
    // For a top-level array, each entry is read as a place. Entries that readPlace rejects are
    // dropped, so a 200 answer with no usable entry gives NoError and an empty list.
    const QJsonArray list = doc.array();
    for (const QJsonValue &value : list) {
        GeoPlace place;
        if (readPlace(value.toObject(), &place))
            places.append(place);
    }
    return places;
}
