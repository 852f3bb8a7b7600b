#pragma once

#include <QStringList>

#include <functional>

// The QtTest classes of one test folder are linked into one executable (links
// dominate the build); each still runs alone in its own process, chosen by
// name on the command line: `<folder>_tests tst_login [QtTest options]`.
namespace TestSuites {

using Runner = std::function<int(int argc, char **argv)>;

// Called from APP_TEST_MAIN at static initialisation; the name is the file's
// base name (tst_login), which CTest passes.
bool add(const char *name, Runner runner);

// The main of a folder's executable (TestSuitesMain.cpp).
int run(int argc, char **argv);

// The command line for a copy of this executable that runs test functions
// of the running suite (a test that needs a process of its own).
QStringList childArguments(const QStringList &testArguments);

} // namespace TestSuites
