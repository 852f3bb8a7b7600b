// The app's own registrations: no two modules claim one screen name (the
// registry would report it), registering everything again says nothing,
// and every row of 更多服务 opens a registered screen.
#include "AppScreens.h"
#include "support/TestMain.h"

#include "app/CommonHelp.h"
#include "app/MoreServices.h"

#include <QtTest>

namespace {

QStringList s_criticals;

void keepCriticals(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtCriticalMsg)
        s_criticals.append(text);
}

} // namespace

class TestScreenRegistry : public QObject
{
    Q_OBJECT

private slots:
    void everyModuleRegistersItsOwnNames()
    {
        s_criticals.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepCriticals);
        registerAppScreens();
        registerAppScreens();
        qInstallMessageHandler(previous);
        QCOMPARE(s_criticals, QStringList());

        const QList<MoreServiceEntry> entries = MoreServices::entries();
        QVERIFY(!entries.isEmpty());
        for (const MoreServiceEntry &entry : entries)
            QVERIFY2(CommonHelp::isScreenRegistered(entry.storyboard, entry.identifier), qPrintable(entry.title));
    }
};

APP_TEST_MAIN(TestScreenRegistry)
#include "tst_screenregistry.moc"
