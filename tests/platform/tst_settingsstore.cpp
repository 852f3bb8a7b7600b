/*
 * Checks that changes made through SettingsStore are seen by the next read at once and reach its
 * INI file after flush, by comparing the store's answers with a fresh QSettings read of that same
 * file. Each test starts from a store that has been cleared and flushed. Two tests run this
 * executable again as a child process with SETTINGS_STORE_CHILD_HOME set to the parent's config
 * directory. The child then makes changes without flushing, and the parent reads the file after
 * the child has exited.
 */
#include "platform/SettingsStore.h"
#include "support/TestMain.h"
#include "support/TestSuites.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What is on disk now, read past the store's in-memory copy.
QVariant onDisk(const QString &key)
{
    // A new QSettings reads the file itself, so it sees only what has been written there.
    return QSettings(SettingsStore::fileName(), QSettings::IniFormat).value(key);
}

} // namespace

class TestSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // In the child, clearing and flushing would erase child/gone, which the parent wrote, so
        // its removal by the child would prove nothing.
        if (qEnvironmentVariableIsSet("SETTINGS_STORE_CHILD_HOME"))
            return;
        SettingsStore::clear();
        SettingsStore::flush();
    }

    // Each change is seen at once by the next read, and is on disk after a
    // flush; the last of several changes to a key wins, on disk too.
    void changesAreSeenAtOnceAndReachTheFile_data()
    {
        QTest::addColumn<QStringList>("moves"); // "set key=value", "remove key", "clear"
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("expected"); // invalid: absent

        QTest::newRow("set") << QStringList{u"set a=1"_s} << u"a"_s << QVariant(u"1"_s);
        QTest::newRow("set in a group") << QStringList{u"set group/b=x"_s} << u"group/b"_s << QVariant(u"x"_s);
        QTest::newRow("set twice") << QStringList{u"set a=1"_s, u"set a=2"_s} << u"a"_s << QVariant(u"2"_s);
        QTest::newRow("set, remove") << QStringList{u"set a=1"_s, u"remove a"_s} << u"a"_s << QVariant();
        QTest::newRow("remove, set") << QStringList{u"set a=1"_s, u"remove a"_s, u"set a=3"_s} << u"a"_s
                                     << QVariant(u"3"_s);
        QTest::newRow("clear") << QStringList{u"set a=1"_s, u"set c=2"_s, u"clear"_s} << u"c"_s << QVariant();
        QTest::newRow("clear, set") << QStringList{u"set a=1"_s, u"clear"_s, u"set a=4"_s} << u"a"_s
                                    << QVariant(u"4"_s);
    }

    void changesAreSeenAtOnceAndReachTheFile()
    {
        QFETCH(QStringList, moves);
        QFETCH(QString, key);
        QFETCH(QVariant, expected);
        for (const QString &move : moves) {
            // Splits at the first space, then at the first '=': "set group/b=x" gives verb "set",
            // name "group/b" and value "x".
            const QString verb = move.section(u' ', 0, 0);
            const QString argument = move.section(u' ', 1);
            if (verb == u"set"_s) {
                const QString name = argument.section(u'=', 0, 0);
                const QString value = argument.section(u'=', 1);
                SettingsStore::setValue(name, value);
                QCOMPARE(SettingsStore::value(name).toString(), value);
            } else if (verb == u"remove"_s) {
                SettingsStore::remove(argument);
                QVERIFY(!SettingsStore::contains(argument));
            } else {
                SettingsStore::clear();
                QVERIFY(!SettingsStore::contains(key));
            }
        }
        QCOMPARE(SettingsStore::contains(key), expected.isValid());
        // An invalid expected value means absent: contains must be false, and value must return an
        // invalid QVariant.
        QCOMPARE(SettingsStore::value(key), expected);
        SettingsStore::flush();
        QCOMPARE(onDisk(key), expected);
    }

    // Many quick changes keep their order on the way to the file.
    void aBurstOfChangesEndsWithTheLast()
    {
        for (int i = 0; i < 200; ++i)
            SettingsStore::setValue(u"counter"_s, i);
        // After 200 writes the last one wins, i = 199, both in memory and in the file after flush.
        QCOMPARE(SettingsStore::value(u"counter"_s).toInt(), 199);
        SettingsStore::flush();
        QCOMPARE(onDisk(u"counter"_s).toInt(), 199);
    }

    // Holds the session's token: readable by the user only.
    void theFileIsPrivate()
    {
        SettingsStore::setValue(u"token"_s, u"t"_s);
        SettingsStore::flush();
        const QFileInfo file(SettingsStore::fileName());
        QVERIFY(file.exists());
        // None of the group or other read or write bits may be set on the flushed file.
        QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                       | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
    }

    // Run as a child by changesMadeJustBeforeTheEndAreKept: changes and ends
    // at once, flushing nothing itself.
    void childChangesAndEnds()
    {
        const QByteArray home = qgetenv("SETTINGS_STORE_CHILD_HOME");
        // An empty variable means this is a direct run, so the test is skipped.
        if (home.isEmpty())
            QSKIP("only run as a child of changesMadeJustBeforeTheEndAreKept");
        qputenv("XDG_CONFIG_HOME", home); // before this process's first settings access
        for (int i = 0; i < 50; ++i)
            SettingsStore::setValue(u"child/counter"_s, i);
        SettingsStore::remove(u"child/gone"_s);
    }

    void changesMadeJustBeforeTheEndAreKept()
    {
        // Flushed so that child/gone is in the file before the child starts and removes it.
        SettingsStore::setValue(u"child/gone"_s, u"here"_s);
        SettingsStore::flush();

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Giving the child the parent's XDG_CONFIG_HOME makes both processes use the same file.
        env.insert(u"SETTINGS_STORE_CHILD_HOME"_s, qEnvironmentVariable("XDG_CONFIG_HOME"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), TestSuites::childArguments({u"childChangesAndEnds"_s}));
        QVERIFY(child.waitForFinished(30000));
        // Exit code 0 means the child's own test function passed.
        QCOMPARE(child.exitCode(), 0);

        // The child never flushes its changes, so counter 49 and the missing child/gone show that
        // they reached the file when the child process ended.
        QCOMPARE(onDisk(u"child/counter"_s).toInt(), 49);
        QVERIFY(!onDisk(u"child/gone"_s).isValid());
    }
};

APP_TEST_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
