// Every web page the app can open is one the sandbox serves: the pages the
// code names, the addresses the fixtures answer with, and the page, tile and
// place addresses of the configuration. A page the sandbox lacks would open
// as an error page in the app run against it.
#include "sandbox/SandboxServer.h"
#include "support/TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace SandboxFixturesFolder {
const char *path();
}

namespace {

QString sourceRoot()
{
    QDir dir(QString::fromUtf8(SandboxFixturesFolder::path()));
    dir.cdUp();
    dir.cdUp();
    return dir.absolutePath();
}

// Every match of `pattern`'s first group in the files under `folder` with
// one of `suffixes`.
QSet<QString> collect(const QString &folder, const QStringList &suffixes, const QRegularExpression &pattern)
{
    QSet<QString> found;
    QDirIterator it(folder, suffixes, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch &m : pattern.globalMatch(text))
            found.insert(m.captured(1));
    }
    return found;
}

// The configuration's addresses that are not bare server bases.
QStringList configuredAddresses(const QString &plist)
{
    QStringList addresses;
    QFile file(plist);
    if (!file.open(QIODevice::ReadOnly))
        return addresses;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"string") {
            const QString value = xml.readElementText().trimmed();
            if (value.startsWith(u"http") && !value.endsWith(u'/'))
                addresses << value;
        }
    }
    return addresses;
}

} // namespace

class TestPages : public QObject
{
    Q_OBJECT

    SandboxServer server;
    QNetworkAccessManager manager;

    int statusOf(const QString &address)
    {
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(address)));
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000))
            return -1;
        reply->deleteLater();
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(server.listen()); }

    void everyLinkedPageIsServed()
    {
        const QString root = sourceRoot();
        QVERIFY2(QFile::exists(root + u"/resources/Configuration.plist"_s), qPrintable(root));
        QStringList addresses;

        // Pages the code opens by name, relative to the application server's root.
        const QSet<QString> named = collect(root + u"/src"_s, {u"*.cpp"_s, u"*.h"_s},
                                            QRegularExpression(u"\"([A-Za-z0-9_\\-/]+\\.html)\""_s));
        QVERIFY2(named.contains(u"issue.html"_s), "the source scan finds no page names");
        for (const QString &page : named)
            addresses << server.rootUrl() + page;

        // Addresses the fixtures answer with.
        for (const QString &path : collect(root + u"/sandbox/fixtures"_s, {u"*.json"_s},
                                           QRegularExpression(u"\\{\\{base\\}\\}([^\"\\s]*)"_s)))
            addresses << server.baseUrl() + path;

        // The configuration's own addresses, moved to this sandbox's port.
        const QRegularExpression configuredBase(u"^http://127\\.0\\.0\\.1:\\d+/"_s);
        for (QString address : configuredAddresses(root + u"/resources/Configuration.plist"_s)) {
            address.replace(configuredBase, server.baseUrl());
            address.replace(u"{z}/{x}/{y}"_s, u"3/6/3"_s);
            if (address.endsWith(u"/reverse"_s))
                address += u"?format=jsonv2&lat=30.2741&lon=120.1551"_s;
            addresses << address;
        }

        QStringList missing;
        for (const QString &address : std::as_const(addresses)) {
            const int status = statusOf(address);
            if (status != 200)
                missing << u"%1 (%2)"_s.arg(address).arg(status);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u"\n"_s)));
    }
};

APP_TEST_MAIN(TestPages)
#include "tst_pages.moc"
