// sandbox-server: the local stand-in for the service's servers, for trying
// the app by hand (scripts/run starts it). Answers come from the fixture
// files. With --log-requests every request is printed as one line (method
// and path only); otherwise it prints only where it listens. With
// --chaos-seed and --chaos-rate a share of the requests is answered wrongly
// (dropped, stalled, HTTP 500, not JSON, wrong types, a status with "des"),
// the same faults for the same seed and the same moves; each is printed.
// The changes a user makes hold until it stops, in memory (--forget: not).
// With --real-sizes (or SANDBOX_REAL_SIZES=1) the lists are as long and the
// pictures as large as a real server's (see SandboxRealSizes).
#include "sandbox/SandboxServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sandbox-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in for the app's servers, on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free one)."),
                                        QStringLiteral("port"), QStringLiteral("8700"));
    const QCommandLineOption fixturesOption(QStringLiteral("fixtures"), QStringLiteral("Folder of the fixture answers."),
                                            QStringLiteral("dir"));
    const QCommandLineOption logOption(QStringLiteral("log-requests"),
                                       QStringLiteral("Print one line (method and path) per request."));
    const QCommandLineOption chaosSeedOption(QStringLiteral("chaos-seed"),
                                             QStringLiteral("Seed of the chaos mode (the faults it draws)."),
                                             QStringLiteral("seed"), QStringLiteral("1"));
    const QCommandLineOption chaosRateOption(QStringLiteral("chaos-rate"),
                                             QStringLiteral("Share of requests answered wrongly, 0 to 1 (0: no chaos)."),
                                             QStringLiteral("rate"), QStringLiteral("0"));
    const QCommandLineOption chaosDelayOption(QStringLiteral("chaos-delay-ms"),
                                              QStringLiteral("How long a stalled answer waits (past the app's time-outs)."),
                                              QStringLiteral("ms"), QStringLiteral("12000"));
    const QCommandLineOption forgetOption(
        QStringLiteral("forget"),
        QStringLiteral("Answer from the fixtures alone: remember no change a user makes (a new name, deleted messages...)."));
    const QCommandLineOption realSizesOption(
        QStringLiteral("real-sizes"),
        QStringLiteral("Serve real sizes: 200 vouchers, 100 goods, 1,000 messages, 10,000 bills of each kind, "
                       "ten addresses, pictures of about 2 MB."));
    parser.addOption(realSizesOption);
    parser.addOption(forgetOption);
    parser.addOption(chaosSeedOption);
    parser.addOption(chaosRateOption);
    parser.addOption(chaosDelayOption);
    parser.addOption(portOption);
    parser.addOption(fixturesOption);
    parser.addOption(logOption);
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    QTextStream err(stderr);
    if (!ok || port > 65535) {
        err << "sandbox-server: bad port " << parser.value(portOption) << Qt::endl;
        return 2;
    }

    const quint64 chaosSeed = parser.value(chaosSeedOption).toULongLong(&ok);
    if (!ok) {
        err << "sandbox-server: bad chaos seed " << parser.value(chaosSeedOption) << Qt::endl;
        return 2;
    }
    const double chaosRate = parser.value(chaosRateOption).toDouble(&ok);
    if (!ok || chaosRate < 0.0 || chaosRate > 1.0) {
        err << "sandbox-server: bad chaos rate " << parser.value(chaosRateOption) << " (0 to 1)" << Qt::endl;
        return 2;
    }
    const int chaosDelay = parser.value(chaosDelayOption).toInt(&ok);
    if (!ok || chaosDelay < 0) {
        err << "sandbox-server: bad chaos delay " << parser.value(chaosDelayOption) << Qt::endl;
        return 2;
    }

    SandboxServer server;
    server.setChaos(SandboxChaos(chaosSeed, chaosRate, chaosDelay));
    server.setRemembering(!parser.isSet(forgetOption));
    if (parser.isSet(realSizesOption))
        server.setRealSizes(true);
    if (parser.isSet(fixturesOption))
        server.setFixturesDir(parser.value(fixturesOption));
    if (!server.listen(static_cast<quint16>(port))) {
        err << "sandbox-server: cannot listen on 127.0.0.1:" << port << Qt::endl;
        return 1;
    }
    if (parser.isSet(logOption)) {
        QObject::connect(&server, &SandboxServer::requestReceived, &server, [&err](const SandboxRequest &r) {
            err << r.method << ' ' << r.path << Qt::endl;
        });
    }
    if (server.chaos().enabled()) {
        // Each fault as it is dealt, so a person trying the app by hand sees
        // which answer was the wrong one.
        QObject::connect(&server, &SandboxServer::requestReceived, &server, [&server, &err](const SandboxRequest &) {
            static qsizetype seen = 0;
            const auto &records = server.chaos().records();
            for (; seen < records.size(); ++seen)
                err << "sandbox-server: chaos " << SandboxChaos::describe(records.at(seen)) << Qt::endl;
        });
        err << "sandbox-server: chaos mode, seed " << chaosSeed << ", rate " << chaosRate << Qt::endl;
    }
    err << "sandbox-server: listening on " << server.baseUrl() << " (fixtures " << server.fixturesDir()
        << (server.isRealSizes() ? ", real sizes" : "") << ")" << Qt::endl;
    return app.exec();
}
