// One POST round trip through the request class (address form, JSON body,
// client header, answer parsing, status rules, callback) against the same
// POST (the same headers and body) sent with a bare QNetworkAccessManager, both to the in-process
// loopback sandbox, alternately in the same run. Prints the median and the
// 99th percentile of both and their ratios. `bench-request ROUNDS ours` (or
// `bare`) times one path alone, for a profiler.
#include "net/JYWNetworkingHelp.h"
#include "net/URLHelp.h"
#include "sandbox/SandboxServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

const QString kPath = QStringLiteral("merchant/getMerchantInfo");

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The value below which 99 in 100 of the values lie (nearest rank).
double percentile99(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t rank = (values.size() * 99 + 99) / 100;
    return values[std::min(values.size(), std::max<size_t>(rank, 1)) - 1];
}

QJsonObject parameters()
{
    return {{QStringLiteral("merchantId"), 10086}, {QStringLiteral("token"), QStringLiteral("sandbox-token-10086")}};
}

// Microseconds of one round trip through the request class.
double throughRequestClass()
{
    QEventLoop loop;
    bool ok = false;
    QElapsedTimer clock;
    clock.start();
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        nullptr, kPath, parameters(),
        [&](const JYWResponse &answer) {
            ok = answer.hasTextDictionary();
            loop.quit();
        },
        [&](const JYWResponse &) { loop.quit(); });
    loop.exec();
    const double us = double(clock.nsecsElapsed()) / 1e3;
    return ok ? us : -1;
}

// Microseconds of the same POST with the bare network manager.
double raw(QNetworkAccessManager &manager, const QUrl &url)
{
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // The same bytes on the wire as the request class sends: the sandbox
    // answering in this process reads headers a byte at a time, so a
    // shorter header would flatter the bare path.
    request.setRawHeader(QByteArrayLiteral("jyw-client"), JYWNetworkingHelp::clientHeaderValue());
    QNetworkReply *reply = manager.post(request, QJsonDocument(parameters()).toJson(QJsonDocument::Compact));
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const bool ok = QJsonDocument::fromJson(reply->readAll()).isObject();
    reply->deleteLater();
    const double us = double(clock.nsecsElapsed()) / 1e3;
    return ok ? us : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 300;

    SandboxServer server;
    if (!server.listen()) {
        out << "bench-request: cannot listen on 127.0.0.1\n";
        return 1;
    }
    URLHelp::setBaseURLsForTesting(server.rootUrl(), server.publicUrl(), server.opiUrl());
    QNetworkAccessManager manager;
    const QUrl url(server.opiUrl() + QStringLiteral("app/m/") + kPath);

    // Warm both paths (connections, first-use set-up) before measuring.
    for (int i = 0; i < 20; ++i) {
        throughRequestClass();
        raw(manager, url);
    }
    const QByteArray only = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    if (!only.isEmpty()) {
        double total = 0;
        for (int i = 0; i < rounds; ++i) {
            const double us = only == "bare" ? raw(manager, url) : throughRequestClass();
            if (us < 0) {
                out << "bench-request: a round trip failed\n";
                return 1;
            }
            total += us;
        }
        out << only << ": " << rounds << " round trips, mean " << QString::number(total / rounds, 'f', 1) << " us\n";
        return 0;
    }
    std::vector<double> ours, bare;
    for (int i = 0; i < rounds; ++i) {
        // Alternate which goes first, so neither always finds the server
        // just woken by the other.
        double a = 0;
        double b = 0;
        if (i % 2) {
            a = throughRequestClass();
            b = raw(manager, url);
        } else {
            b = raw(manager, url);
            a = throughRequestClass();
        }
        if (a < 0 || b < 0) {
            out << "bench-request: a round trip failed\n";
            return 1;
        }
        ours.push_back(a);
        bare.push_back(b);
    }
    const double m1 = median(ours);
    const double m2 = median(bare);
    const double p1 = percentile99(ours);
    const double p2 = percentile99(bare);
    out << "POST round trip, " << rounds << " rounds each\n";
    out << "  request class:        " << QString::number(m1, 'f', 1) << " us (median), " << QString::number(p1, 'f', 1)
        << " us (99th percentile)\n";
    out << "  bare network manager: " << QString::number(m2, 'f', 1) << " us (median), " << QString::number(p2, 'f', 1)
        << " us (99th percentile)\n";
    out << "  ratio (median):          " << QString::number(m1 / m2, 'f', 2) << "\n";
    out << "  ratio (99th percentile): " << QString::number(p1 / p2, 'f', 2) << "\n";
    return 0;
}
