#include "platform/Keychain.h"
#include "support/KeychainWait.h"
#include "support/TestMain.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

// Runs against the real Secret Service: scripts/test starts an unlocked
// gnome-keyring-daemon inside a private D-Bus session for the suite.
class TestKeychain : public QObject
{
    Q_OBJECT

private:
    // Item names of this run only, so a leftover item of an earlier run or a
    // parallel test cannot answer in our place.
    QString service(const QString &name) const
    {
        return QStringLiteral("tst_keychain.%1.%2").arg(QCoreApplication::applicationPid()).arg(name);
    }

private slots:
    void initTestCase()
    {
        // The child mode checks the failure path without a keychain; it is
        // started by noKeychainIsReportedAndNothingIsWritten below.
        if (qEnvironmentVariableIsSet("KEYCHAIN_TEST_CHILD"))
            return;
        // A read of a missing item can succeed where writing is refused (a
        // locked collection), so the probe writes.
        const Keychain::Result probe = KeychainWait::store(service(QStringLiteral("probe")), QStringLiteral("0"),
                                                       QStringLiteral("probe"));
        KeychainWait::remove(service(QStringLiteral("probe")), QStringLiteral("0"));
        if (!probe.ok())
            QFAIL(qPrintable(QStringLiteral("No keychain answers (run inside dbus-run-session with "
                                            "gnome-keyring-daemon): ")
                             + probe.errorString()));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("pattern") << QStringLiteral("12369");
        QTest::newRow("all nine") << QStringLiteral("159487263");
        QTest::newRow("chinese and spaces") << QStringLiteral("澄禾 手势 ✓");
    }

    void roundTrip()
    {
        QFETCH(QString, text);
        const QString svc = service(QStringLiteral("roundTrip"));
        const QString phoneA = QStringLiteral("13800000001");
        const QString phoneB = QStringLiteral("13800000002");

        QVERIFY(KeychainWait::read(svc, phoneA).notFound());

        const Keychain::Result stored = KeychainWait::store(svc, phoneA, text);
        QVERIFY2(stored.ok(), qPrintable(stored.errorString()));
        QVERIFY(KeychainWait::store(svc, phoneB, QStringLiteral("other-") + text).ok());

        Keychain::Result a = KeychainWait::read(svc, phoneA);
        QVERIFY2(a.ok(), qPrintable(a.errorString()));
        QCOMPARE(a.text(), text);
        QCOMPARE(KeychainWait::read(svc, phoneB).text(), QStringLiteral("other-") + text);

        // Storing again replaces, it does not add a second item.
        QVERIFY(KeychainWait::store(svc, phoneA, QStringLiteral("7415963")).ok());
        QCOMPARE(KeychainWait::read(svc, phoneA).text(), QStringLiteral("7415963"));

        // Deleting one phone's item leaves the other phone's alone.
        QVERIFY(KeychainWait::remove(svc, phoneA).ok());
        QVERIFY(KeychainWait::read(svc, phoneA).notFound());
        QCOMPARE(KeychainWait::read(svc, phoneB).text(), QStringLiteral("other-") + text);

        // A second delete finds nothing; that is not a keychain failure.
        const Keychain::Result again = KeychainWait::remove(svc, phoneA);
        QVERIFY(again.notFound() || again.ok());
        QVERIFY(!again.isFailure());

        QVERIFY(KeychainWait::remove(svc, phoneB).ok());
        QVERIFY(KeychainWait::read(svc, phoneB).notFound());
    }

    // The asynchronous calls answer on the event loop, in the order they were
    // made; an answer whose context is gone is dropped. A callback may use
    // the keychain again (and wait for its answer) without waiting on itself.
    void asynchronousCalls()
    {
        const QString svc = service(QStringLiteral("async"));
        const QString phone = QStringLiteral("13800000003");
        QObject context;
        QStringList answers;
        QString nested;
        Keychain::storeAsync(svc, phone, QStringLiteral("9517"), &context, [&](const Keychain::Result &r) {
            answers << QStringLiteral("store %1").arg(r.ok());
            // Asking again from inside an answer must not wait on itself: it
            // answers after the jobs already queued (so after the delete),
            // not after a time-out.
            const Keychain::Result again = KeychainWait::read(svc, phone);
            nested = again.notFound() ? QStringLiteral("gone") : again.errorString();
        });
        Keychain::readAsync(svc, phone, &context,
                            [&](const Keychain::Result &r) { answers << QStringLiteral("read ") + r.text(); });
        QStringList none;
        {
            QObject gone;
            Keychain::readAsync(svc, phone, &gone, [&](const Keychain::Result &) { none << QStringLiteral("late"); });
        }
        Keychain::removeAsync(svc, phone, &context, [&](const Keychain::Result &r) {
            answers << QStringLiteral("remove %1").arg(r.ok());
        });
        // Nothing answers before the event loop runs.
        QVERIFY(answers.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 3, 10000);
        QCOMPARE(answers, (QStringList{QStringLiteral("store 1"), QStringLiteral("read 9517"), QStringLiteral("remove 1")}));
        QCOMPARE(nested, QStringLiteral("gone"));
        QVERIFY(KeychainWait::read(svc, phone).notFound());
        QVERIFY(none.isEmpty());
    }

    void servicesAreSeparate()
    {
        const QString phone = QStringLiteral("13900000000");
        const QString one = service(QStringLiteral("one"));
        const QString two = service(QStringLiteral("two"));
        QVERIFY(KeychainWait::store(one, phone, QStringLiteral("1234")).ok());
        QVERIFY(KeychainWait::read(two, phone).notFound());
        QVERIFY(KeychainWait::store(two, phone, QStringLiteral("5678")).ok());
        QCOMPARE(KeychainWait::read(one, phone).text(), QStringLiteral("1234"));
        QCOMPARE(KeychainWait::read(two, phone).text(), QStringLiteral("5678"));
        QVERIFY(KeychainWait::remove(one, phone).ok());
        QVERIFY(KeychainWait::remove(two, phone).ok());
    }

    void emptyNamesAreRefused_data()
    {
        QTest::addColumn<QString>("svc");
        QTest::addColumn<QString>("account");
        QTest::newRow("no account") << QStringLiteral("tst_keychain.empty") << QString();
        QTest::newRow("no service") << QString() << QStringLiteral("13800000001");
    }

    void emptyNamesAreRefused()
    {
        QFETCH(QString, svc);
        QFETCH(QString, account);
        QCOMPARE(KeychainWait::store(svc, account, QStringLiteral("1234")).status(), Keychain::Status::Failed);
        QCOMPARE(KeychainWait::read(svc, account).status(), Keychain::Status::Failed);
        QCOMPARE(KeychainWait::remove(svc, account).status(), Keychain::Status::Failed);
    }

    // Without a session bus no keychain can answer: every operation must say
    // so, and the secret must not land in a file as a fallback.
    void noKeychainIsReportedAndNothingIsWritten()
    {
        if (qEnvironmentVariableIsSet("KEYCHAIN_TEST_CHILD")) {
            const QString svc = QStringLiteral("tst_keychain.nobus");
            const Keychain::Result stored = KeychainWait::store(svc, QStringLiteral("13800000009"),
                                                            QStringLiteral("secret-pattern-98741"));
            QVERIFY2(stored.isFailure(), "store must fail without a keychain");
            QVERIFY(KeychainWait::read(svc, QStringLiteral("13800000009")).isFailure());
            QVERIFY(KeychainWait::remove(svc, QStringLiteral("13800000009")).isFailure());
            return;
        }

        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KEYCHAIN_TEST_CHILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + home.path()
                                                                   + QStringLiteral("/no-bus"));
        env.remove(QStringLiteral("DISPLAY"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));

        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    TestSuites::childArguments({QStringLiteral("noKeychainIsReportedAndNothingIsWritten")}));
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());

        // No file under the child's home holds the secret.
        QDirIterator it(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains("secret-pattern-98741"), qPrintable(file.fileName()));
        }
    }
};

APP_TEST_MAIN(TestKeychain)
#include "tst_keychain.moc"
