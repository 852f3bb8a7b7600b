#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Runs test functions of the running suite again in a child process on X
// (the xcb platform), for what only a real windowing system shows: on a
// virtual display of its own when Xvfb is there, else on the display the
// test has.
//
//   XChild x;
//   if (const QString missing = x.display(); !missing.isEmpty())
//       QSKIP(qPrintable(missing));
//   QVERIFY2(x.run({u"selectionPaste"_s}), x.said());
//
// On X the display's GL driver is loaded and unloaded out of the sanitizers'
// sight, and its allocations would show as leaks of a module without a name,
// which no suppression can name: the child runs without the leak checker.
// Memory errors are still reported.
class XChild
{
public:
    XChild();
    ~XChild();
    XChild(const XChild &) = delete;
    XChild &operator=(const XChild &) = delete;

    // Makes or finds the display; says why there is none (empty: ready).
    QString display();
    // A variable of the child's environment.
    void setEnvironment(const QString &name, const QString &value);
    // Runs the functions; true when the child finished in time and passed.
    bool run(const QStringList &testFunctions);
    // All the child said.
    const QByteArray &output() const { return m_output; }
    // The end of what the child said, where its verdict is.
    const char *said() const;

private:
    QProcess m_server;
    QProcessEnvironment m_environment;
    QByteArray m_output;
    mutable QByteArray m_said;
};
