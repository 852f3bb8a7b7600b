// The media engine started on a thread of its own: whoever waits for it is
// called back on the GUI thread once it has started (never when gone), the
// GUI thread goes on meanwhile, and a sound asked for meanwhile waits for
// the start instead of holding the screen.
#include "platform/KeyClickSound.h"
#include "platform/MediaAccess.h"
#include "platform/MediaEngine.h"
#include "support/TestMain.h"

#include <QThread>

class TestMediaEngine : public QObject
{
    Q_OBJECT

private slots:
    void startsInTheBackground()
    {
        MediaAccess::install(nullptr);
        QVERIFY(!MediaEngine::isStarting());
        QObject context;
        auto gone = std::make_unique<QObject>();
        int known = 0;
        bool onGuiThread = false;
        int goneCalls = 0;
        MediaAccess::instance()->whenCameraKnown(&context, [&] {
            ++known;
            onGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        });
        MediaEngine::whenStarted(gone.get(), [&] { ++goneCalls; });
        // Asked, not waited for: its end comes through this thread's loop.
        QVERIFY(MediaEngine::isStarting());
        QCOMPARE(known, 0);
        const int clicks = KeyClickSound::requestCount();
        QVERIFY(KeyClickSound::play());
        QCOMPARE(KeyClickSound::requestCount(), clicks + 1);
        gone.reset();

        QTRY_VERIFY_WITH_TIMEOUT(!MediaEngine::isStarting(), 30000);
        QCOMPARE(known, 1);
        QVERIFY(onGuiThread);
        QCOMPARE(goneCalls, 0);
        // Started: the plugin is there, and later questions are answered at once.
        QVERIFY(MediaEngine::instance());
        MediaAccess::instance()->whenCameraKnown(&context, [&] { ++known; });
        QCOMPARE(known, 2);
    }
};

APP_TEST_MAIN(TestMediaEngine)
#include "tst_mediaengine.moc"
