/*
 * Runs a child copy of this test executable on an X display. The constructor builds the child's
 * environment, and display() starts Xvfb or takes DISPLAY and adds it there. run() launches the
 * child with that environment and keeps all it wrote, and said() hands back the tail for a failure
 * message. run() uses whatever DISPLAY the environment holds, so display() comes first.
 */
#include "XChild.h"

#include "support/TestSuites.h"

#include <QCoreApplication>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

XChild::XChild()
    : m_environment(QProcessEnvironment::systemEnvironment())
{
    m_environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    const QString sanitizer = m_environment.value(u"ASAN_OPTIONS"_s);
    // Appends to any existing options with a colon: "halt_on_error=1" becomes
    // "halt_on_error=1:detect_leaks=0".
    m_environment.insert(u"ASAN_OPTIONS"_s, (sanitizer.isEmpty() ? QString() : sanitizer + u":"_s) + u"detect_leaks=0"_s);
}

XChild::~XChild()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        m_server.waitForFinished(10000);
    }
}

QString XChild::display()
{
    QString name;
    const QString xvfb = QStandardPaths::findExecutable(u"Xvfb"_s);
    if (!xvfb.isEmpty()) {
        // Xvfb takes the first free display and writes its number once it is
        // ready.
        m_server.start(xvfb, {u"-displayfd"_s, u"1"_s, u"-nolisten"_s, u"tcp"_s, u"-screen"_s, u"0"_s, u"1024x768x24"_s});
        if (!m_server.waitForStarted())
            return u"Xvfb did not start"_s;
        // Reads until a newline arrives, waiting up to 20 s per read; output "99\n", once trimmed
        // and prefixed, becomes ":99".
        while (!name.contains(u'\n') && m_server.waitForReadyRead(20000))
            name += QString::fromLatin1(m_server.readAllStandardOutput());
        name = name.trimmed();
        if (name.isEmpty())
            return u"Xvfb named no display"_s;
        name.prepend(u':');
    } else {
        name = qEnvironmentVariable("DISPLAY");
        if (name.isEmpty())
            return u"no X display (and no Xvfb to make one)"_s;
    }
    m_environment.insert(u"DISPLAY"_s, name);
    return {};
}

void XChild::setEnvironment(const QString &name, const QString &value)
{
    m_environment.insert(name, value);
}

bool XChild::run(const QStringList &testFunctions)
{
    QProcess child;
    child.setProcessEnvironment(m_environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), TestSuites::childArguments(testFunctions));
    const bool finished = child.waitForFinished(90000);
    m_output = child.readAll();
    // A time-out, a crash or a non-zero exit code each count as failure.
    return finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

const char *XChild::said() const
{
    // Kept in a member so the returned pointer stays valid until the next call or until the object
    // is destroyed.
    m_said = m_output.right(6000);
    return m_said.constData();
}
