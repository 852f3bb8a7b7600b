#pragma once

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Every test executable starts with fresh user defaults and data folders of
// its own, so a test never sees the developer's session or another test's.
#define APP_TEST_MAIN(TestClass)                                                   \
    int main(int argc, char **argv)                                                \
    {                                                                              \
        QTemporaryDir home;                                                        \
        const QByteArray root = home.path().toUtf8();                              \
        qputenv("XDG_CONFIG_HOME", root + "/config");                             \
        qputenv("XDG_DATA_HOME", root + "/data");                                 \
        qputenv("XDG_CACHE_HOME", root + "/cache");                               \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                \
        QApplication app(argc, argv);                                              \
        QApplication::setOrganizationName(QStringLiteral("chenghe-tests"));        \
        QApplication::setApplicationName(QStringLiteral(#TestClass));              \
        TestClass tc;                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                 \
        return QTest::qExec(&tc, argc, argv);                                      \
    }
