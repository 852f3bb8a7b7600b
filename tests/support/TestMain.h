#pragma once

#include "TestSuites.h"

#include <QTest>

// Registers the file's QtTest class as a suite of its folder's executable,
// under the file's base name (the build defines APP_TEST_SUITE per file).
// The executable's main gives it fresh user defaults and data folders and a
// QApplication before the class is made.
#define APP_TEST_MAIN(TestClass)                                                   \
    namespace {                                                                    \
    [[maybe_unused]] const bool appTestRegistered = TestSuites::add(APP_TEST_SUITE, [](int argc, char **argv) { \
        TestClass tc;                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                 \
        return QTest::qExec(&tc, argc, argv);                                      \
    });                                                                            \
    }
