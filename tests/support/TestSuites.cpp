#include "TestSuites.h"

#include "net/JYWNetworkingHelp.h"

#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

std::map<std::string, TestSuites::Runner> &suites()
{
    static std::map<std::string, TestSuites::Runner> table;
    return table;
}

QString &currentSuite()
{
    static QString name;
    return name;
}

} // namespace

bool TestSuites::add(const char *name, Runner runner)
{
    suites()[name] = std::move(runner);
    return true;
}

int TestSuites::run(int argc, char **argv)
{
    const auto it = argc > 1 ? suites().find(argv[1]) : suites().end();
    if (it == suites().end()) {
        std::fprintf(stderr, "usage: %s <suite> [QtTest options]\nsuites:\n", argc > 0 ? argv[0] : "tests");
        for (const auto &entry : suites())
            std::fprintf(stderr, "  %s\n", entry.first.c_str());
        return 2;
    }
    // Every suite starts with fresh user defaults and data folders of its
    // own, so a test never sees the developer's session or another test's.
    QTemporaryDir home;
    const QByteArray root = home.path().toUtf8();
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    // The suite's name stands where the program's name was, so QtTest sees
    // its usual command line.
    std::vector<char *> args(argv + 1, argv + argc);
    args.push_back(nullptr);
    int count = argc - 1;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(count, args.data());
    QApplication::setOrganizationName(QStringLiteral("chenghe-tests"));
    QApplication::setApplicationName(QString::fromLatin1(argv[1]));
    currentSuite() = QString::fromLatin1(argv[1]);
    // A request that breaks the money-path rule (a listed path through a
    // plain POST, an unlisted one through the money path) fails the test
    // that sent it, wherever in the app it was sent from.
    JYWNetworkingHelp::setMoneyPathBreachHandler(
        [](const QString &message) { QTest::qFail(qPrintable(message), __FILE__, __LINE__); });
    return it->second(count, args.data());
}

QStringList TestSuites::childArguments(const QStringList &testArguments)
{
    return QStringList{currentSuite()} + testArguments;
}
